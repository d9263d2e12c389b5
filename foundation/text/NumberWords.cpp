/*
 * Picks the word builders for a language and uses them for numbers below that language's limit,
 * falling back to digits from there on. Both entry points follow the same path: refuse negatives,
 * select the language, test the limit, build the words and capitalise them.
 */
#include "foundation/text/NumberWords.h"

#include "foundation/text/NumberFormatting.h"
#include "foundation/text/NumberWordsLanguages.h"

#include <limits>
#include <string>

namespace {

struct LanguageWords
{
    // Kept in 64 bits because the English limit is one above the largest 32-bit number. A new
    // language must not set it higher than its builders can handle.
    int64_t limit; // the first number no longer written in words
    AnsiString (*cardinal)(int32_t);
    AnsiString (*ordinal)(int32_t);
};

const LanguageWords &WordsFor(int32_t primaryLanguage)
{
    using namespace numberwords;
    static const LanguageWords kEnglish{int64_t{std::numeric_limits<int32_t>::max()} + 1,
                                        EnglishCardinal, EnglishOrdinal};
    static const LanguageWords kGerman{kGermanLimit, GermanCardinal, GermanOrdinal};
    // Spanish ordinals are the cardinal words.
    static const LanguageWords kSpanish{kSpanishLimit, SpanishCardinal, SpanishCardinal};
    static const LanguageWords kFrench{kFrenchLimit, FrenchCardinal, FrenchOrdinal};
    switch (primaryLanguage) {
    case 7:
        return kGerman;
    case 10:
        return kSpanish;
    case 12:
        return kFrench;
    // A language without builders gets English words, and as the English limit is out of reach, it
    // never gets digits.
    default:
        return kEnglish;
    }
}

// Every word list starts with an ASCII letter, so upper-casing the first byte is safe.
AnsiString Capitalised(AnsiString words)
{
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z')
        words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

} // namespace

AnsiString NumberToWords(int32_t n, int32_t primaryLanguage)
{
    if (n < 0)
        return {};
    const LanguageWords &words = WordsFor(primaryLanguage);
    if (n >= words.limit)
        return std::to_string(n);
    return Capitalised(words.cardinal(n));
}

AnsiString OrdinalToWords(int32_t n, int32_t primaryLanguage)
{
    if (n < 0)
        return {};
    const LanguageWords &words = WordsFor(primaryLanguage);
    // From 1000000 on, Spanish gives "1000000" followed by its ordinal sign.
    if (n >= words.limit)
        return OrdinalSuffixText(n, primaryLanguage);
    return Capitalised(words.ordinal(n));
}
