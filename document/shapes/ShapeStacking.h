#pragma once
// The stacking order of a document's floating shapes. The shape table keeps shapes by
// handle; the order they stack in is computed from their layers and z-order values:
// the shapes of headers and footers lie below all others, and inside each of the two
// layers the values run from 0 upward.
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;
class TShape;

// Floating (not inline) and in the document (not kept for undo).
bool TakesPartInStacking(const TShape &shape);
bool InHeaderFooterLayer(const TShape &shape);
bool InSameLayer(const TShape &a, const TShape &b);
// Every shape, the header-and-footer layer first, by z-order inside a layer.
std::vector<ObjectHandle> ShapesInStackingOrder(const TDoc &doc);
