#pragma once
// Where tiling puts the document windows: side by side in columns or one above another
// in rows; more than three windows share the area as a grid, so none becomes a sliver.
#include "foundation/Geometry.h"

#include <cstdint>
#include <vector>

// The bounds of count windows in an area of the given size, in window order: column by
// column when side by side, row by row otherwise. Later columns (rows) take the extra
// windows when they do not divide evenly.
std::vector<TRect> TiledWindowBounds(int32_t count, TPoint area, bool sideBySide);
