/*
 * Edits a private copy of the user's hyphenated forms and hands it back only through Apply. The
 * typed pattern is kept raw and normalized again wherever it is compared or stored. The selected
 * row follows the pattern: SetPattern looks it up, and adding, deleting and loading each set it
 * anew. The rows stay sorted by their words without hyphens, which the insertion relies on.
 */
#include "proofing/hyphenation/CustomizeHyphenationModel.h"

#include "platform/StringCompare.h"

#include <algorithm>

namespace {

constexpr char16_t kHyphen = u'-';
constexpr char16_t kSoftHyphen = 0x00AD;

bool FormLess(const WideString &a, const WideString &b)
{
    return platform::CompareIgnoreCase(HyphenFreeWord(a), HyphenFreeWord(b)) < 0;
}

} // namespace

WideString NormalizeHyphPattern(std::u16string_view text)
{
    WideString out;
    for (char16_t c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if (c == kSoftHyphen)
            c = kHyphen;
        // Soft hyphens have already become "-" here, so a mixed pair collapses like a double one.
        // Testing for empty output drops leading hyphens.
        if (c == kHyphen && (out.empty() || out.back() == kHyphen))
            continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == kHyphen)
        out.pop_back();
    return out;
}

CustomizeHyphenationModel::CustomizeHyphenationModel(const TLangHyphData &data)
    : forms_(data.UserForms())
{
    Sort();
}

void CustomizeHyphenationModel::Sort()
{
    // A stable sort leaves forms of the same word in the order they came in.
    std::stable_sort(forms_.begin(), forms_.end(), FormLess);
}

int32_t CustomizeHyphenationModel::RowOf(std::u16string_view word) const
{
    for (size_t i = 0; i < forms_.size(); ++i)
        if (platform::EqualIgnoreCase(HyphenFreeWord(forms_[i]), word))
            return int32_t(i);
    return -1;
}

void CustomizeHyphenationModel::SetPattern(const WideString &text)
{
    pattern_ = text;
    const WideString form = NormalizeHyphPattern(pattern_);
    selected_ = form.empty() ? -1 : RowOf(HyphenFreeWord(form));
}

bool CustomizeHyphenationModel::AddEnabled() const
{
    const WideString form = NormalizeHyphPattern(pattern_);
    // The comparison is exact, unlike the row lookup: with "com-bine" in the list, "comb-ine" or
    // "Com-bine" can still be put in.
    return !form.empty() && std::find(forms_.begin(), forms_.end(), form) == forms_.end();
}

bool CustomizeHyphenationModel::Replaces() const
{
    return selected_ >= 0 &&
           platform::EqualIgnoreCase(HyphenFreeWord(forms_[size_t(selected_)]),
                                     HyphenFreeWord(NormalizeHyphPattern(pattern_)));
}

void CustomizeHyphenationModel::AddOrReplace()
{
    if (!AddEnabled())
        return;
    const WideString form = NormalizeHyphPattern(pattern_);
    if (Replaces()) {
        // The word is the same apart from case, so the row keeps its sorted place.
        forms_[size_t(selected_)] = form;
        return;
    }
    const auto row =
        std::upper_bound(forms_.begin(), forms_.end(), form, FormLess) - forms_.begin();
    forms_.insert(forms_.begin() + row, form);
    selected_ = int32_t(row);
}

void CustomizeHyphenationModel::Delete()
{
    if (selected_ < 0)
        return;
    forms_.erase(forms_.begin() + selected_);
    // Deleting row 2 of 0..2 leaves two rows and selects min(2, 1) = 1; deleting the last
    // remaining row gives -1, which also empties the pattern.
    selected_ = std::min(selected_, int32_t(forms_.size()) - 1);
    pattern_ = selected_ >= 0 ? forms_[size_t(selected_)] : WideString();
}

void CustomizeHyphenationModel::Load(const std::vector<WideString> &lines)
{
    forms_.clear();
    for (const WideString &line : lines)
        if (WideString form = NormalizeHyphPattern(line); !form.empty())
            forms_.push_back(std::move(form));
    Sort();
    pattern_.clear();
    selected_ = -1;
}
