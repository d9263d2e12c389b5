/*
 * Turns a name into its number by binary search; the constructor sorts and Find searches with the
 * same Compare, so the order fits only the mode given at construction.
 */
#include "document/NameLookup.h"

#include "platform/StringCompare.h"

#include <algorithm>

NameLookup::NameLookup(Case mode, std::vector<std::pair<WideString, int32_t>> entries)
    : mode_(mode), entries_(std::move(entries))
{
    // Stable, so of equal names the one listed first is found.
    std::stable_sort(entries_.begin(), entries_.end(), [this](const auto &a, const auto &b) {
        return Compare(a.first, b.first) < 0;
    });
}

int NameLookup::Compare(std::u16string_view a, std::u16string_view b) const
{
    return mode_ == Case::Ignore ? platform::CompareIgnoreCase(a, b)
                                 : platform::CompareOrdinal(a, b);
}

int32_t NameLookup::Find(std::u16string_view name) const
{
    // Stops at the first entry not less than name, which may be a greater name or the end, so both
    // cases are ruled out before a number is returned.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                                     [this](const auto &entry, std::u16string_view key) {
                                         return Compare(entry.first, key) < 0;
                                     });
    return it != entries_.end() && Compare(it->first, name) == 0 ? it->second : -1;
}
