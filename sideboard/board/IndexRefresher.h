#pragma once
// The Index page's refresher: one line per XE entry of the document in document order,
// each shown as its entry text and, when the code says more, a line break and a
// description in parentheses.
#include "platform/StringTypes.h"

class TDoc;
class TListPageControls;

extern const char16_t kNoIndexEntryLine[]; // "<No index entries in document>"

// The entry text of an XE code with its description: the entry type (kTextId), the
// cross-reference (kTextCrossReference) or else the page-range bookmark
// (kTextPageRangeBookmark), and "bold & italic", "bold" or "italic", joined by ", ".
WideString IndexEntryDisplayText(const WideString &code);
void RefreshIndexPage(TDoc &doc, TListPageControls &page);
