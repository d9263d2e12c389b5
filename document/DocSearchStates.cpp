#include "document/DocSearchStates.h"

#include "document/TDoc.h"

#include <map>
#include <utility>

namespace {

// Keyed by the document and its serial, so that a new document at a freed address never
// takes an old one's state.
std::map<std::pair<const TDoc *, int32_t>, TDocSearchState> &States()
{
    static std::map<std::pair<const TDoc *, int32_t>, TDocSearchState> states;
    return states;
}

} // namespace

TDocSearchState &SearchStateOf(const TDoc &doc)
{
    return States()[{&doc, doc.SerialNumber()}];
}

void ForgetSearchState(const TDoc &doc)
{
    States().erase({&doc, doc.SerialNumber()});
}
