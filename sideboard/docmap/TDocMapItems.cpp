/*
 * Reads and writes the marks of a heading list and compares one list with another. The marks are
 * reached through each item's Par, so items of two lists that point at one paragraph share them,
 * and Par must be a live paragraph. Indexes are not checked here; callers pass 0 to Count() - 1.
 */
#include "sideboard/docmap/TDocMapItems.h"

#include "document/TPar.h"

#include <algorithm>

namespace {

// Paragraph flags (TPar::Flags) that belong to the map: the heading's deeper items hidden
// in the map only (the text stays shown), and the heading chosen for the map's commands.
constexpr uint16_t kParCollapsedInMap = 0x1000;
constexpr uint16_t kParChosenInMap = 0x2000;

bool HasFlag(const TDocMapItem &item, uint16_t flag)
{
    return (item.Par->Flags() & flag) != 0;
}

void SetFlag(TDocMapItem &item, uint16_t flag, bool on)
{
    // The other bits are written back unchanged: setting 0x2000 in 0x1001 gives 0x3001, and
    // clearing 0x1000 from that gives 0x2001.
    const uint16_t flags = item.Par->Flags();
    item.Par->SetFlags(on ? flags | flag : flags & ~flag);
}

} // namespace

bool TDocMapItems::IsCollapsed(int32_t i) const
{
    return HasFlag(Items[i], kParCollapsedInMap);
}

bool TDocMapItems::IsChosen(int32_t i) const
{
    return HasFlag(Items[i], kParChosenInMap);
}

void TDocMapItems::SetCollapsed(int32_t i, bool on)
{
    SetFlag(Items[i], kParCollapsedInMap, on);
}

void TDocMapItems::SetChosen(int32_t i, bool on)
{
    SetFlag(Items[i], kParChosenInMap, on);
}

int32_t TDocMapItems::ChosenCount() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < Count(); ++i)
        count += IsChosen(i) ? 1 : 0;
    return count;
}

void TDocMapItems::ClearChosen()
{
    for (int32_t i = 0; i < Count(); ++i)
        SetChosen(i, false);
}

bool TDocMapItems::SameHeadings(const TDocMapItems &other) const
{
    if (Count() != other.Count())
        return false;
    // An edit that shifts paragraph indexes shows in the last heading, so starting there can end
    // the comparison at once.
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const TDocMapItem &a = Items[i];
        const TDocMapItem &b = other.Items[i];
        if (a.ParIndex != b.ParIndex || a.Par != b.Par || a.Level != b.Level || a.Text != b.Text)
            return false;
    }
    return true;
}

void TDocMapItems::TakeWidthsFrom(const TDocMapItems &other)
{
    // An item past the shorter list, or without a match, keeps the width it has.
    const int32_t count = std::min(Count(), other.Count());
    for (int32_t i = 0; i < count; ++i) {
        const TDocMapItem &old = other.Items[i];
        if (old.Par == Items[i].Par && old.Text == Items[i].Text)
            Items[i].TextWidth = old.TextWidth;
    }
}

void TDocMapItems::ForgetWidths()
{
    for (TDocMapItem &item : Items)
        item.TextWidth = -1;
}
