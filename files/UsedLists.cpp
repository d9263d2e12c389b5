/*
 * Finds the lists that a save must write and gives them their numbers in the file. Handles are
 * gathered in an ordered set, which drops duplicates, and then filtered by what the document still
 * holds; the binary search in UsedListNumber depends on that ascending order.
 */
#include "files/UsedLists.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TParAttrs.h"
#include "document/styles/TStyle.h"
#include "files/SaveStateFlags.h"

#include <algorithm>
#include <set>

namespace {

void Use(std::set<ObjectHandle> &lists, int32_t list)
{
    // Zero, negative and unset values mean that the style or paragraph names no list.
    if (list > 0 && list != kUnsetParAttr)
        lists.insert(static_cast<ObjectHandle>(list));
}

} // namespace

std::vector<ObjectHandle> CollectUsedLists(TSaveContext &context)
{
    const TDoc &doc = context.Doc;
    std::set<ObjectHandle> named;
    if (doc.StateFlag(sfKeepEveryList))
        for (ObjectHandle list = 1; list <= doc.ListHandleCount(); ++list)
            named.insert(list);
    for (int32_t s = 0; s < doc.Styles().Count(); ++s)
        Use(named, GetParAttr(doc.Styles()[s].ParAttrs, pfList));
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i)
        Use(named, GetParAttr(doc.ParagraphAt(i)->Attrs(), pfList));
    std::vector<ObjectHandle> lists;
    // If lists 2, 5 and 9 are named and 5 is gone, the result is 2, 9: UsedListNumber then gives 2
    // for list 9 and 0 for list 5.
    for (ObjectHandle list : named)
        if (doc.List(list))
            lists.push_back(list);
    context.UsedListCount = static_cast<int32_t>(lists.size());
    return lists;
}

int32_t UsedListNumber(const std::vector<ObjectHandle> &used, int32_t list)
{
    const auto it = std::lower_bound(used.begin(), used.end(), static_cast<ObjectHandle>(list));
    return it == used.end() || *it != list ? 0 : static_cast<int32_t>(it - used.begin()) + 1;
}
