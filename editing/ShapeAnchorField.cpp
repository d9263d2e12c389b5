/*
 * Places an empty shape field at a text position as an undoable step.
 */
#include "editing/ShapeAnchorField.h"

#include "document/TDoc.h"
#include "document/fields/TField.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/UndoRedo.h"

#include <memory>

void InsertShapeAnchor(TDoc &doc, ObjectHandle shape, const TTextPos &pos)
{
    auto field = std::make_unique<TField>(fkShape);
    field->Shape = shape;
    const ObjectHandle fieldHandle = doc.AddField(std::move(field));
    // The record names the field by handle, so the field is added to the document first; running
    // the record puts it in the text.
    auto record = std::make_unique<TInsDelFieldOperation>(&doc, fieldHandle, false);
    record->Begin = record->End = pos;
    record->CodesBeforeEnd = 1; // an empty field: the end right after the begin
    RunSubOperation(std::move(record));
}
