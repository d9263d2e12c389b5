#pragma once
// Z-order values of floating shapes: the value that puts a shape on top of its layer,
// the value a newly inserted shape takes, and the undoable removal of a shape from the
// stacking order when it stops floating or its anchor goes.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <cstdint>

class TDoc;

// Brings every shape's anchor paragraph and offset up to date (paragraphs note them when
// their codes are normalised).
void RefreshShapeAnchors(TDoc &doc);
// The value that puts a shape on top of layer (kShapeLayerHeaderFooter or another
// story), leaving out the shape except.
int32_t NextZOrder(const TDoc &doc, int32_t layer, ObjectHandle except = kNoHandle);
// For a floating shape just inserted: the header-and-footer layer while a header or
// footer is edited, and the top of its layer.
void AssignNewZOrder(TDoc &doc, ObjectHandle shape);
// Records and runs the removal for a floating shape still in the document.
void RemoveShapeFromZOrder(TDoc &doc, ObjectHandle shape);
// Takes out of the stacking order the floating shapes whose anchor fields begin in
// start..end, before that text is deleted.
void RemoveAnchoredShapesFromZOrder(TDoc &doc, const TTextPos &start, const TTextPos &end);
// Deletion with selected shapes: records the selected shapes and, unless keepShapes,
// takes each out of the document with its anchor field and records the emptied list.
void DeleteSelectedShapes(TDoc &doc, bool keepShapes);
