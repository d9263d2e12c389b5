#pragma once
// The marks a table shows while the mouse is over it (print layout): a bar with end
// ticks across the move handle, framed, where the table starts, and a frame around the
// resize handle where it ends.
#include "foundation/Geometry.h"

#include <vector>

class TPage;

// Pixel rectangles to fill in the feedback colour, for a page painted with its top-left
// corner at origin; none when the hovered table has no part on the page.
std::vector<TRect> TableHoverBars(const TPage &page, TPoint origin);
