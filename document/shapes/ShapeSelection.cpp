/*
 * Prunes a document's SelectedShapes and FocusedShape and answers questions about them. Handles
 * are resolved through doc.Shape, and one that yields no shape is tolerated. DropShapeSelection
 * leaves FocusedShape alone; a later DropStaleSelectedShape finds it no longer selected and clears
 * it.
 */
#include "document/shapes/ShapeSelection.h"

#include "document/DocumentLayout.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/shapes/TShape.h"
#include "document/view/CaretAndView.h"

#include <algorithm>

namespace {

void RepaintShapes(TDoc &doc)
{
    if (HasDocumentLayout())
        GetCaretAndView().Repaint(doc);
}

} // namespace

void DropShapeSelection(TDoc &doc)
{
    if (doc.StateFlag(sfKeepSelectedShapes) || doc.SelectedShapes.empty())
        return;
    doc.SelectedShapes.clear();
    RepaintShapes(doc);
}

void DropShapesOfSelectedPars(TDoc &doc)
{
    // A handle without a shape, or a shape without an anchor paragraph, stays selected. Nothing is
    // repainted here, unlike in the other two drops.
    std::erase_if(doc.SelectedShapes, [&doc](ObjectHandle handle) {
        const TShape *shape = doc.Shape(handle);
        return shape && shape->AnchorPar && IsParFullySelected(doc, shape->AnchorPar->GetIndex());
    });
}

void DropStaleSelectedShape(TDoc &doc)
{
    const ObjectHandle focused = doc.FocusedShape;
    if (focused == kNoHandle)
        return;
    const TShape *shape = doc.Shape(focused);
    const bool selected = std::find(doc.SelectedShapes.begin(), doc.SelectedShapes.end(),
                                    focused) != doc.SelectedShapes.end();
    // Being selected is not enough: a focused shape that has become inline loses the focus too,
    // since its polygon no longer shapes the text.
    if (selected && shape &&
        (shape->Props.WrapKind == kWrapTight || shape->Props.WrapKind == kWrapThrough))
        return;
    doc.FocusedShape = kNoHandle;
    RepaintShapes(doc);
}

bool HasSelectedFloatingShapes(const TDoc &doc)
{
    return std::any_of(doc.SelectedShapes.begin(), doc.SelectedShapes.end(),
                       [&doc](ObjectHandle handle) {
                           const TShape *shape = doc.Shape(handle);
                           return shape && shape->Props.WrapKind != kWrapInline;
                       });
}

bool SelectsShapesOnly(const TDoc &doc)
{
    return HasSelectedFloatingShapes(doc) && !HasSelection(doc);
}
