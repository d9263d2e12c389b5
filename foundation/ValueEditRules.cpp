/*
 * Converts between the text of a number field and the int32_t it stands for, in the notation the
 * rules name. Reading takes two steps: GetNumberText turns the notation into decimal digits, and
 * ParseInteger accepts or refuses the result; CheckValue builds on both. FormatValue goes the
 * other way. Decimal values are integers scaled by 10 to the power SepDigits, so with SepDigits 2
 * the text "2.5" is 250, and Min, Max and steps use the same unit.
 */
#include "foundation/ValueEditRules.h"

#include "embedded/UITextIds.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/NumberFormatting.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/TextCase.h"
#include "platform/Unicode.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr char16_t kNoteSymbols[] = {u'*', u'\u2020', u'\u2021', u'\u00A7'};
constexpr int32_t kNoteSymbolCount = 4;
constexpr int32_t kLetterCount = 26;

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

WideString Widened(const AnsiString &text)
{
    return platform::Utf8ToWide(text);
}

WideString Trimmed(std::u16string_view text)
{
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return WideString(text);
}

// An optional sign and decimal digits within 32 bits.
std::optional<int32_t> ParseInteger(std::u16string_view text)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // Leaving as soon as the limit is passed keeps the 64-bit value from overflowing on long
        // input. One more than INT32_MAX is let through for the sake of -2147483648; the test
        // after the sign refuses it for positive numbers.
        if (value > int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// The count of one repeated unit and that unit, or nothing for mixed units.
std::optional<std::pair<char16_t, int32_t>> RepeatedUnit(std::u16string_view text)
{
    if (text.empty() ||
        std::any_of(text.begin(), text.end(), [&](char16_t c) { return c != text[0]; }))
        return std::nullopt;
    return std::pair{text[0], static_cast<int32_t>(text.size())};
}

WideString IntText(int64_t n)
{
    return Widened(std::to_string(n));
}

// Each repetition adds 26: "C" is 3 and "CC" is 3 + 1 × 26 = 29. Mixed letters such as "AB" give
// an empty string, which ParseInteger refuses.
WideString LettersNumberText(std::u16string_view text)
{
    const auto unit = RepeatedUnit(platform::UpperCaseText(Trimmed(text)));
    if (!unit || unit->first < u'A' || unit->first > u'Z')
        return {};
    return IntText((unit->first - u'A' + 1) + int64_t{unit->second - 1} * kLetterCount);
}

// Counts as the letters do, but by four: "**" is 1 + 1 × 4 = 5. NoteSymbolsText does the reverse.
WideString NoteSymbolsNumberText(std::u16string_view text)
{
    const auto unit = RepeatedUnit(Trimmed(text));
    if (!unit)
        return {};
    const auto *symbol = std::find(std::begin(kNoteSymbols), std::end(kNoteSymbols), unit->first);
    if (symbol == std::end(kNoteSymbols))
        return {};
    return IntText((symbol - kNoteSymbols + 1) + int64_t{unit->second - 1} * kNoteSymbolCount);
}

WideString RomanNumberText(std::u16string_view text)
{
    const int32_t value =
        RomanToInt(platform::WideToUtf8(platform::UpperCaseText(Trimmed(text))), 0);
    return value == 0 ? WideString() : IntText(value);
}

WideString DecimalNumberText(const TValEditRules &rules, std::u16string_view text)
{
    WideString number(text);
    // The tail is matched without its outer blanks, so with the tail " cm" both "2.5 cm" and
    // "2.5cm" leave "2.5".
    const WideString tail = Trimmed(rules.TailString);
    if (!tail.empty())
        if (const size_t at = number.find(tail); at != WideString::npos)
            number.erase(at, tail.size());
    number = Trimmed(number);
    // A value from the hook counts as already scaled; SepDigits is not applied to it.
    if (rules.ParseHook)
        if (const std::optional<int32_t> value = rules.ParseHook(number))
            return IntText(*value);
    return FixedPointToIntText(number, rules.SepDigits);
}

WideString FixedPointText(const TValEditRules &rules, int32_t value)
{
    WideString digits = IntText(std::abs(int64_t{value}));
    // Zeros in front guarantee a digit before the separator: with SepDigits 2, the value 5 becomes
    // "005" and then "0.05". Zeros at the end are dropped afterwards, so 250 gives "2.5" and 200
    // gives "2".
    const size_t least = static_cast<size_t>(std::max(rules.SepDigits, 0)) + 1;
    if (digits.size() < least)
        digits.insert(0, least - digits.size(), u'0');
    if (rules.SepDigits > 0) {
        digits.insert(digits.size() - static_cast<size_t>(rules.SepDigits), 1,
                      UserDecimalSeparator());
        while (digits.back() == u'0')
            digits.pop_back();
        if (digits.back() == UserDecimalSeparator())
            digits.pop_back();
    }
    return (value < 0 ? u"-" : u"") + digits + rules.TailString;
}

// Numbers as the document's list and page numbers show them.
WideString NumberByStyle(int32_t value, int32_t style)
{
    switch (style) {
    case vsUpperRoman:
        return Widened(IntToRoman(value));
    case vsLowerRoman:
        return platform::LowerCaseText(Widened(IntToRoman(value)));
    case vsUpperLetter:
        return Widened(NumberToLetters(value));
    case vsLowerLetter:
        return platform::LowerCaseText(Widened(NumberToLetters(value)));
    case vsDecimalLeadingZero:
        return (value >= 0 && value < 10 ? u"0" : u"") + IntText(value);
    default:
        return IntText(value);
    }
}

WideString NoteSymbolsText(int32_t value)
{
    // No symbol stands for 0 or less, and the remainder below could turn negative and index
    // outside the array.
    if (value < 1)
        return {};
    // For 7 this is 6 / 4 + 1 = 2 copies of the symbol at index 6 % 4 = 2.
    return WideString(static_cast<size_t>((value - 1) / kNoteSymbolCount + 1),
                      kNoteSymbols[(value - 1) % kNoteSymbolCount]);
}

} // namespace

