/*
 * Turns integers into list labels and short texts, and reads Roman numerals back. Roman output is
 * built one decimal digit at a time from the same helper with different letters. Ordinals pair the
 * signed digits with a suffix that a language switch picks, either as a fixed text or through a
 * rule for that language.
 */
#include "foundation/text/NumberFormatting.h"

#include <limits>

namespace {

// One decimal digit of a Roman numeral: the nine, five, four and one forms.
void AppendRomanDigit(AnsiString &out, int digit, const char *one, const char *five,
                      const char *ten)
{
    // The letters passed in set the decimal place: 1994 is M, then 9 as CM, 9 as XC and 4 as IV. A
    // digit 0 reaches the last branch and appends nothing.
    if (digit == 9) {
        out.append(one).append(ten);
    } else if (digit >= 5) {
        out.append(five).append(static_cast<size_t>(digit - 5), *one);
    } else if (digit == 4) {
        out.append(one).append(five);
    } else {
        out.append(static_cast<size_t>(digit), *one);
    }
}

int RomanValue(char c)
{
    switch (c) {
    case 'I':
        return 1;
    case 'V':
        return 5;
    case 'X':
        return 10;
    case 'L':
        return 50;
    case 'C':
        return 100;
    case 'D':
        return 500;
    case 'M':
        return 1000;
    default:
        // 0 marks a character that is no numeral, which the reader relies on to reject the text.
        return 0;
    }
}

const char *CatalanSuffix(int64_t n)
{
    // Tests the whole number rather than its last digits, so 21 takes the default and not the
    // suffix of 1.
    switch (n) {
    case 1:
        return ".";
    case 2:
        return "n";
    case 3:
        return "r";
    case 4:
        return "t";
    case 14:
        return "\u00e8h";
    default:
        return "\u00e8";
    }
}

const char *DanishSuffix(int64_t n)
{
    switch (n % 100) {
    case 0:
        return "ende";
    case 1:
        return "ste";
    case 2:
        return "nden";
    case 3:
        return "dje";
    case 4:
        return "rde";
    case 5:
    case 6:
    case 11:
    case 12:
    case 30:
        return "te";
    default:
        return "nde";
    }
}

const char *SwedishSuffix(int64_t n)
{
    const int64_t lastTwo = n % 100;
    const bool firstOrSecond = n % 10 == 1 || n % 10 == 2;
    // 21 and 102 take ":a", but 11, 12 and 111 take ":e".
    return firstOrSecond && lastTwo != 11 && lastTwo != 12 ? ":a" : ":e";
}

const char *EnglishSuffix(int64_t n)
{
    const int64_t lastTwo = n % 100;
    // 11 to 13 must be caught before the last digit is looked at: 111 gives "th", while 121 gives
    // "st".
    if (lastTwo >= 11 && lastTwo <= 13)
        return "th";
    switch (n % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

// The suffix follows the magnitude, so a negative number reads like its absolute value.
const char *OrdinalSuffix(int64_t n, int32_t primaryLanguage)
{
    switch (primaryLanguage) {
    case 3:
        return CatalanSuffix(n);
    case 5:  // Czech
    case 7:  // German
    case 11: // Finnish
    case 20: // Norwegian
        return ".";
    case 6:
        return DanishSuffix(n);
    case 10: // Spanish
    case 16: // Italian
    case 22: // Portuguese
        return "\u00ba";
    case 12:
        // Only 1 itself takes "er"; 21 takes "e".
        return n == 1 ? "er" : "e";
    case 19:
        return "e";
    case 29:
        return SwedishSuffix(n);
    default:
        return EnglishSuffix(n);
    }
}

} // namespace

AnsiString NumberToLetters(int32_t n)
{
    if (n <= 0)
        return {};
    // The letter repeats once more for each full round of 26: for 28 the count is 27 / 26 + 1 = 2
    // and the letter is 27 % 26 = 1, giving "BB".
    const auto count = static_cast<size_t>((n - 1) / 26 + 1);
    return AnsiString(count, static_cast<char>('A' + (n - 1) % 26));
}

AnsiString IntToRoman(int32_t n)
{
    if (n <= 0)
        return {};
    AnsiString out(static_cast<size_t>(n / 1000), 'M');
    AppendRomanDigit(out, n / 100 % 10, "C", "D", "M");
    AppendRomanDigit(out, n / 10 % 10, "X", "L", "C");
    AppendRomanDigit(out, n % 10, "I", "V", "X");
    return out;
}

int32_t RomanToInt(std::string_view text, int32_t defaultValue)
{
    int64_t total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int value = RomanValue(text[i]);
        if (value == 0)
            return defaultValue;
        // An invalid next character counts as 0 here, so it never forms a pair and is rejected on
        // the following pass.
        const int next = i + 1 < text.size() ? RomanValue(text[i + 1]) : 0;
        // A smaller value before a larger one is taken as a pair and both characters are consumed:
        // XC adds 90. The order of the letters is not checked otherwise, so IC reads as 99.
        if (next > value) {
            total += next - value;
            ++i;
        } else {
            total += value;
        }
        if (total > std::numeric_limits<int32_t>::max())
            return defaultValue;
    }
    return static_cast<int32_t>(total);
}

AnsiString OrdinalSuffixText(int32_t n, int32_t primaryLanguage)
{
    // Widened before negating, because the magnitude of the lowest 32-bit number does not fit in
    // 32 bits.
    const int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : n;
    return std::to_string(n) + OrdinalSuffix(magnitude, primaryLanguage);
}

AnsiString FormatIntSpaced(int64_t n)
{
    const AnsiString digits = std::to_string(n);
    const size_t first = n < 0 ? 1 : 0;
    AnsiString out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        // Counts the digits still to come: in "1234567" a space goes in where 6 and 3 remain. The
        // test against first keeps "123456" from starting with a space.
        if (i > first && (digits.size() - i) % 3 == 0)
            out.push_back(' ');
        out.push_back(digits[i]);
    }
    return out;
}
