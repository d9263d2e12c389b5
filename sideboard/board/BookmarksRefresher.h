#pragma once
// The Bookmarks page's refresher: the document's bookmark names (in document or name
// order), the current bookmark selected and kept in view.
class TDoc;
class TListPageControls;

extern const char16_t kNoBookmarkLine[]; // "<No bookmark in document>"

void RefreshBookmarksPage(TDoc &doc, TListPageControls &page);
