/*
 * Classifies single UTF-16 characters for AutoCorrect and builds the default sets of characters
 * that take no space after or before them. The classes build on each other: word punctuation
 * includes the spaces, and the user-editable candidates are word punctuation with blanks, control
 * codes and the straight double quote filtered out. The functions keep no state, and the default
 * sets are built anew on each call.
 */
#include "proofing/autocorrect/AutocorrectCharacters.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// UserEditableSpacingCandidates lists its characters in this order. The apostrophe and the
// ampersand are not among them.
constexpr std::u16string_view kPunctuation =
    u"!\"#$%()*+,-./:;<=>?@[\\]^_{|}~\u00A1\u00A3\u00A9\u00AB\u00AE\u00B0\u00BB\u00BF\u2011"
    u"\u2013\u2014\u201C\u201D\u201E\u2026\u20AC\u2122";

bool InRange(char16_t ch, char16_t first, char16_t last)
{
    return ch >= first && ch <= last;
}

void AddRange(TCharSetW &set, char16_t first, char16_t last)
{
    // Both ends are included. The last character must be below 0xFFFF, or ch would wrap to 0 and
    // the loop never end.
    for (char16_t ch = first; ch <= last; ++ch)
        set.insert(ch);
}

void AddAll(TCharSetW &set, std::u16string_view chars)
{
    set.insert(chars.begin(), chars.end());
}

void RemoveAll(TCharSetW &set, std::u16string_view chars)
{
    for (char16_t ch : chars)
        set.erase(ch);
}

// The blanks both default sets hold besides the space.
void AddSharedBlanks(TCharSetW &set)
{
    AddAll(set, u" \u00A0\u1680\u2011\u202F\u205F\u3000\uFEFF");
    AddRange(set, 0x2000, 0x200B);
}

} // namespace

// Tab is not a space here, though IsWordPunctuation accepts it through its range 2 to 10.
bool IsAutocorrectSpace(char16_t ch)
{
    switch (ch) {
    case 0x000B:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return InRange(ch, 0x2000, 0x200B);
    }
}

bool IsAutocorrectDash(char16_t ch)
{
    switch (ch) {
    case 0x000C:
    case 0x000F:
    case u'-':
    case 0x2010:
    case 0x2011:
    case 0x2013:
    case 0x2014:
    case 0x2015:
        return true;
    default:
        return false;
    }
}

bool IsObjectMark(char16_t ch)
{
    return InRange(ch, 2, 8);
}

bool IsWordPunctuation(char16_t ch)
{
    return InRange(ch, 2, 10) || ch == 12 || ch == 16 || IsAutocorrectSpace(ch) ||
           kPunctuation.find(ch) != std::u16string_view::npos;
}

bool IsUserEditableSpacing(char16_t ch)
{
    return IsSpacingCandidate(ch) && ch >= 32 && !IsAutocorrectSpace(ch) && ch != u'"';
}

WideString UserEditableSpacingCandidates()
{
    WideString candidates;
    for (char16_t ch : kPunctuation)
        if (IsUserEditableSpacing(ch))
            candidates += ch;
    return candidates;
}

TCharSetW DefaultNoSpaceAfter(bool frenchSets)
{
    TCharSetW set;
    AddRange(set, 2, 9);
    AddAll(set, u"\u000B\u000C#$(*+-/@[^_{~\u00A1\u00A3\u00AB\u00B0\u00BF\u201C\u201E\u20AC");
    AddSharedBlanks(set);
    // Removal has to follow the additions. In French a space may stand after an opening guillemet.
    if (frenchSets)
        RemoveAll(set, u"$\u00AB\u20AC");
    return set;
}

TCharSetW DefaultNoSpaceBefore(bool frenchSets)
{
    TCharSetW set;
    AddRange(set, 2, 9);
    AddAll(set, u"\u000B\u000C\u0010!%)*+,-./:;?@]^_}~\u00B0\u00BB\u201D");
    AddSharedBlanks(set);
    if (frenchSets) {
        // French sets a space before these marks, as in "Bonjour !", so they leave the set; the
        // ellipsis joins it for French only.
        RemoveAll(set, u"!%:;?\u00B0\u00BB");
        set.insert(u'\u2026');
    }
    return set;
}

TQuoteChars QuoteCharsOf(int32_t style)
{
    static constexpr std::array<TQuoteChars, 4> kTable = {{
        {u'\u201C', u'\u201D', u'\u2018', u'\u2019'},
        {u'\u00AB', u'\u00BB', u'\u2018', u'\u2019'},
        {u'\u201E', u'\u201C', u'\u2018', u'\u2019'},
        {u'\u00BB', u'\u00AB', u'\u2018', u'\u2019'},
    }};
    // Clamping keeps the index inside the table: style -1 gives row 0 and style 7 gives row 3.
    return kTable[static_cast<size_t>(std::clamp(style, 0, 3))];
}

// The result can be longer than the text, since a German sharp s becomes "SS"; offsets into the
// text need not fit it.
WideString ToUpperText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
        .toUpper()
        .toStdU16String();
}

WideString ToLowerText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdU16String();
}
