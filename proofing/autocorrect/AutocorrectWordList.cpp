/*
 * Keeps AutoCorrect entries in one collated order and finds them by binary search. Less defines
 * the order for Assign and Add, and IndexOfTyped relies on it by comparing typed parts with the
 * same collator. Contains starts at the index IndexOfTyped gives and walks the block of equal
 * typed parts.
 */
#include "proofing/autocorrect/AutocorrectWordList.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace {

QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Built once, on first use, with a fixed locale, so the order does not follow the user's locale.
const QCollator &CaseBlindCollator()
{
    static const QCollator collator = [] {
        QCollator made(QLocale(QLocale::English, QLocale::UnitedStates));
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

} // namespace

int CompareCollatedIgnoreCase(std::u16string_view a, std::u16string_view b)
{
    return CaseBlindCollator().compare(ToQString(a), ToQString(b));
}

std::u16string_view TypedPartOf(std::u16string_view entry)
{
    const size_t tab = entry.find(u'\t');
    return tab == std::u16string_view::npos ? entry : entry.substr(0, tab);
}

bool TAutocorrectWordList::Less(std::u16string_view a, std::u16string_view b) const
{
    const int order = CompareCollatedIgnoreCase(TypedPartOf(a), TypedPartOf(b));
    if (order != 0 || !caseSensitive_)
        return order < 0;
    // Equal typed parts fall back to the code units of the whole entry, so "Teh" comes before
    // "teh".
    return a < b;
}

void TAutocorrectWordList::Assign(std::vector<WideString> items)
{
    items_ = std::move(items);
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const WideString &a, const WideString &b) { return Less(a, b); });
}

void TAutocorrectWordList::Add(const WideString &entry)
{
    // A new entry goes after its equals, in line with the stable sort in Assign.
    auto at =
        std::upper_bound(items_.begin(), items_.end(), entry,
                         [this](const WideString &a, const WideString &b) { return Less(a, b); });
    items_.insert(at, entry);
}

void TAutocorrectWordList::Replace(int32_t index, const WideString &entry)
{
    // The new text may sort elsewhere, so the entry can end up at another index.
    Delete(index);
    Add(entry);
}

void TAutocorrectWordList::Delete(int32_t index)
{
    items_.erase(items_.begin() + index);
}

int32_t TAutocorrectWordList::IndexOfTyped(std::u16string_view typed) const
{
    // The search ignores the tie-break by case, so it lands on the first entry of the block in
    // either kind of list.
    auto at = std::lower_bound(items_.begin(), items_.end(), typed,
                               [](const WideString &entry, std::u16string_view key) {
                                   return CompareCollatedIgnoreCase(TypedPartOf(entry), key) < 0;
                               });
    if (at == items_.end() || CompareCollatedIgnoreCase(TypedPartOf(*at), typed) != 0)
        return -1;
    return static_cast<int32_t>(at - items_.begin());
}

bool TAutocorrectWordList::Contains(std::u16string_view entry) const
{
    // When nothing matches, -1 becomes 0 and the first comparison returns false; an empty list
    // skips the loop.
    for (int32_t i = std::max(IndexOfTyped(TypedPartOf(entry)), 0); i < Count(); ++i) {
        const WideString &item = items_[static_cast<size_t>(i)];
        if (CompareCollatedIgnoreCase(TypedPartOf(item), TypedPartOf(entry)) != 0)
            return false;
        if (caseSensitive_ ? item == entry : CompareCollatedIgnoreCase(item, entry) == 0)
            return true;
    }
    return false;
}
