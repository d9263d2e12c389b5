// The ordinal match of the language options: which suffix of a word like 21st or XXe is
// an ordinal ending to superscript.
#include "foundation/text/NumberFormatting.h"
#include "platform/StringCompare.h"
#include "proofing/autocorrect/TAutocorrectLangOptions.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kMaxRomanOrdinal = 30;

bool IsRomanCapital(char16_t ch)
{
    return std::u16string_view(u"CDILMVX").find(ch) != std::u16string_view::npos;
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// std::stoi throws on an empty or overflowing string. FindCorrection calls this just for Roman
// splits, whose digits come from an int32_t, so a long typed run of digits does not reach it.
int32_t NumberValue(const WideString &digits)
{
    return std::stoi(std::string(digits.begin(), digits.end()));
}

} // namespace

std::optional<TOrdinalSplit> SplitOrdinalWord(std::u16string_view word, bool romanAllowed)
{
    TOrdinalSplit split;
    size_t length = 0;
    // A word starting with a Roman capital does not fall back to the digit branch. The Roman value
    // is turned into decimal digits, so XXe gives Number "20" and Suffix "e" and compares like
    // 20e.
    if (romanAllowed && !word.empty() && IsRomanCapital(word[0])) {
        while (length < word.size() && IsRomanCapital(word[length]))
            ++length;
        const std::string roman(word.begin(), word.begin() + static_cast<ptrdiff_t>(length));
        const int32_t value = RomanToInt(roman, 0);
        if (value <= 0)
            return std::nullopt;
        const std::string digits = std::to_string(value);
        split.Number.assign(digits.begin(), digits.end());
        split.Roman = true;
    } else {
        while (length < word.size() && IsDigit(word[length]))
            ++length;
        split.Number = WideString(word.substr(0, length));
    }
    split.Suffix = WideString(word.substr(length));
    if (split.Number.empty() || split.Suffix.empty())
        return std::nullopt;
    return split;
}

void TAutocorrectLangOptions::SetOrdinals(std::vector<WideString> ordinals)
{
    Ordinals = std::move(ordinals);
    ordinalsSorted_ = false;
}

void TAutocorrectLangOptions::SortOrdinals()
{
    // Longer numbers come first because FindCorrection stops at the first shorter one after a
    // match. Entries that do not split count as length 0 and sink to the end.
    auto numberLength = [](const WideString &entry) {
        const auto split = SplitOrdinalWord(entry, true);
        return split ? split->Number.size() : 0;
    };
    std::stable_sort(Ordinals.begin(), Ordinals.end(),
                     [&](const WideString &a, const WideString &b) {
                         const size_t la = numberLength(a), lb = numberLength(b);
                         if (la != lb)
                             return la > lb;
                         return platform::CompareIgnoreCase(a, b) < 0;
                     });
    ordinalsSorted_ = true;
}

int32_t TAutocorrectLangOptions::FindCorrection(std::u16string_view word)
{
    if (Ordinals.empty())
        return 0;
    if (!ordinalsSorted_)
        SortOrdinals();
    const bool romanAllowed = Language == kPrimaryEnglish || Language == kPrimaryFrench;
    const auto split = SplitOrdinalWord(word, romanAllowed);
    if (!split)
        return 0;
    // Keeps ordinary capitalised words out: "Mix" splits into M, 1000, and "ix", and is refused as
    // above 30. XXXe, 30, still passes.
    if (split->Roman &&
        (!IsAllLower(split->Suffix) || NumberValue(split->Number) > kMaxRomanOrdinal))
        return 0;
    size_t best = 0;
    for (const WideString &entry : Ordinals) {
        const auto ordinal = SplitOrdinalWord(entry, true);
        if (!ordinal)
            continue;
        const WideString &number = ordinal->Number;
        // The entry's number must end the word's number, so 1st serves 21st as well.
        if (number.size() > split->Number.size() || !split->Number.ends_with(number))
            continue;
        // The longest fitting number decides. With 11th and 1st in the list, 11st meets 11th
        // first, the suffix differs and best becomes 2; 1st is then shorter, so the loop ends and
        // the result is 0.
        if (number.size() < best)
            break;
        const bool sameSuffix = IsFrench()
                                    ? ordinal->Suffix == split->Suffix
                                    : platform::EqualIgnoreCase(ordinal->Suffix, split->Suffix);
        if (sameSuffix && !IsException(word))
            return static_cast<int32_t>(split->Suffix.size());
        best = number.size();
    }
    return 0;
}
