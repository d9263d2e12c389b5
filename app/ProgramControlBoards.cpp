/*
 * Connects the control boards with the rest of the program. It builds the hooks through which a
 * board runs commands, asks for their state and finds the active document, and it collects the
 * facts from which a board's visibility can be decided. It also registers the callbacks that make
 * and refresh each page. The accessors at the end go the other way: they look up the registered
 * page's live instance by the same id and cast it to its panel type, giving null when there is
 * none.
 */
#include "app/ProgramControlBoards.h"

#include "app/CommandNames.h"
#include "app/EnabledRuleContext.h"
#include "app/MainFormKeys.h"
#include "app/MainPendingFlags.h"
#include "app/ProgramFindPanel.h"
#include "app/ProgramFormatPalette.h"
#include "app/ProgramRevealPage.h"
#include "app/TCommandManager.h"
#include "app/TMainForm.h"
#include "dialogs/TFormatPalManager.h"
#include "dialogs/TRevealPanel.h"
#include "dialogs/TSectionPanel.h"
#include "dialogs/TStylePanel.h"
#include "document/TDoc.h"
#include "foundation/TOptionsHolder.h"
#include "services/TClipLibPanel.h"
#include "sideboard/BoardPendingFlags.h"
#include "sideboard/BookmarksRefresher.h"
#include "sideboard/ControlBoardPages.h"
#include "sideboard/HeadingsPage.h"
#include "sideboard/IndexRefresher.h"
#include "sideboard/PalettePageDecisions.h"
#include "sideboard/TBookmarkPanel.h"
#include "sideboard/TControlBoard.h"
#include "sideboard/TDocMap.h"
#include "sideboard/TFindPanel.h"
#include "sideboard/TIndexPanel.h"
#include "sideboard/TListManager.h"
#include "sideboard/TSelPanel.h"

#include <QMenu>

namespace {

// Every page but the Format Palette ends the format picker.
void PageShowing(int32_t page)
{
    // The mouse mode is tested first so that changing pages leaves other mouse modes alone and
    // runs no command needlessly.
    if (page != cbFormatPalette && GetCommandManager().MouseMode() == mmPickFormat)
        ExecuteCommand(kCmdNormalMouseMode);
}

} // namespace

// The form is held by reference inside the returned hooks, so it must outlive them.
TControlBoardHooks ProgramBoardHooks(TMainForm &form, std::function<TDoc *()> activeDocument)
{
    TControlBoardHooks hooks;
    hooks.executeCommand = [](TCommandId id) { ExecuteCommand(id); };
    hooks.commandEnabled = [](TCommandId id) { return IsCommandEnabled(id); };
    // Only state 1 counts as checked; any other state value reads as unchecked.
    hooks.commandChecked = [](TCommandId id) { return GetCommandState(id) == 1; };
    hooks.commandName = [](TCommandId id) { return GetCommandName(id, kNameEmptyIfNone); };
    hooks.popupMenu = [](int32_t board, const QPoint &at) {
        // Without a frame there is no menu to show, and the request is dropped.
        if (ControlBoardFrame *frame = GetControlBoardFrame())
            frame->BoardMenu(board).popup(at);
    };
    // The window is asked for at each call, so the focus goes to the document window that is
    // active then, not to the one active when the hooks were made.
    hooks.focusDocumentWindow = [&form] {
        if (QWidget *window = form.ActiveDocumentWindow())
            window->setFocus();
    };
    // The function was taken by value and is moved into the hooks, so the parameter must not be
    // used after this line.
    hooks.activeDocument = std::move(activeDocument);
    hooks.pageShowing = PageShowing;
    hooks.pageHotKey = [](QKeyEvent &event) { return OfferKeyToHotKeys(event); };
    hooks.closing = [] { return ProgramRunFlags().Terminating; };
    return hooks;
}

// Takes a snapshot: later changes to options or document do not reach the returned facts. A null
// document is allowed and means that none is active.
TBoardShowFacts ProgramBoardShowFacts(const TDoc *activeDocument)
{
    TBoardShowFacts facts;
    facts.switchedOn = GetOptionsHolder().View.Board.shown;
    facts.documentActive = activeDocument != nullptr;
    // The null test has to come first, since it keeps PrintPreview from being called without a
    // document.
    facts.printPreview = activeDocument != nullptr && activeDocument->PrintPreview();
    facts.fullScreen = GetCommandFacts().FullScreen();
    facts.fullScreenGui = static_cast<uint32_t>(GetOptionsHolder().View.FS_GUI);
    facts.customizingToolbars = GetCommandManager().CustomizingToolbars();
    return facts;
}

