#pragma once
// The program's side of the Control Boards: the hooks they call and the facts that say
// whether they show.
#include "app/shell/boards/ControlBoardFrame.h"

class TDoc;
class TMainForm;

// The boards refresh from the main window's active document.
TControlBoardHooks ProgramBoardHooks(TMainForm &form, std::function<TDoc *()> activeDocument);
TBoardShowFacts ProgramBoardShowFacts(const TDoc *activeDocument);
// The Headings page, null before its first show.
class TDocMap;
TDocMap *HeadingsPage();
// The Lists, Bookmarks and Selection pages, null before their first show.
class TListManager;
class TBookmarkPanel;
class TSelPanel;
TListManager *ListsPage();
TBookmarkPanel *BookmarksPage();
TSelPanel *SelectionPage();
// The Clip Library page while it is the current page of a shown board, else null.
class TClipLibPanel;
TClipLibPanel *ShownClipLibraryPage();
