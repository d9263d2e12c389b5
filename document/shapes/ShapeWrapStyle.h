#pragma once
// A wrap style given to an edited copy of a shape's properties: in line with text or
// floating (the switch between the two goes through the shape, which knows its picture's
// natural size), the wrap kind and whether the shape lies behind the text.
#include "document/shapes/TShapeProps.h"

class TShape;

// The properties as they become when props is made inline or floating on shape; the shape
// itself is left as it was. A floating shape starts at its anchor until placed again.
TShapeProps PropsPlacedAs(TShape &shape, const TShapeProps &props, bool floating);
// Sets the wrap kind (switching between inline and floating when it changes), and
// fBehindDocument when behind, else removes it.
void SetShapeWrapStyle(TShape &shape, TShapeProps &props, int32_t wrapKind, bool behind);
