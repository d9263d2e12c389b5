/*
 * Reads a typed list number by stripping its punctuation and trying the number formats that fit
 * what is left. Digits lead to the decimal formats; other text is tried as a Roman numeral and as
 * a repeated letter, and both may apply. The helpers append to one candidate list, and an empty
 * list at the end means the text is no number.
 */
#include "document/TypedListNumber.h"

#include "foundation/text/NumberFormatting.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kMaxDecimalDigits = 9; // stays within 32 bits
constexpr int32_t kLettersInAlphabet = 26;

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// "5" is plain decimal, "01" is leading-zero only, and "12" could be either, so it yields both.
// The caller has already limited the digits, which keeps the sum from overflowing.
void AddDecimal(std::u16string_view number, std::vector<TTypedNumberCandidate> &out)
{
    int32_t value = 0;
    for (char16_t c : number)
        value = value * 10 + (c - u'0');
    if (number.size() == 2 && number[0] == u'0') {
        out.push_back({nfDecimalLeadingZero, value});
        return;
    }
    out.push_back({nfDecimal, value});
    if (number.size() > 1)
        out.push_back({nfDecimalLeadingZero, value});
}

void AddRoman(std::u16string_view number, std::vector<TTypedNumberCandidate> &out)
{
    std::string upper;
    bool lower = true;
    for (char16_t c : number) {
        if (!IsAsciiLetter(c))
            return;
        // One capital makes the whole numeral upper case, so "Iv" counts as upper Roman.
        lower = lower && c >= u'a';
        upper.push_back(static_cast<char>(c >= u'a' ? c - (u'a' - u'A') : c));
    }
    const int32_t value = RomanToInt(upper, 0);
    if (value > 0)
        out.push_back({lower ? nfLowerRoman : nfUpperRoman, value});
}

// Repeating a letter adds 26 each time: "c" is 3 and "cc" is 29. Different letters, as in "ab",
// give no candidate.
void AddLetters(std::u16string_view number, std::vector<TTypedNumberCandidate> &out)
{
    const char16_t first = number[0];
    if (!IsAsciiLetter(first) ||
        !std::all_of(number.begin(), number.end(), [&](char16_t c) { return c == first; }))
        return;
    const bool lower = first >= u'a';
    const int32_t position = first - (lower ? u'a' : u'A') + 1;
    const auto repeats = static_cast<int32_t>(number.size()) - 1;
    // Checked before multiplying, so a very long run of letters cannot overflow the value.
    if (repeats > (INT32_MAX - position) / kLettersInAlphabet)
        return;
    out.push_back({lower ? nfLowerLetter : nfUpperLetter, position + kLettersInAlphabet * repeats});
}

} // namespace

bool RecognizeTypedListNumber(std::u16string_view text, std::u16string *rest,
                              std::vector<TTypedNumberCandidate> &candidates)
{
    candidates.clear();
    if (text.size() < 2 || (text.back() != u')' && text.back() != u'.'))
        return false;
    const bool opened = text.front() == u'(';
    // An opening parenthesis needs its closing partner, so "(1." is refused.
    if (opened && text.back() != u')')
        return false;
    const std::u16string_view number = text.substr(opened ? 1 : 0, text.size() - (opened ? 2 : 1));
    if (number.empty())
        return false;
    if (std::all_of(number.begin(), number.end(), IsAsciiDigit)) {
        if (number.size() > kMaxDecimalDigits)
            return false;
        AddDecimal(number, candidates);
    } else {
        // Roman goes in first, so "i)" offers Roman 1 ahead of letter 9.
        AddRoman(number, candidates);
        AddLetters(number, candidates);
    }
    if (candidates.empty())
        return false;
    // Written on success only; "1." leaves ".".
    if (rest)
        *rest = std::u16string(opened ? u"(" : u"") + text.back();
    return true;
}
