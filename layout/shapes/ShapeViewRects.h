#pragma once
// Where the floating shapes of a page stand in pixels, and which page a shape is on.
#include "foundation/Geometry.h"
#include "foundation/HandleTable.h"

class TDoc;
class TPage;
class TShape;

// The shape's placed rectangle in pixels relative to its page's corner.
TRect ShapePageRect(const TDoc &doc, const TShape &shape);
// The laid-out page that lists the shape; nullptr when none does.
TPage *PageOfShape(TDoc &doc, ObjectHandle shape);
// Handle size of selected shapes, pixels at the screen's DPI.
int32_t ShapeHandleSize();
