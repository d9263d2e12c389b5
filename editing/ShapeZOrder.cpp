/*
 * Keeps track of where floating shapes are anchored and how they are stacked. It reads anchors
 * from the paragraph codes, works out the value for the top of a layer and takes shapes out of the
 * order through undo records. The search for a top value relies on header and footer shapes
 * standing before the others in the stacking list. Deletion takes a shape out of the order first
 * and removes its anchor field afterwards.
 */
#include "editing/ShapeZOrder.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/shapes/ShapeStacking.h"
#include "document/shapes/TShape.h"
#include "document/undo/ShapeUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/fields/FieldOperations.h"

#include <memory>

namespace {

void Anchor(TShape *shape, TPar &par, int32_t offset, ObjectHandle field)
{
    if (!shape)
        return;
    shape->AnchorPar = &par;
    shape->AnchorOffset = offset;
    shape->AnchorField = field;
}

} // namespace

// Read from the codes as they stand: normalising them here would change the buffers an
// undo record or a loaded document keeps.
void RefreshShapeAnchors(TDoc &doc)
{
    for (int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        TPar &par = *doc.ParagraphAt(p);
        int32_t offset = 0;
        ParTextItem item;
        // NextTextItem moves at past the item, so the loop has no step of its own.
        for (int32_t at = 0; NextTextItem(par.Text(), at, item);) {
            const auto handle = ObjectHandle(item.Value);
            if (!item.IsCode) {
                // Offsets count characters, not bytes: a run of 10 bytes adds 5.
                offset += item.Bytes / int32_t(sizeof(char16_t));
                continue;
            }
            // An inline picture has no anchor field, so an old field handle is cleared here.
            if (item.Code == icObject)
                Anchor(doc.Shape(handle), par, offset, kNoHandle);
            else if (item.Code == icFieldBegin && doc.ShapeOfField(handle) != kNoHandle)
                Anchor(doc.Shape(doc.ShapeOfField(handle)), par, offset, handle);
            // Counted after anchoring, so a shape's offset is the place before its own code. Codes
            // that are no character take up no offset.
            if (IsCharCode(item.Code))
                ++offset;
        }
    }
}

int32_t NextZOrder(const TDoc &doc, int32_t layer, ObjectHandle except)
{
    const std::vector<ObjectHandle> order = ShapesInStackingOrder(doc);
    const auto counts = [&doc, except](ObjectHandle h) {
        return h != except && TakesPartInStacking(*doc.Shape(h));
    };
    if (layer != kShapeLayerHeaderFooter) {
        // The topmost shape that counts decides. If it belongs to the header and footer layer,
        // nothing stands above that layer and numbering starts at 0.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (!counts(*it))
                continue;
            const TShape &top = *doc.Shape(*it);
            return InHeaderFooterLayer(top) ? 0 : top.Props.StackingOrder + 1;
        }
        return 0;
    }
    int32_t next = 0;
    for (ObjectHandle h : order) {
        if (!counts(h))
            continue;
        const TShape &shape = *doc.Shape(h);
        // The layer comes first in the list, so the first shape outside it ends the search. Header
        // shapes with values 0 and 1 give 2.
        if (!InHeaderFooterLayer(shape))
            break;
        next = shape.Props.StackingOrder + 1;
    }
    return next;
}

void AssignNewZOrder(TDoc &doc, ObjectHandle handle)
{
    TShape *shape = doc.Shape(handle);
    if (!shape || shape->Props.WrapKind == kWrapInline)
        return;
    // The layer must be settled before the value, which is the top of that layer without the shape
    // itself.
    if (doc.EditedHeaderFooter != kNoHandle)
        shape->Layer = kShapeLayerHeaderFooter;
    shape->Props.StackingOrder = NextZOrder(doc, shape->Layer, handle);
}

void RemoveShapeFromZOrder(TDoc &doc, ObjectHandle handle)
{
    const TShape *shape = doc.Shape(handle);
    if (!shape || !TakesPartInStacking(*shape))
        return;
    auto record = std::make_unique<TRemoveShapeFromZOrderOperation>(&doc);
    record->Shape = handle;
    RunSubOperation(std::move(record));
}

void RemoveAnchoredShapesFromZOrder(TDoc &doc, const TTextPos &start, const TTextPos &end)
{
    for (int32_t p = start.Par; p <= end.Par && p < doc.ParagraphCount(); ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        // Positions count characters while the codes are walked by bytes. Paragraphs between the
        // first and the last are read whole, and a field that begins right at the end position is
        // left out.
        const int32_t from = p == start.Par ? par.ByteOffsetOfChar(start.Offset) : 0;
        const int32_t to = p == end.Par ? par.ByteOffsetOfChar(end.Offset) : par.Text().Size();
        ParTextItem item;
        for (int32_t at = from; at < to && NextTextItem(par.Text(), at, item);)
            if (item.IsCode && item.Code == icFieldBegin)
                RemoveShapeFromZOrder(doc, doc.ShapeOfField(ObjectHandle(item.Value)));
    }
}

void DeleteSelectedShapes(TDoc &doc, bool keepShapes)
{
    RecordSelectedShapes(doc);
    if (keepShapes)
        return;
    for (ObjectHandle handle : doc.SelectedShapes) {
        if (const TShape *shape = doc.Shape(handle)) {
            // Comes before the field is removed, because the shape is in the document only as long
            // as its field is in the text.
            RemoveShapeFromZOrder(doc, handle);
            RemoveField(doc, shape->AnchorField);
        }
    }
    // Cleared after the loop, which walks this list, and then recorded again so that the emptied
    // list belongs to the edit.
    doc.SelectedShapes.clear();
    RecordSelectedShapes(doc);
}
