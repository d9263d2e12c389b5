/*
 * Builds German cardinal and ordinal words for 0 to 999999. A cardinal is put together from a
 * group for the thousands and a group for the rest, both made of hundreds and a part below one
 * hundred. An ordinal is the finished cardinal with its ending changed.
 */
#include "foundation/text/NumberWordsLanguages.h"

#include <string_view>

namespace numberwords {

namespace {

const char *const kOnes[20] = {"null",          "eins",     "zwei",       "drei",     "vier",
                               "f\u00fcnf",     "sechs",    "sieben",     "acht",     "neun",
                               "zehn",          "elf",      "zw\u00f6lf", "dreizehn", "vierzehn",
                               "f\u00fcnfzehn", "sechzehn", "siebzehn",   "achtzehn", "neunzehn"};
// Entries 0 and 1 stay empty because numbers below 20 come from kOnes.
const char *const kTens[10] = {
    "",        "",        "zwanzig", "drei\u00dfig", "vierzig", "f\u00fcnfzig",
    "sechzig", "siebzig", "achtzig", "neunzig"};

struct OrdinalEnding
{
    std::string_view cardinal;
    std::string_view ordinal;
};
// The first ending the words have is replaced; any other ending takes "te" (nullte).
const OrdinalEnding kOrdinalEndings[] = {{"eins", "erste"},         {"drei", "dritte"},
                                         {"acht", "achte"},         {"ig", "igste"},
                                         {"hundert", "hundertste"}, {"tausend", "tausendste"}};

// "eins" loses its "s" when a further part is joined on (einundzwanzig, eintausend).
AnsiString Joined(AnsiString words)
{
    ReplaceEnding(words, "eins", "ein");
    return words;
}

AnsiString BelowHundred(int32_t n)
{
    if (n < 20)
        return kOnes[n];
    if (n % 10 == 0)
        return kTens[n / 10];
    // Units come before tens: 21 gives ein + und + zwanzig.
    return Joined(kOnes[n % 10]) + "und" + kTens[n / 10];
}

// 1 to 999; a single hundred is "hundert" alone unless thousands stand before it.
AnsiString Group(int32_t n, bool afterThousands)
{
    AnsiString out;
    const int32_t hundreds = n / 100;
    if (hundreds > 1 || (hundreds == 1 && afterThousands))
        out = Joined(kOnes[hundreds]);
    if (hundreds > 0)
        out += "hundert";
    // A zero rest has to be skipped, since BelowHundred(0) would add "null".
    if (n % 100 != 0)
        out += BelowHundred(n % 100);
    return out;
}

} // namespace

AnsiString GermanCardinal(int32_t n)
{
    if (n == 0)
        return kOnes[0];
    AnsiString out;
    // For 101000 the group is hunderteins, shortened to hundertein before tausend is added. For
    // 1100 the rest becomes einhundert, not hundert.
    if (n >= 1000)
        out = Joined(Group(n / 1000, false)) + "tausend";
    if (n % 1000 != 0)
        out += Group(n % 1000, n >= 1000);
    return out;
}

AnsiString GermanOrdinal(int32_t n)
{
    AnsiString words = GermanCardinal(n);
    for (const OrdinalEnding &ending : kOrdinalEndings) {
        // 20 ends in "ig" and becomes zwanzigste; 7 matches no row and ends up as siebente.
        if (ReplaceEnding(words, ending.cardinal, ending.ordinal))
            return words;
    }
    return words + "te";
}

} // namespace numberwords
