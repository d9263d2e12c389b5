#pragma once
// Which box lies under a pixel point, and the view-pixel geometry hit tests read.
#include "foundation/Geometry.h"
#include "layout/BoxQueries.h"

#include <cstdint>

class TBox;
class TDoc;
class TPage;

// The box below box nearest to (x, y), pixels relative to box. Boxes holding the point
// win; otherwise deeper containment wins, then the smaller distance (dx + dy). Without
// anyBox only boxes that hold lines count. Each examined box gets its hit depth and
// distances. Nil when no box counts.
TBox *FindNearestChild(TBox &box, int32_t x, int32_t y, StorySet stories, bool anyBox);

// The built page whose slot holds the view point, else the nearest one; nil when no
// page is built.
TPage *FindNearestPage(TDoc &doc, TPoint viewPoint);

// Recomputes the pixel bounds and inner margins of the box's descendants (and of the
// box itself unless it is a page, whose slot the page arrangement places) at the
// document's zoom, each limited to its parent's pixel size.
void UpdatePixelRects(TBox &box);
