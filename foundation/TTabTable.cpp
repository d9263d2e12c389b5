/*
 * Packs tab stops into words and edits the lists that hold them. Lookup and removal compare
 * nothing but the position, so type and leader play no part there. Adding appends without sorting
 * or looking for duplicates, and NextTabStop takes the first match in list order, so it needs
 * SortTabList beforehand to find the nearest stop.
 */
#include "foundation/TTabTable.h"

#include <algorithm>

namespace {

constexpr TTabWord kPositionMask = 0xFFFFFF;

// Keeps the type and leader bits; a position wider than 24 bits would spill into them.
TTabWord WithPosition(TTabWord word, int32_t position)
{
    return (word & ~kPositionMask) | TTabWord(position);
}

} // namespace

TTabWord MakeTabWord(int32_t position, int32_t type, int32_t leader)
{
    // The clamp comes first because a negative position, once unsigned, would set the type and
    // leader bits.
    position = std::clamp(position, kMinTabPosition, kMaxTabPosition);
    return TTabWord(position) | (TTabWord(type & 0xF) << 24) | (TTabWord(leader & 0xF) << 28);
}

int32_t TabWordPosition(TTabWord word)
{
    return int32_t(word & kPositionMask);
}

int32_t TabWordType(TTabWord word)
{
    return int32_t((word >> 24) & 0xF);
}

TTabStop UnpackTabWord(TTabWord word)
{
    return {TabWordPosition(word), TabWordType(word), int32_t(word >> 28)};
}

int32_t FindTabIndex(const TTabTable &list, int32_t position)
{
    for (int32_t i = int32_t(list.size()) - 1; i >= 0; --i)
        if (TabWordPosition(list[i]) == position)
            return i;
    return -1;
}

bool TabListHasPosition(const TTabTable &list, int32_t position)
{
    return FindTabIndex(list, position) >= 0;
}

void AddTabWord(TTabTable &list, TTabWord word)
{
    if (list.size() >= size_t(kMaxTabCount))
        return;
    if (TabWordPosition(word) < kMinTabPosition)
        word = WithPosition(word, kMinTabPosition);
    list.push_back(word);
}

void AddTab(TTabTable &list, int32_t position, int32_t type, int32_t leader)
{
    AddTabWord(list, MakeTabWord(position, type, leader));
}

void RemoveTab(TTabTable &list, int32_t position)
{
    // Of several stops at this position, one call removes just the last in the list.
    int32_t index = FindTabIndex(list, position);
    if (index >= 0)
        list.erase(list.begin() + index);
}

void SortTabList(TTabTable &list)
{
    std::stable_sort(list.begin(), list.end(), [](TTabWord a, TTabWord b) {
        return TabWordPosition(a) < TabWordPosition(b);
    });
}

TTabWord NextTabStop(const TTabTable &list, int32_t position)
{
    for (TTabWord word : list)
        if (TabWordType(word) != ttBar && TabWordPosition(word) > position)
            return word;
    return MakeTabWord(INT32_MAX, ttLeft, tlNone);
}
