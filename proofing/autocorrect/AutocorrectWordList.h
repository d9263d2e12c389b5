#pragma once
// A sorted list of AutoCorrect entries. Entries are ordered by the text before their first
// TAB in the US English collation ignoring case; a case-sensitive list breaks ties by case.
// Every lookup compares the same way, so a case-blind search never misses an entry that
// an order by code units would have put elsewhere.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// <0, 0 or >0: a and b in the US English collation, case ignored.
int CompareCollatedIgnoreCase(std::u16string_view a, std::u16string_view b);
// The text before the first TAB (the whole entry without one).
std::u16string_view TypedPartOf(std::u16string_view entry);

class TAutocorrectWordList
{
public:
    explicit TAutocorrectWordList(bool caseSensitive = false) : caseSensitive_(caseSensitive) {}

    bool CaseSensitive() const { return caseSensitive_; }
    const std::vector<WideString> &Items() const { return items_; }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    const WideString &operator[](int32_t index) const { return items_[static_cast<size_t>(index)]; }

    // Replaces the entries and sorts them.
    void Assign(std::vector<WideString> items);
    // Inserts at its sorted place.
    void Add(const WideString &entry);
    void Replace(int32_t index, const WideString &entry);
    void Delete(int32_t index);
    // The first entry whose typed part equals typed ignoring case; -1 when none.
    int32_t IndexOfTyped(std::u16string_view typed) const;
    // Whether the list holds this entry (case as the list's rule says).
    bool Contains(std::u16string_view entry) const;

private:
    bool Less(std::u16string_view a, std::u16string_view b) const;

    bool caseSensitive_;
    std::vector<WideString> items_;
};
