#pragma once
// Where a new document window opens inside the document area: each window further down
// and to the right than the one before, starting over at the top-left when the next one
// would leave less than twice the minimum window size.
#include "foundation/Geometry.h"

#include <cstdint>

// offset is the document area's running cascade offset (kept by the main window);
// step is the frame height plus the caption button height. The result is the window's
// normal bounds in the work area of size workArea.
TRect NextCascadePlacement(TPoint &offset, bool onlyWindow, TPoint workArea, TPoint minSize,
                           int32_t step);
