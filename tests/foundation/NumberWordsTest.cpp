/*
 * Checks numbers spelled out as cardinals and ordinals in English, German, Spanish and French.
 * Each test hands a list of numbers and texts to one of two helpers, which compare every row for
 * one language. The English lists run up to INT32_MAX; in the other three, one million already
 * falls back to digits, with an ordinal mark where the ordinal is asked for. The lists pick the
 * numbers at which a language changes its spelling, so a new rule should bring its own row.
 */
#include "foundation/text/NumberWords.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Language codes as NumberToWords and OrdinalToWords take them. These four have their own words;
// the last test passes two other codes and expects English.
constexpr int32_t kGerman = 7;
constexpr int32_t kEnglish = 9;
constexpr int32_t kSpanish = 10;
constexpr int32_t kFrench = 12;

struct Case
{
    int32_t n;
    // The full expected text, with only its first letter a capital.
    const char *words;
};

// EXPECT lets the loop go on after a mismatch, so one run lists all the wrong numbers together
// with their language.
void ExpectCardinals(int32_t language, std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(NumberToWords(c.n, language), c.words) << "language " << language << ", " << c.n;
}

// Same check for ordinals; the two are apart because each spelling has its own function.
void ExpectOrdinals(int32_t language, std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(OrdinalToWords(c.n, language), c.words) << "language " << language << ", " << c.n;
}

// The number is read in groups of three digits, each followed by its scale word, and empty groups
// are left out: 1000000 is "One million" with no mention of thousands. 1002003004 splits into 1,
// 2, 3 and 4. A hyphen joins tens and units, and no "and" follows the hundreds.
TEST(NumberWords, EnglishCardinals)
{
    ExpectCardinals(kEnglish,
                    {{0, "Zero"},
                     {1, "One"},
                     {13, "Thirteen"},
                     {19, "Nineteen"},
                     {20, "Twenty"},
                     {21, "Twenty-one"},
                     {40, "Forty"},
                     {44, "Forty-four"},
                     {99, "Ninety-nine"},
                     {100, "One hundred"},
                     {101, "One hundred one"},
                     {121, "One hundred twenty-one"},
                     {200, "Two hundred"},
                     {1000, "One thousand"},
                     {1001, "One thousand one"},
                     {40040, "Forty thousand forty"},
                     {1000000, "One million"},
                     {1000000000, "One billion"},
                     {1002003004, "One billion two million three thousand four"},
                     {INT32_MAX, "Two billion one hundred forty-seven million four hundred "
                                 "eighty-three thousand six hundred forty-seven"}});
}

// Only the last word takes the ordinal form: 42 keeps "Forty" and turns "two" into "second".
// Irregular words (first, fifth, eighth, ninth, twelfth) and the change from -y to -ieth have
// rows, as does 112, where the irregular word comes after a hundred.
TEST(NumberWords, EnglishOrdinals)
{
    ExpectOrdinals(kEnglish, {{0, "Zeroth"},
                              {1, "First"},
                              {2, "Second"},
                              {3, "Third"},
                              {4, "Fourth"},
                              {5, "Fifth"},
                              {8, "Eighth"},
                              {9, "Ninth"},
                              {11, "Eleventh"},
                              {12, "Twelfth"},
                              {20, "Twentieth"},
                              {21, "Twenty-first"},
                              {40, "Fortieth"},
                              {42, "Forty-second"},
                              {90, "Ninetieth"},
                              {100, "One hundredth"},
                              {112, "One hundred twelfth"},
                              {1000000, "One millionth"},
                              {INT32_MAX, "Two billion one hundred forty-seven million four "
                                          "hundred eighty-three thousand six hundred "
                                          "forty-seventh"}});
}

// Units come before tens, and everything below a million is one word. "Eins" keeps its s only at
// the very end: 101101 is hundert + ein + tausend + einhundert + eins. A leading hundred stands
// without "ein", as in 100 and 100000, but after the thousands it is "einhundert", as in 1100. The
// thousand always has its "ein".
TEST(NumberWords, GermanCardinals)
{
    ExpectCardinals(kGerman, {{0, "Null"},
                              {1, "Eins"},
                              {7, "Sieben"},
                              {12, "Zw\u00f6lf"},
                              {17, "Siebzehn"},
                              {20, "Zwanzig"},
                              {21, "Einundzwanzig"},
                              {30, "Drei\u00dfig"},
                              {55, "F\u00fcnfundf\u00fcnfzig"},
                              {100, "Hundert"},
                              {101, "Hunderteins"},
                              {121, "Hunderteinundzwanzig"},
                              {200, "Zweihundert"},
                              {1000, "Eintausend"},
                              {1001, "Eintausendeins"},
                              {1100, "Eintausendeinhundert"},
                              {2017, "Zweitausendsiebzehn"},
                              {21000, "Einundzwanzigtausend"},
                              {99999, "Neunundneunzigtausendneunhundertneunundneunzig"},
                              {100000, "Hunderttausend"},
                              {101101, "Hunderteintausendeinhunderteins"},
                              {999999, "Neunhundertneunundneunzigtausendneunhundertneunundneunzig"},
                              {1000000, "1000000"},
                              {INT32_MAX, "2147483647"}});
}

