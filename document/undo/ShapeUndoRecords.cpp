/*
 * Carries out shape undo records: each looks its shape up by handle, changes it and, where the
 * look of the text may change, has the anchor paragraph reflowed. Properties and pictures are
 * exchanged, while stacking values are also renumbered across the shape's layer. The list of
 * selected shapes is simply copied in.
 */
#include "document/undo/ShapeUndoRecords.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/ShapeStacking.h"
#include "document/shapes/TShape.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"

#include <algorithm>
#include <utility>

namespace {

// An index outside the document, such as the -1 of a shape without an anchor, is ignored.
void NoteAnchorChanged(TDoc &doc, int32_t par)
{
    if (par < 0 || par >= doc.ParagraphCount())
        return;
    NoteChangedPar(doc, par);
    ReflowParagraph(doc, par);
}

} // namespace

void TFormatShapeOperation::Apply()
{
    TShape *shape = Doc->Shape(Shape);
    if (!shape)
        return;
    std::swap(shape->Props, Props);
    shape->DropWrapRegion();
    if (shape->IsHorizontalRule())
        shape->MakeSolidFillPicture();
    NoteAnchorChanged(*Doc, AnchorPar);
}

void TChangeShapeZOrderOperation::Apply()
{
    TShape *moved = Doc->Shape(Shape);
    if (!moved)
        return;
    // The order is taken before the swap, while the moved shape still has its old value.
    const std::vector<ObjectHandle> order = ShapesInStackingOrder(*Doc);
    const int32_t from = moved->Props.StackingOrder;
    std::swap(moved->Props.StackingOrder, ZOrder);
    const int32_t to = moved->Props.StackingOrder;
    const int32_t low = std::min(from, to), high = std::max(from, to);
    int32_t next = low;
    // With values 1 to 4, moving 2 to 4 turns 3 into 2 and 4 into 3. Moving 4 to 2 turns 2 into 3
    // and 3 into 4.
    for (ObjectHandle h : order) {
        TShape &other = *Doc->Shape(h);
        const int32_t value = other.Props.StackingOrder;
        if (h == Shape || !TakesPartInStacking(other) || !InSameLayer(other, *moved) ||
            value < low || value > high)
            continue;
        // Skips the value the moved shape now has, so no other shape gets it.
        if (next == to)
            ++next;
        other.Props.StackingOrder = next++;
    }
    NoteAnchorChanged(*Doc, moved->AnchorPar ? moved->AnchorPar->GetIndex() : -1);
}

void TRemoveShapeFromZOrderOperation::Apply()
{
    const TShape *removed = Doc->Shape(Shape);
    if (!removed)
        return;
    const int32_t at = removed->Props.StackingOrder;
    const bool undoing = Doc->StateFlag(sfUndoing);
    for (ObjectHandle h = 1; h <= Doc->ShapeHandleCount(); ++h) {
        TShape *other = Doc->Shape(h);
        if (!other || h == Shape || !TakesPartInStacking(*other) || !InSameLayer(*other, *removed))
            continue;
        int32_t &value = other->Props.StackingOrder;
        // With the shape at 3, 4 and 5 become 3 and 4; undoing compares with >= so that 3 and 4
        // become 4 and 5 again. This relies on the removed shape keeping its own value.
        if (!undoing && value > at)
            --value;
        else if (undoing && value >= at)
            ++value;
    }
}

void TSelShapesOperation::Apply()
{
    Doc->SelectedShapes = Shapes;
    Doc->SetStateFlag(sfKeepSelectedShapes, true);
}

// Defined here because the header only forward-declares TDocGraphic, which unique_ptr must know in
// full to delete.
TChangeShapeGraphicOperation::~TChangeShapeGraphicOperation() = default;

void TChangeShapeGraphicOperation::Apply()
{
    TShape *shape = Doc->Shape(Shape);
    if (!shape || !Picture)
        return;
    shape->SwapPicture(Picture);
    // After the swap this is the picture that left the shape, and it need not stay loaded while
    // the record holds it.
    Picture->SetUnloaded(true);
    if (!shape->Picture().Unloaded() && IsPictureMemoryOverLimit())
        shape->Picture().SetUnloaded(true);
    NoteAnchorChanged(*Doc, AnchorPar);
}

void RecordSelectedShapes(TDoc &doc)
{
    auto record = std::make_unique<TSelShapesOperation>(&doc);
    record->Shapes = doc.SelectedShapes;
    RunSubOperation(std::move(record));
}
