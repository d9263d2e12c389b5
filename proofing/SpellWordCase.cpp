/*
 * Classifies and converts the case of words, and normalises languages, apostrophes and quotes, for
 * the checking and suggestion code. The case tests work unit by unit on QChar's classes and keep
 * no state. IsAllLower and IsAllUpper look only for a letter of the opposite case, so text without
 * cased letters, empty text included, passes both; callers that must tell the two apart test both.
 */
#include "proofing/SpellWordCase.h"

#include "document/words/Apostrophes.h"
#include "platform/TextCase.h"

#include <QChar>

namespace {

bool IsLowerUnit(char16_t c)
{
    return QChar(c).isLower();
}

bool IsUpperUnit(char16_t c)
{
    return QChar(c).isUpper() || QChar(c).isTitleCase();
}

bool IsPartSeparator(char16_t c)
{
    return c == u' ' || c == u'-' || IsApostropheLike(c);
}

// Runs test on each non-empty part between blanks, hyphens and apostrophes until one passes. When
// the last part ends at the end of the word, start becomes size + 1 and the loop stops.
template <typename F> bool AnyPart(std::u16string_view word, F &&test)
{
    size_t start = 0;
    while (start <= word.size()) {
        size_t end = start;
        while (end < word.size() && !IsPartSeparator(word[end]))
            ++end;
        if (end > start && test(word.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

// Maps the variants of a language to the few that are told apart. French 3084 has primary 12 and
// sub 3 and becomes 12 + 1024 = 1036. The shift binds tighter than the |, so only the sub part is
// moved up.
int32_t NormalizeSpellLanguage(int32_t language)
{
    const int32_t primary = language & kLanguagePrimaryMask;
    const int32_t sub = language >> 10;
    constexpr int32_t kNorwegian = 20, kPortuguese = 22, kKeptAsIs = 60, kSerbian = 26;
    switch (primary) {
    case kLanguageEnglish:
        return primary | ((sub == 1 || sub == 13) ? 1 : 2) << 10;
    case kNorwegian:
    case kPortuguese:
    case kKeptAsIs:
        // These are returned whole, so their variants stay distinct.
        return language;
    case kSerbian:
        return primary | ((sub == 1 || sub == 2 || sub == 4 || sub == 5 || sub == 6) ? 1 : 3) << 10;
    default:
        return primary | 1 << 10;
    }
}

bool IsAllLower(std::u16string_view word)
{
    for (char16_t c : word)
        if (IsUpperUnit(c))
            return false;
    return true;
}

bool IsAllUpper(std::u16string_view word)
{
    for (char16_t c : word)
        if (IsLowerUnit(c))
            return false;
    return true;
}

bool HasMixedCase(std::u16string_view word)
{
    return AnyPart(word, [](std::u16string_view part) {
        int upper = 0;
        bool lower = false;
        for (char16_t c : part) {
            upper += IsUpperUnit(c) ? 1 : 0;
            lower = lower || IsLowerUnit(c);
        }
        // "iPhone" is mixed because it starts in lower case, "McDonald" because it has two
        // capitals. "Jean-Paul" is not, as each part is judged alone.
        return upper > 0 && lower && (IsLowerUnit(part[0]) || upper > 1);
    });
}

bool StartsUpper(std::u16string_view word)
{
    return !word.empty() && IsUpperUnit(word[0]);
}

TCaseClass GetCaseClass(std::u16string_view text)
{
    // Tested first, so text without letters is classed as lower case.
    if (IsAllLower(text))
        return kCaseLower;
    if (IsAllUpper(text))
        return kCaseUpper;
    return HasMixedCase(text) ? kCaseOther : kCaseCapitalized;
}

WideString Capitalized(std::u16string_view word)
{
    if (word.empty())
        return {};
    return platform::UpperCaseText(word.substr(0, 1)) + WideString(word.substr(1));
}

int32_t RomanNumeralValue(std::u16string_view word)
{
    auto value = [](char16_t c) -> int32_t {
        switch (c) {
        case u'I':
            return 1;
        case u'V':
            return 5;
        case u'X':
            return 10;
        case u'L':
            return 50;
        case u'C':
            return 100;
        case u'D':
            return 500;
        case u'M':
            return 1000;
        default:
            return 0;
        }
    };
    // The length limit keeps the sum at 32,000 or less.
    if (word.empty() || word.size() > 32)
        return 0;
    int32_t total = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const int32_t v = value(word[i]);
        if (v == 0)
            return 0;
        const int32_t next = i + 1 < word.size() ? value(word[i + 1]) : 0;
        // A numeral before a larger one is subtracted: "XIV" is 10 - 1 + 5 = 14. The form is not
        // checked, so "IIII" gives 4; lower-case letters give 0.
        total += next > v ? -v : v;
    }
    return total > 0 ? total : 0;
}

// One unit replaces one unit, so the length and positions stay those of the input. Unit 12 becomes
// a hyphen.
WideString NormalizeApostrophes(std::u16string_view word)
{
    WideString out(word);
    for (char16_t &c : out) {
        if (c == 12)
            c = u'-';
        else if (IsApostropheLike(c))
            c = u'\'';
    }
    return out;
}

// Also keeps the length, but leaves unit 12 alone.
WideString NormalizeQuotes(std::u16string_view text)
{
    WideString out(text);
    for (char16_t &c : out) {
        if (IsApostropheLike(c))
            c = u'\'';
        else if (c == u'\u201C' || c == u'\u201D' || c == u'\u201E' || c == u'\u00AB' ||
                 c == u'\u00BB')
            c = u'"';
    }
    return out;
}
