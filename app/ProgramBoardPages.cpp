/*
 * Registers the pages of the control board, giving each page id a pair of callbacks: one makes the
 * page widget inside a host, the other brings that widget up to date for a document. The refresh
 * callback gets the page as a plain QWidget and casts it back to the type its partner made, so the
 * two halves of a pair must change together. Panels that issue commands have their hooks set
 * inside the first callback, before the widget is returned. Most refreshes pass the document on,
 * while the format palette and the clip library work without it.
 */
#include "app/ProgramBoardPages.h"

#include "app/ProgramFindPanel.h"
#include "app/ProgramFormatPalette.h"
#include "app/ProgramRevealPage.h"
#include "app/TCommandManager.h"
#include "dialogs/TFormatPalManager.h"
#include "dialogs/TRevealPanel.h"
#include "dialogs/TSectionPanel.h"
#include "dialogs/TStylePanel.h"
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

// The casts in the refresh callbacks are static and unchecked. Giving an id a factory for another
// widget type still compiles, but the refresh would then be undefined behaviour.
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
                                           // The hook is a member of the panel, while the call
                                           // inside it reaches the program's free ExecuteCommand.
                                           // It captures nothing, so it cannot dangle whatever the
                                           // lifetime of the panel.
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
                                               // entries are refreshed, so the refresher never
                                               // fills a panel that still refers to the previous
                                               // document.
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
                                           // The same order as for bookmarks: first the document,
                                           // then the entries drawn from it.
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
             // The panel is wired before it is returned, so the board does not receive a find
             // panel without its connections.
             WireFindPanel(*panel);
             return panel;
         },
         [](QWidget &page, TDoc &doc) { RefreshFindPage(static_cast<TFindPanel &>(page), doc); }});
    // The factory is a named function here, and the cast relies on it returning a
    // TFormatPalManager. The document parameter has no name because Refresh takes none.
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
             // The page reports changed command states by itself, outside a refresh. The board is
             // looked up at each call instead of being captured, so a board that does not exist at
             // that moment is simply skipped.
             page->CommandStatesChanged = [] {
                 if (TControlBoard *board = GetControlBoard())
                     board->UpdatePageTools();
             };
             return page;
         },
         [](QWidget &page, TDoc &) {
             // The pending flags of the board decide whether anything happens, not the document.
             // Without rescan the page is left as it is and forceAllChanged has no effect.
             const TClipLibraryPageRefresh refresh = DecideClipLibraryPage(BoardPendingFlags());
             if (refresh.rescan)
                 static_cast<TClipLibPanel &>(page).Refresh(true, refresh.forceAllChanged);
         }});
}
