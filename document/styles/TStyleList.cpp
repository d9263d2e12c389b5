/*
 * Keeps a document's styles in a vector where position is identity: base, next style and each
 * style's own paragraph format refer to indices. Adding, copying and deleting therefore keep these
 * numbers in step. Lookups share one backward search, and the walks over bases and derived styles
 * stop at loops. Name generation and normalising keep names distinct without regard to case.
 */
#include "document/styles/TStyleList.h"

#include "document/styles/TStyleManager.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0;
}

WideString Trimmed(const WideString &text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::vector<WideString> SplitAtCommas(const WideString &text)
{
    std::vector<WideString> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(u',', start);
        // After the last comma the count runs past the end and substr cuts it to the rest. Empty
        // text yields one empty item.
        items.push_back(Trimmed(text.substr(start, comma - start)));
        if (comma == WideString::npos)
            return items;
        start = comma + 1;
    }
}

// A level of 1 to 9 written as plain digits.
std::optional<int32_t> TocLevel(const WideString &text)
{
    // Two characters let "09" through as 9, while "10" fails the range check below.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int32_t level = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        level = level * 10 + (c - u'0');
    }
    if (level < 1 || level > 9)
        return std::nullopt;
    return level;
}

// The table-of-contents styles themselves never list entries.
bool IsTocStyle(const TStyle &style)
{
    return (style.BuiltInId >= bsToc1 && style.BuiltInId < bsToc1 + 9) ||
           style.BuiltInId == bsTocTitle;
}

} // namespace

TStyleList::~TStyleList() = default;

int32_t TStyleList::AddStyle(std::unique_ptr<TStyle> style)
{
    const int32_t index = Count();
    style->ParAttrs.Style = static_cast<int16_t>(index);
    styles_.push_back(std::move(style));
    return index;
}

void TStyleList::Assign(const TStyleList &list)
{
    // Clearing first would destroy the source when a list is assigned to itself.
    if (&list == this)
        return;
    styles_.clear();
    // Order is kept, so copied base and next indices remain valid in this list.
    for (const auto &style : list.styles_)
        AddStyle(std::make_unique<TStyle>(this, *style));
}

void TStyleList::AddDefaultNormal()
{
    TImportStylesInfo info;
    info.Source = &StyleManager().DefaultList();
    info.Queue.push_back(0);
    ImportStyles(info, {}, false);
}

void TStyleList::DeleteStyle(int32_t index)
{
    if (!IsIndex(index))
        return;
    // Must come before the erase, since it reads the deleted style's base and works in the old
    // numbering.
    RenumberAfterDeletion(index);
    styles_.erase(styles_.begin() + index);
    StoreOwnIndices();
}

void TStyleList::RenumberAfterDeletion(int32_t index)
{
    // A style based on itself would otherwise hand a dangling index to its heirs.
    const int32_t inheritedBase = styles_[index]->Base == index ? -1 : styles_[index]->Base;
    // Redirect first, then shift. Deleting 2, whose base is 4, gives a style based on 2 the base
    // 4, which then drops to 3, the new place of that base. A style 5 followed by 2 is set to
    // follow itself and ends as 4, its own new index.
    for (int32_t j = 0; j < Count(); ++j) {
        if (j == index)
            continue;
        TStyle &style = *styles_[j];
        if (style.Base == index)
            style.Base = inheritedBase;
        if (style.Base > index)
            --style.Base;
        if (style.Next == index)
            style.Next = j;
        if (style.Next > index)
            --style.Next;
    }
}

void TStyleList::StoreOwnIndices()
{
    for (int32_t i = 0; i < Count(); ++i)
        styles_[i]->ParAttrs.Style = static_cast<int16_t>(i);
}

void TStyleList::Normalize()
{
    // Sets of what earlier styles took, so that a file of thousands of styles of one name
    // is normalised in n log n, not in n cubed.
    std::set<WideString, platform::IgnoreCaseLess> earlierNames;
    std::set<THotKeyValue> earlierHotKeys;
    // Built from the whole list before the loop, so a generated name avoids those of later styles
    // too.
    UniqueNameMaker names(*this);
    for (const auto &entry : styles_) {
        TStyle &style = *entry;
        // The first style with a name keeps it; later ones get a new name and display name. Hot
        // keys below follow the same rule.
        if (style.Name.empty() || earlierNames.count(style.Name) != 0) {
            style.Name = names.Next();
            style.DisplayName = style.Name;
        }
        earlierNames.insert(style.Name);
        if (style.HotKey != 0 && !earlierHotKeys.insert(style.HotKey).second)
            style.HotKey = 0;
    }
}

TStyleList::UniqueNameMaker::UniqueNameMaker(const TStyleList &list)
{
    // Display names count as taken because FindStyle matches them as well.
    for (const auto &style : list.styles_) {
        taken_.insert(style->Name);
        taken_.insert(style->DisplayName);
    }
}

