#pragma once
// A wrap point being dragged applied to a polygon: what the polygon shows while the drag
// runs and what it becomes when the drag ends.
#include "document/shapes/TShape.h"

#include <vector>

// The polygon with the edit made: an existing point replaced or a new one inserted; an
// index past the polygon changes nothing.
void ApplyWrapPointEdit(std::vector<WrapPoint> &polygon, const WrapPointEdit &edit);
