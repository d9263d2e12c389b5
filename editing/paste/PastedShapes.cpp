/*
 * Copies the floating shapes of a source document to the target's caret and makes the copies the
 * selected shapes. Each copy takes the story of the caret's paragraph, a new z-order and an
 * anchor; inline shapes and shapes without an anchor field are passed over.
 */
#include "editing/paste/PastedShapes.h"

#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "document/undo/ShapeUndoRecords.h"
#include "editing/ShapeAnchorField.h"
#include "editing/ShapeZOrder.h"

#include <algorithm>
#include <vector>

namespace {

bool IsFloatingShape(const TShape &shape)
{
    return shape.Props.WrapKind != kWrapInline && shape.AnchorField != kNoHandle;
}

} // namespace

void InsertFloatingShapes(TDoc &doc, TDoc &source)
{
    // Has to come before SelectedShapes is replaced below, while the former selection is still
    // there to record.
    RecordSelectedShapes(doc);
    TTextPos at = doc.Caret;
    // Never behind the paragraph mark.
    at.Offset = std::min(at.Offset, std::max(0, doc.ParagraphAt(at.Par)->Length() - 1));
    const auto story = static_cast<uint8_t>(doc.StoryOfPar(at.Par));
    std::vector<ObjectHandle> pasted;
    for (ObjectHandle h = 1; h <= source.ShapeHandleCount(); ++h) {
        const TShape *shape = source.Shape(h);
        if (!shape || !IsFloatingShape(*shape))
            continue;
        const ObjectHandle handle = doc.CopyShape(*shape);
        TShape &copy = *doc.Shape(handle);
        copy.Layer = story;
        AssignNewZOrder(doc, handle);
        InsertShapeAnchor(doc, handle, at);
        pasted.push_back(handle);
    }
    doc.SelectedShapes = std::move(pasted);
    doc.SetStateFlag(sfKeepSelectedShapes, true);
}
