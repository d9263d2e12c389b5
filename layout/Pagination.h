#pragma once
// Turns a document's stories into pages on demand: pages are built only as far as a
// caller asks. Each page gets its section's size and margins, one section body per
// section with text on it, one column box per column, and in every column the main text
// and the footnotes that belong there; multi-column sections that end on a page are
// balanced. The draft views cut the text into very tall pages as wide as the window.
#include <cstdint>

class TDoc;
class TPage;

constexpr int32_t kAllPages = 0x7FFFFFFF;
constexpr int32_t kDraftPageHeight = 4 * 31680; // twips

// Discards the pages from firstPage on and builds pages until lastPage exists or the
// document ends.
void Paginate(TDoc &doc, int32_t firstPage, int32_t lastPage);
// Paginates to the end unless pagination is complete.
void PaginateAll(TDoc &doc);
// Releases all pages and marks pagination incomplete.
void ClearPages(TDoc &doc);
int32_t PageCount(TDoc &doc);
// Nil when the page is not built.
TPage *PageAt(TDoc &doc, int32_t index);
