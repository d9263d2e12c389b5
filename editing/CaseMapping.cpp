/*
 * Maps text through Qt's per-character case functions, and picks the next kind for the cycling
 * command by comparing a text with its own mapped forms.
 */
#include "editing/CaseMapping.h"

#include <QChar>

namespace {

// Maps each code point of text with map; a mapping that needs another number of UTF-16
// units leaves the character.
template <typename Map> WideString MapCodePoints(std::u16string_view text, Map map)
{
    WideString out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        // A surrogate without its partner is handled as a single unit.
        const bool pair = QChar::isHighSurrogate(out[i]) && i + 1 < out.size() &&
                          QChar::isLowSurrogate(out[i + 1]);
        const char32_t c = pair ? QChar::surrogateToUcs4(out[i], out[i + 1]) : out[i];
        const char32_t mapped = map(c);
        if (QChar::requiresSurrogates(mapped) != pair)
            continue;
        if (pair) {
            out[i] = QChar::highSurrogate(mapped);
            // The extra step moves past the low half, so it is not mapped again by itself.
            out[++i] = QChar::lowSurrogate(mapped);
        } else {
            out[i] = static_cast<char16_t>(mapped);
        }
    }
    return out;
}

} // namespace

char32_t UpperCaseOf(char32_t c)
{
    return QChar::toUpper(c);
}

char32_t LowerCaseOf(char32_t c)
{
    return QChar::toLower(c);
}

bool IsLowerCaseLetter(char32_t c)
{
    return UpperCaseOf(c) != c;
}

bool HasLowerCaseLetter(std::u16string_view text)
{
    return MapTextCase(text, ccUpper) != text;
}

WideString MapTextCase(std::u16string_view text, TChangeCaseKind kind)
{
    switch (kind) {
    case ccUpper:
        return MapCodePoints(text, UpperCaseOf);
    case ccLower:
        return MapCodePoints(text, LowerCaseOf);
    case ccInvert:
        return MapCodePoints(text, [](char32_t c) {
            const char32_t lower = LowerCaseOf(c);
            // A character that lower case changes goes down, any other goes up; one without case
            // stays, as both mappings return it.
            return lower != c ? lower : UpperCaseOf(c);
        });
    default:
        return WideString(text);
    }
}

TChangeCaseKind NextCycleCaseKind(std::u16string_view text)
{
    // Lower case is tested first, so a text without letters, such as "123", gets heading case.
    // Repeated on "two words" the cycle runs "Two Words", "TWO WORDS", "two words".
    if (MapTextCase(text, ccLower) == text)
        return ccHeading;
    if (MapTextCase(text, ccUpper) == text)
        return ccLower;
    return ccUpper;
}
