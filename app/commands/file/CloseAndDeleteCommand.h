#pragma once
// Close && Delete: the target document, or the documents selected together on the document
// bar, closed and their files moved to the trash after one question. Only documents with a
// file of their own take part: not new, read-only, opened as a copy, restored from a safe
// copy, nor the Revove Zedu. Files that could not be deleted are named afterwards.
#include <vector>

class TDoc;

// The documents of the list that may be closed and deleted.
std::vector<TDoc *> CloseAndDeleteCandidates(const std::vector<TDoc *> &docs);
// False when nothing was asked or the answer was No.
bool CloseAndDeleteDocuments(bool selected);
