/*
 * Spells whole numbers in English, as cardinals and ordinals. The number is cut into groups of
 * three digits, each spelled by the same helper and followed by its scale word; the ordinal is
 * then made from the finished cardinal by changing its last word. Numbers must not be negative,
 * since the digits index the word tables directly.
 */
#include "foundation/text/NumberWordsLanguages.h"

#include <string_view>

namespace numberwords {

namespace {

const char *const kOnes[20] = {"zero",    "one",     "two",       "three",    "four",
                               "five",    "six",     "seven",     "eight",    "nine",
                               "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                               "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char *const kTens[10] = {"",      "",      "twenty",  "thirty", "forty",
                               "fifty", "sixty", "seventy", "eighty", "ninety"};

struct OrdinalPair
{
    std::string_view cardinal;
    std::string_view ordinal;
};
// Every other last word takes "th".
const OrdinalPair kOrdinals[] = {
    {"one", "first"},          {"two", "second"},       {"three", "third"},
    {"five", "fifth"},         {"eight", "eighth"},     {"nine", "ninth"},
    {"twelve", "twelfth"},     {"twenty", "twentieth"}, {"thirty", "thirtieth"},
    {"forty", "fortieth"},     {"fifty", "fiftieth"},   {"sixty", "sixtieth"},
    {"seventy", "seventieth"}, {"eighty", "eightieth"}, {"ninety", "ninetieth"}};

// 1 to 99.
AnsiString BelowHundred(int32_t n)
{
    // 0 would give "zero" here, so Group leaves out a zero rest: 100 is "one hundred".
    if (n < 20)
        return kOnes[n];
    AnsiString out = kTens[n / 10];
    if (n % 10 != 0)
        out.append("-").append(kOnes[n % 10]);
    return out;
}

// 1 to 999, without "and": 121 "one hundred twenty-one".
AnsiString Group(int32_t n)
{
    const AnsiString hundreds = n >= 100 ? AnsiString(kOnes[n / 100]) + " hundred" : "";
    return JoinWords(hundreds, n % 100 == 0 ? "" : BelowHundred(n % 100));
}

} // namespace

AnsiString EnglishCardinal(int32_t n)
{
    // The loop below skips zero groups and would return an empty text for 0.
    if (n == 0)
        return kOnes[0];
    struct Scale
    {
        int32_t unit;
        const char *name;
    };
    static const Scale kScales[] = {
        {1000000000, " billion"}, {1000000, " million"}, {1000, " thousand"}, {1, ""}};
    AnsiString out;
    for (const Scale &scale : kScales) {
        // For 1000021 the groups are 0, 1, 0 and 21, giving "one million twenty-one".
        const int32_t group = n / scale.unit % 1000;
        if (group != 0)
            out = JoinWords(out, Group(group) + scale.name);
    }
    return out;
}

AnsiString EnglishOrdinal(int32_t n)
{
    AnsiString words = EnglishCardinal(n);
    const size_t lastWord = words.find_last_of(" -") + 1; // 0 when there is a single word
    // 45 ends in "five", so "forty-five" becomes "forty-fifth"; "hundred" has no pair, so 100
    // gives "one hundredth".
    for (const OrdinalPair &pair : kOrdinals) {
        if (std::string_view(words).substr(lastWord) == pair.cardinal)
            return words.replace(lastWord, AnsiString::npos, pair.ordinal);
    }
    return words + "th";
}

} // namespace numberwords
