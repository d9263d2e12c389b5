/*
 * Fills the Control Board's page table by pairing, for each page id, a factory that builds the
 * page widget under a given host with a refresh that brings that widget up to date. The refresh
 * receives a plain QWidget and casts it to the page's class with no run-time check, so it relies
 * on being handed the widget its own factory made; the two halves of a registration must change
 * together. Pages that start commands are wired to the command manager inside the factory, before
 * the board receives them.
 */
#include "app/wiring/ProgramBoardPages.h"

#include "app/core/TCommandManager.h"
#include "app/shell/boards/ProgramFindPanel.h"
#include "app/shell/boards/ProgramFormatPalette.h"
#include "app/wiring/ProgramRevealPage.h"
#include "dialogs/board/TFormatPalManager.h"
#include "dialogs/board/TRevealPanel.h"
#include "dialogs/board/TSectionPanel.h"
#include "dialogs/styles/TStylePanel.h"
#include "services/cliplibrary/TClipLibPanel.h"
#include "sideboard/board/BoardPendingFlags.h"
#include "sideboard/board/BookmarksRefresher.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/IndexRefresher.h"
#include "sideboard/board/PalettePageDecisions.h"
#include "sideboard/board/TBookmarkPanel.h"
#include "sideboard/board/TControlBoard.h"
#include "sideboard/board/TIndexPanel.h"
#include "sideboard/board/TSelPanel.h"
#include "sideboard/docmap/HeadingsPage.h"
#include "sideboard/docmap/TDocMap.h"
#include "sideboard/find/TFindPanel.h"
#include "sideboard/lists/TListManager.h"

// Called from the RegisteredShell constructor of ProgramComposition, after the built-in menus are
// registered. A new page needs its id, a factory and a refresh here.
void RegisterProgramBoardPages()
{
    RegisterControlBoardPage(
        cbHeadings,
        {[](QWidget *host) { return new TDocMap(host); },
         [](QWidget &page, TDoc &doc) { RefreshHeadingsPage(static_cast<TDocMap &>(page), doc); }});
    // Like the headings page, this one gets no command callback, so its factory only constructs
    // the widget.
    RegisterControlBoardPage(cbSelection, {[](QWidget *host) { return new TSelPanel(host); },
                                           [](QWidget &page, TDoc &doc) {
                                               RefreshSelectionPage(static_cast<TSelPanel &>(page),
                                                                    doc);
                                           }});
    RegisterControlBoardPage(cbLists, {[](QWidget *host) {
                                           auto *page = new TListManager(host);
                                           // Inside the lambda, ExecuteCommand is the free
                                           // function of the command manager, not the page's
                                           // member of the same name: the lambda captures nothing,
                                           // so the call cannot come back to the page and recurse.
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
                                               // The panel is pointed at the document before its
                                               // rows are refreshed, so while the refresh runs the
                                               // panel and the doc argument agree, even when the
                                               // previous refresh was for another document.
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
                                           // Same order as for the bookmarks: first the document,
                                           // then the refresh that works on it.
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
             // The find panel takes its wiring from a function of its own instead of a single
             // command callback; it runs before the panel is returned, so the board does not
             // receive an unwired one.
             WireFindPanel(*panel);
             return panel;
         },
         [](QWidget &page, TDoc &doc) { RefreshFindPage(static_cast<TFindPanel &>(page), doc); }});
    // The factory is passed by name, as for the reveal and sections pages. The palette's refresh
    // ignores the document, so it must find what it shows by itself.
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
             // The board is looked up at the time of each call and not captured when the page is
             // made, so a change of command states while there is no board is simply dropped.
             page->CommandStatesChanged = [] {
                 if (TControlBoard *board = GetControlBoard())
                     board->UpdatePageTools();
             };
             return page;
         },
         [](QWidget &page, TDoc &) {
             // The document plays no part here: the pending flags of the board decide. When they
             // ask for no rescan the page is left as it is, and forceAllChanged counts only
             // together with a rescan.
             const TClipLibraryPageRefresh refresh = DecideClipLibraryPage(BoardPendingFlags());
             if (refresh.rescan)
                 static_cast<TClipLibPanel &>(page).Refresh(true, refresh.forceAllChanged);
         }});
}