char16_t UserDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? u'.' : point.front().unicode();
}

WideString FormatValue(const TValEditRules &rules, int32_t value)
{
    switch (rules.NumberStyle) {
    case vsDecimal:
        return FixedPointText(rules, value);
    case vsNoteSymbols:
        return NoteSymbolsText(value);
    case vsUpperRoman:
    case vsLowerRoman:
    case vsUpperLetter:
    case vsLowerLetter:
    case vsDecimalLeadingZero:
        return NumberByStyle(value, rules.NumberStyle);
    default:
        return NumberByStyle(value, vsDecimal);
    }
}

// Moves the separator by digits places, working on the text. With digits 2, "2.5" becomes "250",
// "3" becomes "300" and "1.239" becomes "123": surplus places are cut off, not rounded.
WideString FixedPointToIntText(std::u16string_view text, int32_t digits)
{
    if (std::none_of(text.begin(), text.end(), IsDigit))
        return {};
    WideString number(text);
    size_t at = WideString::npos;
    // The user's separator is tried first, but comma and point are understood under any locale.
    for (char16_t separator : {UserDecimalSeparator(), u',', u'.'})
        if (at = number.find(separator); at != WideString::npos)
            break;
    const size_t count = static_cast<size_t>(std::max(digits, 0));
    if (at == WideString::npos)
        return number + WideString(count, u'0');
    // Without the added 0, ".5" with digits 0 would leave an empty string, which counts as no
    // number.
    if (at == 0 || (at == 1 && number[0] == u'-'))
        number.insert(at++, 1, u'0');
    WideString fraction = number.substr(at + 1);
    fraction.resize(count, u'0');
    return number.substr(0, at) + fraction;
}

WideString GetNumberText(const TValEditRules &rules, std::u16string_view text)
{
    switch (rules.NumberStyle) {
    case vsUpperRoman:
    case vsLowerRoman:
        return RomanNumberText(text);
    case vsUpperLetter:
    case vsLowerLetter:
        return LettersNumberText(text);
    case vsNoteSymbols:
        return NoteSymbolsNumberText(text);
    default:
        return DecimalNumberText(rules, text);
    }
}

std::optional<int32_t> ReadValue(const TValEditRules &rules, std::u16string_view text)
{
    return ParseInteger(GetNumberText(rules, text));
}

TValCheck CheckValue(const TValEditRules &rules, std::u16string_view text)
{
    const std::optional<int32_t> value = ReadValue(rules, text);
    if (!value)
        return TValCheck::Invalid;
    if (rules.RangeChecking && (*value < rules.Min || *value > rules.Max))
        return TValCheck::OutOfRange;
    return TValCheck::Valid;
}

UserMessage InvalidValueMessage(const TValEditRules &rules, TValCheck check)
{
    if (check == TValCheck::OutOfRange)
        return {kTextTheNumberMustBeBetweenAnd,
                {FormatValue(rules, rules.Min), FormatValue(rules, rules.Max)}};
    return {kTextTheSpecifiedNumberIsInvalid, {}};
}

int32_t StepValue(const TValEditRules &rules, int32_t value, int32_t step)
{
    // The remainder below would otherwise divide by zero; the value comes back without clamping.
    if (step == 0)
        return value;
    // Drops the remainder toward zero, then adds the step: 17 with step 5 gives 17 - 2 + 5 = 20.
    // The sum is 64-bit so that it cannot overflow before the clamp, which applies even when
    // RangeChecking is off and needs Min to be no larger than Max.
    const int64_t stepped = int64_t{value} - (int64_t{value} % std::abs(int64_t{step})) + step;
    return static_cast<int32_t>(std::clamp<int64_t>(stepped, rules.Min, rules.Max));
}

// Compares the whole text, blanks included, with the interface's own word, ignoring case.
bool IsAutoText(std::u16string_view text)
{
    return platform::LowerCaseText(text) ==
           platform::LowerCaseText(platform::Utf8ToWide(GetUIText(kTextAuto)));
}
