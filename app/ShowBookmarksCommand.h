#pragma once
// Show bookmarks: the document's bookmark names in the browse list; the chosen one is
// gone to in the active document.
class TDoc;

void ShowBookmarks(TDoc &doc);
