#pragma once
// Index AutoMark reads its entries from a concordance: the first table of a document's
// main text and notes whose first row has two cells. Each two-cell row gives the text to
// mark (first cell) and the entry it gets (second cell).
#include "platform/StringTypes.h"

#include <vector>

class TDoc;

struct AutoMarkEntries
{
    std::vector<WideString> Texts; // the texts to mark, each once
    std::vector<WideString> Codes; // XE fields, one per text
};

// False when the document has no such table.
bool CollectAutoMarkEntries(const TDoc &concordance, AutoMarkEntries &entries);
