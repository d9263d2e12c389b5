#include "files/DocumentFileState.h"

#include "document/TDoc.h"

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
    States().erase(doc.SerialNumber());
}
