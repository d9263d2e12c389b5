/*
 * Connects the Control Boards with the rest of the program. One function fills the table of
 * callbacks through which a board runs commands, opens its menu and finds the active document;
 * another gathers the settings and states that decide whether the boards show. The remaining
 * functions look up a page by its id and cast it to that page's class without a check, so each id
 * must stay paired with the class its page is made as.
 */
#include "app/shell/boards/ProgramControlBoards.h"

#include "app/core/CommandNames.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/shell/MainFormKeys.h"
#include "app/shell/TMainForm.h"
#include "document/TDoc.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/cliplibrary/TClipLibPanel.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/TBookmarkPanel.h"
#include "sideboard/board/TControlBoard.h"
#include "sideboard/board/TSelPanel.h"
#include "sideboard/docmap/TDocMap.h"
#include "sideboard/lists/TListManager.h"

#include <QMenu>

namespace {

// Every page but the Format Palette ends the format picker.
void PageShowing(int32_t page)
{
    // Only the picker mode is ended here; another mouse mode, such as the format brush, outlives a
    // change of page.
    if (page != cbFormatPalette && GetCommandManager().MouseMode() == mmPickFormat)
        ExecuteCommand(kCmdNormalMouseMode);
}

} // namespace

TControlBoardHooks ProgramBoardHooks(TMainForm &form, std::function<TDoc *()> activeDocument)
{
    TControlBoardHooks hooks;
    hooks.executeCommand = [](TCommandId id) { ExecuteCommand(id); };
    hooks.commandEnabled = [](TCommandId id) { return IsCommandEnabled(id); };
    // Only a state of exactly 1 counts as checked.
    hooks.commandChecked = [](TCommandId id) { return GetCommandState(id) == 1; };
    hooks.commandName = [](TCommandId id) { return GetCommandName(id, kNameEmptyIfNone); };
    // The frame is looked up at each call, since it is null while there is no main window.
    hooks.popupMenu = [](int32_t board, const QPoint &at) {
        if (ControlBoardFrame *frame = GetControlBoardFrame())
            frame->BoardMenu(board).popup(at);
    };
    // The form is captured by reference, so it must outlive every copy of these hooks.
    hooks.focusDocumentWindow = [&form] {
        if (QWidget *window = form.ActiveDocumentWindow())
            window->setFocus();
    };
    hooks.activeDocument = std::move(activeDocument);
    hooks.pageShowing = PageShowing;
    hooks.pageHotKey = [](QKeyEvent &event) { return OfferKeyToHotKeys(event); };
    hooks.closing = [] { return ProgramRunFlags().Terminating; };
    return hooks;
}

TBoardShowFacts ProgramBoardShowFacts(const TDoc *activeDocument)
{
    TBoardShowFacts facts;
    facts.switchedOn = GetOptionsHolder().View.Board.shown;
    facts.documentActive = activeDocument != nullptr;
    facts.printPreview = activeDocument != nullptr && activeDocument->PrintPreview();
    facts.fullScreen = GetCommandFacts().FullScreen();
    facts.fullScreenGui = static_cast<uint32_t>(GetOptionsHolder().View.FS_GUI);
    facts.customizingToolbars = GetCommandManager().CustomizingToolbars();
    return facts;
}

TClipLibPanel *ShownClipLibraryPage()
{
    auto *page = static_cast<TClipLibPanel *>(ControlBoardPageInstance(cbClipLibrary).data());
    if (page == nullptr || !page->isVisible())
        return nullptr;
    // A visible page is not enough: a visible board must also have the Clip Library as its active
    // page.
    for (TControlBoard *board : {GetControlBoard(), GetSecondControlBoard()})
        if (board != nullptr && board->isVisible() && board->ActivePage() == cbClipLibrary)
            return page;
    return nullptr;
}

TDocMap *HeadingsPage()
{
    return static_cast<TDocMap *>(ControlBoardPageInstance(cbHeadings).data());
}

TListManager *ListsPage()
{
    return static_cast<TListManager *>(ControlBoardPageInstance(cbLists).data());
}

TBookmarkPanel *BookmarksPage()
{
    return static_cast<TBookmarkPanel *>(ControlBoardPageInstance(cbBookmarks).data());
}

TSelPanel *SelectionPage()
{
    return static_cast<TSelPanel *>(ControlBoardPageInstance(cbSelection).data());
}
