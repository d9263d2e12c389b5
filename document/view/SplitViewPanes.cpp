/*
 * Stores split view panes in a map by document serial number; asking for them creates the entry.
 */
#include "document/view/SplitViewPanes.h"

#include "document/TDoc.h"

#include <map>

namespace {

std::map<int32_t, TSplitViewPanes> &AllPanes()
{
    static std::map<int32_t, TSplitViewPanes> panes;
    return panes;
}

} // namespace

TSplitViewPanes &SplitViewPanesOf(const TDoc &doc)
{
    return AllPanes()[doc.SerialNumber()];
}

void ForgetSplitViewPanes(const TDoc &doc)
{
    AllPanes().erase(doc.SerialNumber());
}

void MoveInactivePaneWithText(const TDoc &doc, const TTextRange &removed,
                              const TTextRange &inserted)
{
    // Looks up without creating, so that editing a document that was never split adds no entry.
    auto it = AllPanes().find(doc.SerialNumber());
    if (it != AllPanes().end())
        it->second.Inactive.MoveWithText(removed, inserted);
}
