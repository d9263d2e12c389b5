#pragma once
// Copies of a document's list definitions taken before a dialog edits them in place, so
// that Cancel can put them back and a style-list operation can record the change.
#include "document/TAutoList.h"

#include <memory>
#include <vector>

class TDoc;

// One copy per list handle, in handle order; nil for a handle without a list.
std::vector<std::unique_ptr<TAutoList>> SnapshotAutoLists(const TDoc &doc);
// Gives every list of the snapshot its copied definition again.
void RestoreAutoLists(TDoc &doc, const std::vector<std::unique_ptr<TAutoList>> &snapshot);
