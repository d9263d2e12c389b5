/*
 * Spells a whole number in Spanish by splitting it into thousands and a rest, each spelled by
 * Group and then joined. The thousands go through BeforeThousand first: 21031 becomes "veintiuno",
 * then "veintiún mil", and with the rest "veintiún mil treinta y uno".
 */
#include "foundation/text/NumberWordsLanguages.h"

namespace numberwords {

namespace {

// clang-format off
const char *const kOnes[30] = {
    "cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve",
    "diez", "once", "doce", "trece", "catorce", "quince", "diecis\u00e9is", "diecisiete",
    "dieciocho", "diecinueve", "veinte", "veintiuno", "veintid\u00f3s", "veintitr\u00e9s",
    "veinticuatro", "veinticinco", "veintis\u00e9is", "veintisiete", "veintiocho",
    "veintinueve"};
// clang-format on
const char *const kTens[10] = {"",          "",        "",        "treinta", "cuarenta",
                               "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
// 100 alone is "cien"; 101-199 "ciento ...".
const char *const kHundreds[10] = {
    "",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

AnsiString BelowHundred(int32_t n)
{
    // Numbers up to 29 are single words from the table; from 30 on, tens and ones are joined by
    // "y".
    if (n < 30)
        return kOnes[n];
    AnsiString out = kTens[n / 10];
    if (n % 10 != 0)
        out.append(" y ").append(kOnes[n % 10]);
    return out;
}

// 0 (empty) to 999.
AnsiString Group(int32_t n)
{
    if (n == 100)
        return "cien";
    // Without the test for a zero rest, 200 would end in "cero".
    return JoinWords(kHundreds[n / 100], n % 100 == 0 ? "" : BelowHundred(n % 100));
}

// "uno" shortens in front of "mil": veintiún mil, treinta y un mil.
AnsiString BeforeThousand(AnsiString words)
{
    // The longer ending is tried first, because "uno" matches it too and would lose the accent.
    if (!ReplaceEnding(words, "veintiuno", "veinti\u00fan"))
        ReplaceEnding(words, "uno", "un");
    return words;
}

} // namespace

// Takes 0 to 999999; beyond that Group would index past its table. 1000 to 1999 start with a bare
// "mil", without "un".
AnsiString SpanishCardinal(int32_t n)
{
    if (n == 0)
        return kOnes[0];
    AnsiString thousands;
    if (n >= 2000)
        thousands = BeforeThousand(Group(n / 1000)) + " mil";
    else if (n >= 1000)
        thousands = "mil";
    return JoinWords(thousands, Group(n % 1000));
}

} // namespace numberwords
