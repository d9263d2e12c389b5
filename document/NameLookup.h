#pragma once
// A fixed list of names, each with a number, kept sorted for binary search. Case-blind
// lists compare after simple case folding, case-sensitive ones by code unit.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class NameLookup
{
public:
    enum class Case
    {
        Sensitive,
        Ignore
    };

    NameLookup(Case mode, std::vector<std::pair<WideString, int32_t>> entries);

    // The number of the name; -1 when the list does not hold it.
    int32_t Find(std::u16string_view name) const;
    // The entries in sorted order.
    const std::vector<std::pair<WideString, int32_t>> &Entries() const { return entries_; }

private:
    int Compare(std::u16string_view a, std::u16string_view b) const;

    Case mode_;
    std::vector<std::pair<WideString, int32_t>> entries_;
};
