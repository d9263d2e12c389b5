/*
 * Carries out the Styles page's changes by building a temporary StyleListModel from the document,
 * changing that, and performing the result through ApplyModel. Editing and importing take a
 * snapshot of the automatic lists before their dialog opens; Cancel restores it and success hands
 * it to the operation. Applying a style needs no model and works on the selection instead.
 */
#include "dialogs/styles/StylePanelActions.h"

#include "dialogs/format/FormatDialogHost.h"
#include "dialogs/styles/StyleDeleteQuestionBoxes.h"
#include "dialogs/styles/StyleListModel.h"
#include "dialogs/styles/TEditStyleForm.h"
#include "dialogs/styles/TImportStylesForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/lists/ListSnapshots.h"
#include "editing/paragraphs/StyleOperations.h"
#include "sideboard/board/BoardMemories.h"

namespace {

// Performs the model's edits as one operation; the current style becomes the page's
// chosen one.
void ApplyModel(StyleListModel &model, std::vector<std::unique_ptr<TAutoList>> snapshot = {})
{
    TDoc &doc = model.Document();
    const WideString chosen = model.Styles()[model.Current()].Name;
    std::unique_ptr<TFormatStyleListInfo> info = model.Finish(false);
    // Deleting and re-basing pass no snapshot, so it is empty for them.
    info->ListSnapshot = std::move(snapshot);
    Perform(doc, TApplyStyleListInfoRequest{std::move(info)});
    BoardMemoriesOf(doc).styleName = chosen;
}

} // namespace

bool EditPanelStyle(TDoc &doc, int32_t index, bool isNew)
{
    std::vector<std::unique_ptr<TAutoList>> snapshot = SnapshotAutoLists(doc);
    StyleListModel model(doc);
    // For a new style the index passed in is ignored. The style is added to the temporary model,
    // so leaving early on Cancel drops it without further work.
    if (isNew)
        index = model.AddNewStyle();
    else if (index < 0 || index >= model.Styles().Count())
        return false;
    TStyleList &styles = model.Info().Styles;
    TStyle copy(nullptr, styles[index]);
    if (!ShowEditStyleDialog(doc, styles, index, copy, isNew)) {
        RestoreAutoLists(doc, snapshot);
        return false;
    }
    // The edited copy goes into the list first, so that StyleChanged finds the new values there.
    styles[index].Assign(copy);
    model.StyleChanged(index);
    ApplyModel(model, std::move(snapshot));
    return true;
}

bool ImportPanelStyles(TDoc &doc)
{
    FormatDialogHost &host = FormatDialogHostSlot().Get();
    TemplateSources *sources = host.StyleSources();
    if (!sources)
        return false;
    std::vector<std::unique_ptr<TAutoList>> snapshot = SnapshotAutoLists(doc);
    StyleListModel model(doc);
    const int32_t first = ShowImportStylesDialog(model.Info(), doc, *sources, host.StyleClashes());
    if (first < 0) {
        RestoreAutoLists(doc, snapshot);
        return false;
    }
    model.StylesImported(first);
    ApplyModel(model, std::move(snapshot));
    return true;
}

void ApplyPanelStyle(TDoc &doc, int32_t index)
{
    AnchorEmptySelectionAtCaret(doc);
    Perform(doc, TApplyStyleRequest{.Style = index, .Complete = 1});
}

void AnchorEmptySelectionAtCaret(TDoc &doc)
{
    // Start and end are the same point: a caret at paragraph 4, offset 7 gives the empty range 4,7
    // to 4,7. A selection that holds something is left alone.
    if (IsFragmentEmpty(&doc.Selection()))
        doc.Selection().SetRange(doc.Caret.Par, doc.Caret.Offset, doc.Caret.Par, doc.Caret.Offset);
}

bool DeletePanelStyle(TDoc &doc, int32_t index)
{
    StyleListModel model(doc);
    // DeleteCurrent takes no index, so the style has to be made current first.
    model.SetCurrent(index);
    if (!model.DeleteCurrent(StyleDeleteQuestionBoxes()))
        return false;
    ApplyModel(model);
    return true;
}

bool RebasePanelStyle(TDoc &doc, int32_t dragged, int32_t target)
{
    StyleListModel model(doc);
    if (!model.Drop(dragged, target))
        return false;
    ApplyModel(model);
    return true;
}