// Each entry pairs a factory with a refresh that casts to the factory's widget type. The accessors
// below use the same casts, so changing the type behind cbHeadings, cbLists, cbBookmarks or
// cbClipLibrary means changing them too.
void RegisterProgramBoardPages()
{
    RegisterControlBoardPage(
        cbHeadings,
        {[](QWidget *host) { return new TDocMap(host); },
         [](QWidget &page, TDoc &doc) { RefreshHeadingsPage(static_cast<TDocMap &>(page), doc); }});
    RegisterControlBoardPage(cbSelection, {[](QWidget *host) { return new TSelPanel(host); },
                                           [](QWidget &page, TDoc &doc) {
                                               RefreshSelectionPage(static_cast<TSelPanel &>(page),
                                                                    doc);
                                           }});
    RegisterControlBoardPage(cbLists, {[](QWidget *host) {
                                           auto *page = new TListManager(host);
                                           // Qualifying the member through the page matters: the
                                           // assignment sets the panel's hook, while the plain
                                           // name inside the lambda is the program's function.
                                           page->ExecuteCommand = [](int32_t id) {
                                               ExecuteCommand(id);
                                           };
                                           return page;
                                       },
                                       [](QWidget &page, TDoc &doc) {
                                           RefreshListsPage(static_cast<TListManager &>(page), doc);
                                       }});
    RegisterControlBoardPage(cbBookmarks, {[](QWidget *host) {
                                               auto *page = new TBookmarkPanel(host);
                                               page->ExecuteCommand = [](int32_t id) {
                                                   ExecuteCommand(id);
                                               };
                                               return page;
                                           },
                                           [](QWidget &page, TDoc &doc) {
                                               auto &panel = static_cast<TBookmarkPanel &>(page);
                                               // The document is set first so that the refresher
                                               // works on a panel that already refers to it.
                                               panel.SetDocument(doc);
                                               RefreshBookmarksPage(doc, panel);
                                           }});
    RegisterControlBoardPage(cbIndex, {[](QWidget *host) {
                                           auto *page = new TIndexPanel(host);
                                           page->ExecuteCommand = [](int32_t id) {
                                               ExecuteCommand(id);
                                           };
                                           return page;
                                       },
                                       [](QWidget &page, TDoc &doc) {
                                           auto &panel = static_cast<TIndexPanel &>(page);
                                           // As with bookmarks, the panel learns its document
                                           // before its entries are refreshed.
                                           panel.SetDocument(doc);
                                           RefreshIndexPage(doc, panel);
                                       }});
    RegisterControlBoardPage(cbStyles,
                             {[](QWidget *host) {
                                  auto *page = new TStylePanel(host);
                                  page->ExecuteCommand = [](int32_t id) { ExecuteCommand(id); };
                                  return page;
                              },
                              [](QWidget &page, TDoc &doc) {
                                  RefreshStylesPage(static_cast<TStylePanel &>(page), doc);
                              }});
    RegisterControlBoardPage(
        cbFindReplace,
        {[](QWidget *host) {
             auto *panel = new TFindPanel(host);
             // Wiring happens inside the factory, so each find panel made through it is connected
             // before it is handed over.
             WireFindPanel(*panel);
             return panel;
         },
         [](QWidget &page, TDoc &doc) { RefreshFindPage(static_cast<TFindPanel &>(page), doc); }});
    // This refresh ignores the document, since the palette's Refresh takes no argument. The cast
    // depends on what the named factory returns.
    RegisterControlBoardPage(cbFormatPalette, {CreateFormatPalettePage, [](QWidget &page, TDoc &) {
                                                   static_cast<TFormatPalManager &>(page).Refresh();
                                               }});
    RegisterControlBoardPage(cbReveal, {CreateRevealPage, [](QWidget &page, TDoc &doc) {
                                            static_cast<TRevealPanel &>(page).Refresh(doc);
                                        }});
    RegisterControlBoardPage(cbSections, {CreateSectionsPage, [](QWidget &page, TDoc &doc) {
                                              static_cast<TSectionPanel &>(page).Refresh(doc);
                                          }});
    RegisterControlBoardPage(
        cbClipLibrary,
        {[](QWidget *host) {
             auto *page = new TClipLibPanel(host);
             page->ExecuteCommand = [](int32_t id) { ExecuteCommand(id); };
             // The board is fetched when the callback runs, because it may be absent at that time.
             page->CommandStatesChanged = [] {
                 if (TControlBoard *board = GetControlBoard())
                     board->UpdatePageTools();
             };
             return page;
         },
         [](QWidget &page, TDoc &) {
             // The document is not used. The pending flags are turned into a decision, and the
             // page is refreshed only if that decision asks for a rescan.
             const TClipLibraryPageRefresh refresh = DecideClipLibraryPage(BoardPendingFlags());
             if (refresh.rescan)
                 static_cast<TClipLibPanel &>(page).Refresh(true, refresh.forceAllChanged);
         }});
}

// Gives the page only while the user can have it in view; otherwise null, even if the page exists.
TClipLibPanel *ShownClipLibraryPage()
{
    auto *page = static_cast<TClipLibPanel *>(ControlBoardPageInstance(cbClipLibrary).data());
    if (page == nullptr || !page->isVisible())
        return nullptr;
    // Being visible is not enough: one of the two boards must itself be visible and have the clip
    // library as its active page. Either board may be null.
    for (TControlBoard *board : {GetControlBoard(), GetSecondControlBoard()})
        if (board != nullptr && board->isVisible() && board->ActivePage() == cbClipLibrary)
            return page;
    return nullptr;
}

// Unlike ShownClipLibraryPage, this does not test visibility, so a hidden page is returned as
// well. Callers must be ready for null.
TDocMap *HeadingsPage()
{
    return static_cast<TDocMap *>(ControlBoardPageInstance(cbHeadings).data());
}

// Null when no lists page exists; a page that is hidden is still returned.
TListManager *ListsPage()
{
    return static_cast<TListManager *>(ControlBoardPageInstance(cbLists).data());
}

// Follows the same rule as the headings and lists accessors: existence counts, visibility does
// not.
TBookmarkPanel *BookmarksPage()
{
    return static_cast<TBookmarkPanel *>(ControlBoardPageInstance(cbBookmarks).data());
}
