#pragma once
// The floating shapes of a page under a point: the topmost shape, whether the point is on
// the edge of a selected one, and the handle of a selected shape under it.
#include "foundation/Geometry.h"

class TDoc;
class TPage;
struct THitTestInfo;

// point: pixels relative to the page's corner.
void HitTestShapes(TDoc &doc, TPage &page, TPoint point, THitTestInfo &info);
