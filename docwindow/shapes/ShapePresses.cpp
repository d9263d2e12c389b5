/*
 * Changes which floating shapes are selected when one is pressed, then brings the caret to the
 * pressed shape's anchor. PressOnShape first drops presses that would change nothing, lets
 * ChooseShape edit the document's SelectedShapes list, and only then moves the text selection and
 * requests a UI update.
 */
#include "docwindow/shapes/ShapePresses.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionServices.h"
#include "document/shapes/TShape.h"

#include <algorithm>

namespace {

// With {A, B} selected, Ctrl or Shift on A leaves {B} and on C gives {A, B, C}. A plain press on a
// shape already in the list keeps the whole list, so a group stays selected.
void ChooseShape(TDoc &doc, const ShapePress &press)
{
    std::vector<ObjectHandle> &selected = doc.SelectedShapes;
    const auto at = std::find(selected.begin(), selected.end(), press.Shape);
    if (press.Shift || press.Ctrl) {
        if (at != selected.end())
            selected.erase(at);
        else
            selected.push_back(press.Shape);
    } else if (at == selected.end()) {
        selected = {press.Shape};
    }
}

} // namespace

void PressOnShape(TDoc &doc, const ShapePress &press)
{
    const TShape *shape = doc.Shape(press.Shape);
    if (!shape)
        return;
    // Only the front of the list is compared: with {A, B} a plain press on A ends here, while one
    // on B goes on to B's anchor.
    const bool another = doc.SelectedShapes.empty() || doc.SelectedShapes.front() != press.Shape;
    if (!another && !press.Shift && !press.Ctrl)
        return;
    ChooseShape(doc, press);
    {
        StateFlagScope keep(doc, {sfKeepSelectedShapes, sfPlacingCaret, sfNoSelectionRepaint});
        DocSelection selection(doc);
        if (shape->AnchorPar && shape->AnchorPar->GetIndex() != doc.Caret.Par) {
            const int32_t par = shape->AnchorPar->GetIndex();
            selection.SetSelection(par, shape->AnchorOffset, par, shape->AnchorOffset,
                                   ssNoUIUpdate);
        }
        if (!press.Ctrl)
            selection.CollapseSelection(ssNoUIUpdate);
    }
    const bool polygonWrapped =
        shape->Props.WrapKind == kWrapTight || shape->Props.WrapKind == kWrapThrough;
    if (doc.SelectedShapes.size() == 1 && press.ShowWrapPoints && polygonWrapped)
        doc.FocusedShape = press.Shape;
    GetSelectionServices().RequestUIUpdate(doc);
}
