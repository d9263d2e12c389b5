/*
 * Copies and restores list definitions by handle: handles start at 1, so handle h sits at index h
 * - 1.
 */
#include "editing/lists/ListSnapshots.h"

#include "document/TDoc.h"

std::vector<std::unique_ptr<TAutoList>> SnapshotAutoLists(const TDoc &doc)
{
    std::vector<std::unique_ptr<TAutoList>> out;
    for (ObjectHandle h = 1; h <= doc.ListHandleCount(); ++h)
        out.push_back(doc.List(h) ? CopyAutoList(*doc.List(h)) : nullptr);
    return out;
}

void RestoreAutoLists(TDoc &doc, const std::vector<std::unique_ptr<TAutoList>> &snapshot)
{
    for (size_t i = 0; i < snapshot.size(); ++i) {
        TAutoList *list = doc.List(static_cast<ObjectHandle>(i + 1));
        // Assigns into the existing object, so its handle stays valid; lists added since the
        // snapshot are untouched.
        if (list && snapshot[i])
            list->Assign(*snapshot[i]);
    }
}
