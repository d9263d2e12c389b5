/*
 * Joins the find panel to the open documents, the main window and the Control Board. The panel's
 * callbacks and the model reach documents through ProgramFindPanelDocuments, while the idle
 * function drives the model's collection in slices and asks for an interface update when there is
 * something new to show. The last two functions bring the panel up in place of the dialog or for a
 * search by font, and both first check that the board can show it.
 */
#include "app/shell/boards/ProgramFindPanel.h"

#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/menus/FindSavedSearchMenus.h"
#include "document/DocSearchStates.h"
#include "document/InterfaceUpdates.h"
#include "document/TDoc.h"
#include "editing/ViewMarksHost.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/TControlBoard.h"
#include "sideboard/find/CurrentSearch.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/TFindPanel.h"
#include "sideboard/find/TFindPanelModel.h"
#include "sideboard/find/TFindReplaceForm.h"
#include "sideboard/find/TFindReplaceModel.h"

#include <QMenu>

#include <algorithm>

namespace {

// The panel may not have been made yet, so a null panel counts as not showing.
bool PanelShows()
{
    const TFindPanel *panel = FindPanel();
    return panel != nullptr && panel->isVisible();
}

} // namespace

std::vector<TDoc *> ProgramFindPanelDocuments::OpenDocuments()
{
    return OpenDocumentList();
}

TDoc *ProgramFindPanelDocuments::ActiveDocument()
{
    return GetActiveDocument();
}

std::vector<TDoc *> ProgramFindPanelDocuments::SelectedTogether()
{
    const TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    return dispatcher ? dispatcher->SelectedTogether() : std::vector<TDoc *>();
}

bool ProgramFindPanelDocuments::PanelShowing()
{
    return PanelShows();
}

bool ProgramFindPanelDocuments::DialogShowing()
{
    // The existence check comes first, so that a mere question about the dialog does not go on to
    // ask for the form.
    return FindReplaceFormExists() && GetFindReplaceForm().isVisible();
}

void ProgramFindPanelDocuments::RepaintHits(TDoc &doc)
{
    if (doc.Window())
        RepaintView(doc);
}

void ProgramFindPanelDocuments::Activate(TDoc &doc)
{
    // A document that is active already, or has no window, is left alone.
    if (doc.Window() && &doc != GetActiveDocument())
        doc.ActivateWindow();
}

void WireFindPanel(TFindPanel &panel)
{
    panel.OnOptionsMenu = [](const QPoint &at) {
        if (TMainForm *form = GetMainForm()) {
            QMenu &menu = form->GetCommandPopupMenu("FINDPANEL");
            RebuildFindPanelMenu(menu);
            menu.popup(at);
        }
    };
    // The main form is passed as the form's owner argument, looked up when the panel first needs
    // the search interface and not when it is wired.
    panel.SearchUi = []() -> FindUi & { return GetFindReplaceForm(GetMainForm()); };
    panel.ActivateDocument = [](TDoc &doc) { FindPanelDocumentsSlot().Get().Activate(doc); };
    panel.FocusDocument = [] {
        if (TMainForm *form = GetMainForm(); form && form->ActiveDocumentWindow())
            form->ActiveDocumentWindow()->setFocus();
    };
    panel.RequestUpdate = [] { GetInterfaceUpdates().RequestUIUpdate(); };
    panel.ResultMarksShownChanged = [] {
        // Marks are painted in the document windows, so each document in the search scope needs a
        // repaint when they are switched on or off.
        for (TDoc *doc : GetFindPanelModel().ScopeDocuments())
            FindPanelDocumentsSlot().Get().RepaintHits(*doc);
    };
}

bool RunFindPanelIdle()
{
    if (!PanelShows())
        return false;
    TFindPanelModel &model = GetFindPanelModel();
    // The results wait for a pause in the edits; once it has come they are rebuilt.
    if (model.LastEditTime != 0) {
        // Returning true during the pause keeps idle processing going, so the elapsed time is
        // tested again; no hits are collected while LastEditTime is set.
        if (SearchTick() - model.LastEditTime > kResultsEditPauseMs)
            GetInterfaceUpdates().RequestUIUpdate();
        return true;
    }
    if (!model.CollectStep())
        return false;
    GetInterfaceUpdates().RequestUIUpdate();
    return true;
}

bool ShowsFindResults(const TDoc &doc)
{
    // The cheap tests run first; the scope's document list is built only for a document that has
    // hit records.
    if (doc.PrintPreview() || !PanelShows() || SearchStateOf(doc).PanelHitRecords.empty())
        return false;
    const std::vector<TDoc *> searched = GetFindPanelModel().ScopeDocuments();
    return std::find(searched.begin(), searched.end(), &doc) != searched.end();
}

namespace {

bool BoardCanShowFindPanel()
{
    // Each page owns one bit of disabledPages, at the position of its page id.
    return IsCommandEnabled(kCmdControlBoard) &&
           (GetOptionsHolder().View.Board.disabledPages & (1u << cbFindReplace)) == 0;
}

void ShowFindPanelPage()
{
    // The dialog is hidden before the page comes up, and the board's command runs only while the
    // board setting is off.
    if (FindReplaceFormExists())
        GetFindReplaceForm().hide();
    if (!GetOptionsHolder().View.Board.shown)
        ExecuteCommand(kCmdControlBoard);
    ShowControlBoardPage(cbFindReplace);
}

} // namespace

bool ShowFontFragments(const WideString &face)
{
    const ObjectHandle font = FontManagerExists() ? FontManager().FindFont(face) : kNoHandle;
    if (font == kNoHandle || !BoardCanShowFindPanel())
        return false;
    // Only the font is set in this search; everything else keeps the defaults of a new
    // TSavedSearch.
    TSavedSearch search;
    search.FindFormat.Chars[caFont] = static_cast<int32_t>(font);
    ApplySavedSearch(search);
    GetFindPanelModel().ScopeChosen(fsAllDocuments);
    ShowFindPanelPage();
    if (FindReplaceFormExists())
        GetFindReplaceForm().ShowSettings();
    GetInterfaceUpdates().RequestUIUpdate();
    return true;
}

bool ShowFindPanelInstead(bool replacePage)
{
    // False tells the caller that nothing was shown, either because the option is off or because
    // the board cannot show the page.
    if ((static_cast<uint32_t>(GetOptionsHolder().Edit.Flags) & kEditFlagFindPanelInstead) == 0 ||
        !BoardCanShowFindPanel())
        return false;
    ShowFindPanelPage();
    if (replacePage && !SearchSettings().MoreOptions)
        GetFindReplaceModel().SetMoreOptions(true);
    if (TFindPanel *panel = FindPanel())
        panel->FocusFindBox();
    GetInterfaceUpdates().RequestUIUpdate();
    return true;
}
