/*
 * Converts attribute texts into the numbers of the document model without throwing on malformed
 * text: bad input falls back to 0, automatic colour or the caller's default. Lengths are split
 * into number and unit, then scaled through a table indexed by the unit. Number formats go through
 * a letter code that indexes a second table, so the order of entries in these tables is part of
 * the logic.
 */
#include "wordformats/odt/OdtValues.h"

#include "document/TCharAttrs.h"
#include "document/TNumberFormat.h"
#include "files/xml/TXML.h"
#include "foundation/WindowsGlue.h"
#include "foundation/text/TextConversions.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// In the order of TOdtUnit, since the index found here is cast to it.
constexpr std::string_view kUnitNames[] = {"", "pt", "in", "cm", "%", "mm", "pc", "px"};

bool IsNumberChar(char c)
{
    // Exponents are not taken: "1e3" splits into 1 and the unknown unit "e3".
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// Twips of one hundredth of a unit, as numerator and denominator.
struct TUnitScale
{
    int32_t Numerator;
    int32_t Denominator;
};

// Indexed by TOdtUnit. A numerator of 0 marks units that are not scaled. For "2.54cm", 254
// hundredths * 720 / 127 give 1440.
constexpr TUnitScale kScales[] = {
    {0, 1},     // no unit
    {1, 5},     // pt: 20 a point
    {72, 5},    // in: 1440 an inch
    {720, 127}, // cm: 1440 an inch of 2.54 cm
    {0, 1},     // %
    {72, 127},  // mm
    {12, 5},    // pc: 240 a pica
    {3, 20},    // px: 15 a pixel at 96 an inch
};

int32_t ClampTwips(double value)
{
    return static_cast<int32_t>(std::clamp(value, double{-kMaxOdtTwips}, double{kMaxOdtTwips}));
}

} // namespace

TOdtLength OdtSplitLength(std::string_view text)
{
    size_t end = 0;
    while (end < text.size() && IsNumberChar(text[end]))
        ++end;
    TOdtLength length;
    double number = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, number);
    // The whole run must convert: "5-3" stops at the second sign and leaves the number 0.
    if (ec == std::errc() && ptr == text.data() + end && std::isfinite(number))
        length.Number = number;
    const std::string_view unit = text.substr(end);
    for (size_t i = 0; i < std::size(kUnitNames); ++i)
        if (kUnitNames[i] == unit)
            length.Unit = static_cast<TOdtUnit>(i);
    return length;
}

int32_t OdtLengthToTwips(std::string_view text)
{
    const TOdtLength length = OdtSplitLength(text);
    const TUnitScale scale = kScales[length.Unit];
    if (scale.Numerator == 0)
        return ClampTwips(std::nearbyint(length.Number));
    // Clamped before the cast, so the hundredths fit 32 bits. "1.5in" becomes 150, and 150 * 72 /
    // 5 gives 2160; "40in" would give 57600, which the second clamp holds to 32767.
    const double hundredths = std::nearbyint(
        std::clamp(length.Number * 100, double{-kMaxOdtTwips} * 100, double{kMaxOdtTwips} * 100));
    return ClampTwips(
        platform::MulDiv(static_cast<int32_t>(hundredths), scale.Numerator, scale.Denominator));
}

int32_t OdtColor(std::string_view text)
{
    const int32_t value = HexToInt(text);
    if (value == kNoHexValue)
        return kAutoColor;
    // "FF8000" gives red 255, green 128 and blue 0.
    return static_cast<int32_t>(MakeRGB(static_cast<uint8_t>(value >> 16),
                                        static_cast<uint8_t>(value >> 8),
                                        static_cast<uint8_t>(value)));
}

int32_t OdtNumberLetterCode(std::string_view text)
{
    if (text.empty())
        return 0;
    switch (text[0]) {
    case 'a':
        return 1;
    case 'A':
        return 2;
    case 'i':
        return 3;
    case 'I':
        return 4;
    default:
        return 0;
    }
}

int32_t OdtNumberFormat(std::string_view text)
{
    // In the order of the codes from OdtNumberLetterCode; a new code there needs an entry here.
    constexpr TNumberFormat kFormats[] = {nfDecimal, nfLowerLetter, nfUpperLetter, nfLowerRoman,
                                          nfUpperRoman};
    return kFormats[OdtNumberLetterCode(text)];
}

int32_t OdtClampedInt(std::string_view text, int32_t def, int32_t low, int32_t high)
{
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, a leading space or plus sign, and numbers beyond 64 bits all give def,
    // which is not itself clamped. With limits 1 and 63, "70" gives 63 and "7x" gives def.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        return def;
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}