// The last two digits decide the ending: 1 to 19 take -te, while 20 and above, or 00 after a
// hundred or thousand, take -ste. So 17 is "Siebzehnte" but 100 "Hundertste". The irregular erste,
// dritte and achte also have to appear at the end of longer numbers, as in 101 and 103. Zero takes
// -te.
TEST(NumberWords, GermanOrdinals)
{
    ExpectOrdinals(kGerman,
                   {{0, "Nullte"},
                    {1, "Erste"},
                    {2, "Zweite"},
                    {3, "Dritte"},
                    {8, "Achte"},
                    {17, "Siebzehnte"},
                    {20, "Zwanzigste"},
                    {21, "Einundzwanzigste"},
                    {100, "Hundertste"},
                    {101, "Hunderterste"},
                    {103, "Hundertdritte"},
                    {1000, "Eintausendste"},
                    {1100, "Eintausendeinhundertste"},
                    {999999, "Neunhundertneunundneunzigtausendneunhundertneunundneunzigste"},
                    {1000000, "1000000."}});
}

// "Uno" loses its o before "mil", which gives "Veintiún mil" with an accent but "Treinta y un mil"
// without. "Cien" stands alone or right before "mil" and becomes "Ciento" when a smaller number
// follows, so 100000 and 101000 differ. One thousand is "Mil" without a "un". Tens and units join
// with "y" from 31 on; the twenties are one word.
TEST(NumberWords, SpanishCardinalsAreAlsoItsOrdinals)
{
    const std::initializer_list<Case> cases = {
        {0, "Cero"},
        {1, "Uno"},
        {16, "Diecis\u00e9is"},
        {21, "Veintiuno"},
        {29, "Veintinueve"},
        {30, "Treinta"},
        {31, "Treinta y uno"},
        {100, "Cien"},
        {101, "Ciento uno"},
        {200, "Doscientos"},
        {500, "Quinientos"},
        {700, "Setecientos"},
        {900, "Novecientos"},
        {999, "Novecientos noventa y nueve"},
        {1000, "Mil"},
        {1001, "Mil uno"},
        {1100, "Mil cien"},
        {2000, "Dos mil"},
        {21000, "Veinti\u00fan mil"},
        {31500, "Treinta y un mil quinientos"},
        {100000, "Cien mil"},
        {101000, "Ciento un mil"},
        {999999, "Novecientos noventa y nueve mil novecientos noventa y nueve"}};
    // Both calls read the same list, which ties the ordinals to the cardinals: a change to one
    // alone fails here.
    ExpectCardinals(kSpanish, cases);
    ExpectOrdinals(kSpanish, cases);
    // From one million on the two part again, as the ordinal adds its sign to the digits.
    EXPECT_EQ(NumberToWords(1000000, kSpanish), "1000000");
    EXPECT_EQ(OrdinalToWords(1000000, kSpanish), "1000000\u00ba");
}

// Seventy and ninety build on sixty and eighty: 77 is 60 + 17 and 91 is 80 + 11. "Et" comes before
// the one or eleven in 21, 61 and 71, but not in 81 or 91. The plural s of "vingts" and "cents"
// stays only at the end of the number: it goes in 201, and also before "mille", as in 80000 and
// 200000. "Mille" takes neither an s nor a leading "un".
TEST(NumberWords, FrenchCardinals)
{
    ExpectCardinals(kFrench, {{0, "Z\u00e9ro"},
                              {1, "Un"},
                              {17, "Dix-sept"},
                              {21, "Vingt et un"},
                              {22, "Vingt-deux"},
                              {60, "Soixante"},
                              {61, "Soixante et un"},
                              {70, "Soixante-dix"},
                              {71, "Soixante et onze"},
                              {77, "Soixante-dix-sept"},
                              {80, "Quatre-vingts"},
                              {81, "Quatre-vingt-un"},
                              {91, "Quatre-vingt-onze"},
                              {100, "Cent"},
                              {101, "Cent un"},
                              {200, "Deux cents"},
                              {201, "Deux cent un"},
                              {280, "Deux cent quatre-vingts"},
                              {1000, "Mille"},
                              {1001, "Mille un"},
                              {1200, "Mille deux cents"},
                              {2001, "Deux mille un"},
                              {21000, "Vingt et un mille"},
                              {80000, "Quatre-vingt mille"},
                              {200000, "Deux cent mille"},
                              {999999, "Neuf cent quatre-vingt-dix-neuf mille neuf cent "
                                       "quatre-vingt-dix-neuf"},
                              {1000000, "1000000"}});
}

// The ending -ième is added to the last word after changing its stem: "quatre" drops its e, "cinq"
// gains a u, "neuf" turns f into v, and "vingts" and "cents" lose their s. "Premier" is for 1
// alone, since 21 ends in "unième". Zero stays as the cardinal.
TEST(NumberWords, FrenchOrdinals)
{
    ExpectOrdinals(kFrench, {{0, "Z\u00e9ro"},
                             {1, "Premier"},
                             {2, "Deuxi\u00e8me"},
                             {4, "Quatri\u00e8me"},
                             {5, "Cinqui\u00e8me"},
                             {9, "Neuvi\u00e8me"},
                             {21, "Vingt et uni\u00e8me"},
                             {80, "Quatre-vingti\u00e8me"},
                             {100, "Centi\u00e8me"},
                             {200, "Deux centi\u00e8me"},
                             {1000, "Milli\u00e8me"},
                             {1000000, "1000000e"}});
}

TEST(NumberWords, OtherLanguagesAndNegativeNumbers)
{
    EXPECT_EQ(NumberToWords(40, 0), "Forty");
    // Code 16 has its own suffix in OrdinalSuffixText, but no words here, so it is spelled in
    // English.
    EXPECT_EQ(OrdinalToWords(21, 16), "Twenty-first");
    // Negative numbers give an empty text in each of the four languages, not digits as numbers too
    // large do. INT32_MIN is included because negating it would overflow.
    for (int32_t language : {kGerman, kEnglish, kSpanish, kFrench}) {
        EXPECT_EQ(NumberToWords(-1, language), "") << language;
        EXPECT_EQ(OrdinalToWords(INT32_MIN, language), "") << language;
    }
}

} // namespace