WideString TStyleList::UniqueNameMaker::Next()
{
    // Names only ever join the taken set, so a number once found taken stays taken.
    for (;; ++number_) {
        WideString candidate = u"Style " + platform::Utf8ToWide(std::to_string(number_));
        // The insert both tests and reserves the name. The number is not advanced on return; the
        // next call finds it taken and moves on.
        if (taken_.insert(candidate).second)
            return candidate;
    }
}

WideString TStyleList::MakeUniqueName() const
{
    return UniqueNameMaker(*this).Next();
}

bool TStyleList::ParseTocStyleLevels(const WideString &text, std::vector<int32_t> &levels) const
{
    levels.assign(Count(), 0);
    const std::vector<WideString> items = SplitAtCommas(text);
    // Names and levels must pair up. Empty text is a single item and fails here, with all levels
    // already 0.
    if (items.size() % 2 != 0)
        return false;
    bool anySet = false;
    // Pairs are read backwards so that the first one for a style wins: "A,2,A,3" sets 3, then 2. A
    // pair with a bad level or unknown style is skipped without failing the rest.
    for (size_t pair = items.size() / 2; pair-- > 0;) {
        const std::optional<int32_t> level = TocLevel(items[2 * pair + 1]);
        const int32_t index = level ? FindStyle(items[2 * pair]) : -1;
        if (index < 0 || IsTocStyle(*styles_[index]))
            continue;
        levels[index] = *level;
        anySet = true;
    }
    return anySet;
}

template <typename Match> int32_t TStyleList::FindLast(Match match) const
{
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (match(*styles_[i]))
            return i;
    return -1;
}

int32_t TStyleList::FindByHotKey(THotKeyValue hotKey) const
{
    if (hotKey == 0)
        return -1;
    return FindLast([&](const TStyle &s) { return s.HotKey == hotKey; });
}

int32_t TStyleList::FindBuiltIn(TBuiltInStyleId id) const
{
    return FindLast([&](const TStyle &s) { return s.BuiltInId == id; });
}

int32_t TStyleList::FindByName(const WideString &text) const
{
    return FindLast([&](const TStyle &s) { return platform::EqualIgnoreCase(s.Name, text); });
}

int32_t TStyleList::FindByDisplayName(const WideString &text) const
{
    return FindLast(
        [&](const TStyle &s) { return platform::EqualIgnoreCase(s.DisplayName, text); });
}

int32_t TStyleList::FindStyle(const WideString &text) const
{
    // A match on any style's name beats a display name match, even one on a later style.
    const int32_t index = FindByName(text);
    return index >= 0 ? index : FindByDisplayName(text);
}

int32_t TStyleList::FindByListLevel(int32_t list, int32_t level) const
{
    return FindLast([&](const TStyle &s) {
        // HasList keeps a search for list 0 or the unset value from matching styles without a
        // list.
        return s.HasList() && s.ParAttrs.List == list && s.ParAttrs.ListLevel == level;
    });
}

void TStyleList::GetBaseChain(int32_t index, std::vector<int32_t> &chain) const
{
    // Bases read from a damaged file may loop; a style never enters the chain twice.
    const size_t start = chain.size();
    for (int32_t base = IsIndex(index) ? styles_[index]->Base : -1; IsIndex(base) && base != index;
         base = styles_[base]->Base) {
        // Only entries added by this call are checked, so what the caller already had in chain
        // does not end the walk.
        if (std::find(chain.begin() + start, chain.end(), base) != chain.end())
            return;
        chain.push_back(base);
    }
}

void TStyleList::GetDerivedStyles(int32_t index, std::vector<int32_t> &derived,
                                  bool recursive) const
{
    for (int32_t i = Count() - 1; i >= 0; --i) {
        if (styles_[i]->Base != index || i == index)
            continue;
        // A loop of bases from a damaged file must not recurse forever.
        if (std::find(derived.begin(), derived.end(), i) != derived.end())
            continue;
        // The output doubles as the record of visited styles, so entries already in it are
        // skipped. In a loop of bases the starting style itself can be added.
        derived.push_back(i);
        if (recursive)
            GetDerivedStyles(i, derived, true);
    }
}

std::vector<int32_t> TStyleList::GetDerivedStyles(int32_t index, bool recursive) const
{
    std::vector<int32_t> derived;
    GetDerivedStyles(index, derived, recursive);
    return derived;
}

bool TStyleList::CanSetBase(int32_t index, int32_t newBase) const
{
    if (!IsIndex(index) || newBase == index || newBase == styles_[index]->Base)
        return false;
    // A derived style as base would close a loop. A newBase of -1 passes when the style has a
    // base, and makes it a root.
    const std::vector<int32_t> derived = GetDerivedStyles(index, true);
    return std::find(derived.begin(), derived.end(), newBase) == derived.end();
}

void TStyleList::FillDisplayNames(std::vector<TStyleDisplayName> &names) const
{
    names.clear();
    for (int32_t i = Count() - 1; i >= 0; --i)
        names.push_back({styles_[i]->DisplayName, i});
}
