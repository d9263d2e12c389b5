#pragma once
// The selected shapes as caret moves and selection updates leave them: a caret move or a
// new selection ends a shape selection unless sfKeepSelectedShapes is on (pushed by
// whoever selects shapes and set by the operations that restore them).
class TDoc;

// Unless the selected shapes are kept, a shape selection ends and the window repaints.
void DropShapeSelection(TDoc &doc);
// Selected shapes anchored in a wholly selected paragraph go with its text instead.
void DropShapesOfSelectedPars(TDoc &doc);
// The shape whose wrap points are edited is forgotten unless it is still selected and
// wrapped by its polygon.
void DropStaleSelectedShape(TDoc &doc);
// Floating shapes (outside the text flow) are among the selected shapes.
bool HasSelectedFloatingShapes(const TDoc &doc);
// Floating shapes are selected and no text is: a copy holds only those shapes.
bool SelectsShapesOnly(const TDoc &doc);
