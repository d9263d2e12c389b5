/*
 * Spells whole numbers in French, as cardinals and ordinals. The part above the thousands and the
 * part below go through the same helper, which is told whether "mille" follows, and the ordinal
 * reshapes the end of the finished cardinal. There is no word above "mille", so numbers must lie
 * in 0 to 999999.
 */
#include "foundation/text/NumberWordsLanguages.h"

namespace numberwords {

namespace {

const char *const kOnes[20] = {"z\u00e9ro", "un",    "deux",     "trois",    "quatre",
                               "cinq",      "six",   "sept",     "huit",     "neuf",
                               "dix",       "onze",  "douze",    "treize",   "quatorze",
                               "quinze",    "seize", "dix-sept", "dix-huit", "dix-neuf"};
const char *const kTens[6] = {"", "", "vingt", "trente", "quarante", "cinquante"};

// Whether a final "cent" or "vingt" takes its plural "s": it does unless "mille" follows
// (deux cents, deux cent mille; quatre-vingts, quatre-vingt mille).
enum class Plural
{
    Allowed,
    BeforeMille
};

AnsiString BelowHundred(int32_t n, Plural plural)
{
    if (n < 20)
        return kOnes[n];
    const int32_t unit = n % 10;
    if (n < 60) {
        AnsiString tens = kTens[n / 10];
        if (unit == 0)
            return tens;
        return tens + (unit == 1 ? " et " : "-") + kOnes[unit];
    }
    if (n < 80) {
        // Counts on from 60 up to 79, so 71 uses 11, "soixante et onze", and 75 uses 15,
        // "soixante-quinze".
        const int32_t above = n - 60;
        if (above == 0)
            return "soixante";
        return AnsiString("soixante") + (above == 1 || above == 11 ? " et " : "-") + kOnes[above];
    }
    if (n == 80)
        return plural == Plural::Allowed ? "quatre-vingts" : "quatre-vingt";
    // No "et" from 81 on: 81 is "quatre-vingt-un", 95 "quatre-vingt-quinze".
    return AnsiString("quatre-vingt-") + kOnes[n - 80];
}

// 0 (empty) to 999.
AnsiString Group(int32_t n, Plural plural)
{
    const int32_t hundreds = n / 100;
    const int32_t rest = n % 100;
    AnsiString out;
    if (hundreds == 1)
        out = "cent";
    else if (hundreds > 1)
        out = AnsiString(kOnes[hundreds]) + " cent" +
              (rest == 0 && plural == Plural::Allowed ? "s" : "");
    return JoinWords(out, rest == 0 ? "" : BelowHundred(rest, plural));
}

} // namespace

AnsiString FrenchCardinal(int32_t n)
{
    if (n == 0)
        return kOnes[0];
    AnsiString thousands;
    // 1000 to 1999 take "mille" without "un": 1200 is "mille deux cents".
    if (n >= 2000)
        thousands = Group(n / 1000, Plural::BeforeMille) + " mille";
    else if (n >= 1000)
        thousands = "mille";
    return JoinWords(thousands, Group(n % 1000, Plural::Allowed));
}

AnsiString FrenchOrdinal(int32_t n)
{
    if (n == 0)
        return kOnes[0];
    // Just for 1 itself; 21 goes on below and becomes "vingt et unième".
    if (n == 1)
        return "premier";
    AnsiString words = FrenchCardinal(n);
    // The plural "s" of cents and vingts does not stay before the ending: deux centième.
    if (words.ends_with("cents") || words.ends_with("vingts"))
        words.pop_back();
    // So quatre gives "quatrième", neuf "neuvième" and cinq "cinquième"; 80, its "s" already
    // removed, gives "quatre-vingtième".
    if (words.back() == 'e')
        words.pop_back();
    else if (words.back() == 'f')
        words.back() = 'v';
    else if (words.back() == 'q')
        words += 'u';
    return words + "i\u00e8me";
}

} // namespace numberwords
