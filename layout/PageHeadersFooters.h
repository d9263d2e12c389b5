#pragma once
// The header and footer of a page: which of its section's texts the page shows, and
// boxes that reserve their room. The boxes keep only their size (painting lays the text
// out again with the page's field values), except the one edited in place.
#include "foundation/HandleTable.h"

#include <cstdint>

class TDoc;
class TPage;

// Builds the page's header and footer boxes (print layout) and sets the page's inner
// top and bottom to the header and footer distances where they stand.
void BuildHeadersFooters(TDoc &doc, TPage &page);

// The first page that shows the header or footer field, -1 when none does; every page is
// built first.
int32_t FirstPageShowingHeaderFooter(TDoc &doc, ObjectHandle field);

// The header or footer field edited in place changed: its box on the page is emptied and
// filled again from the field's text.
void RelayoutForField(TDoc &doc, TPage &page, ObjectHandle field);
// Releases the contents of the box that shows the field on the page.
void ClearFieldEditState(TPage &page, ObjectHandle field);

// A caret in the header/footer story goes to the first line of the main text or the notes on
// the page last edited (the last page when the document has become shorter); any other caret
// keeps its place, but not past its paragraph's mark.
void RestoreCaretInPage(TDoc &doc);
