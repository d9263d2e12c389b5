#include "files/DocumentFileState.h"

#include "document/TDoc.h"
#include "foundation/FolderPaths.h"

#include <cstdio>

#include <unordered_map>

namespace {

// By serial number, which no two documents of a run share.
std::unordered_map<int32_t, DocumentFileState> &States()
{
    static std::unordered_map<int32_t, DocumentFileState> states;
    return states;
}

} // namespace

DocumentFileState &FileStateOf(const TDoc &doc)
{
    return States()[doc.SerialNumber()];
}

void ForgetDocumentFileState(const TDoc &doc)
{
    auto it = States().find(doc.SerialNumber());
    if (it == States().end())
        return;
    // Removed while still locked, so no other run ever sees it ownerless.
    if (!it->second.SafeCopyName.empty())
        std::remove(LocalPath(it->second.SafeCopyName).c_str());
    States().erase(it);
}
