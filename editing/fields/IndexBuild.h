#pragma once
// The index of ocBuildIndex: the document's index entries under their keys with their pages,
// built at the caret or in place of the index there, inside an INDEX field.
#include "editing/fields/IndexEntries.h"

class TDoc;

// ocBuildIndex. entries: the index-entry fields with their page indices, in document order.
void BuildIndex(TDoc &doc, const WideString &code, const std::vector<TIndexEntryPage> &entries);
// The document's index entries with the page each stands on, from the laid-out lines.
std::vector<TIndexEntryPage> IndexEntryPages(TDoc &doc);

void RegisterIndexOperations();
