/*
 * Splits a shape's style text into items and stores the ones it knows in a TDocxVmlStyle.
 * DocxReadVmlStyle cuts the text, ReadItem matches each name against the tables of lengths, wrap
 * distances and names, and Length converts measurements to EMU. Unknown items are passed over, so
 * one of them doesn't spoil the rest.
 */
#include "wordformats/docx/DocxVmlStyle.h"

#include "files/xml/TXML.h"
#include "foundation/text/NamedValues.h"
#include "platform/LengthUnits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Multiplied before dividing so that nothing is lost: 914,400 * 100 / 2,540 is 36,000.
constexpr int32_t kEmuPerMillimetre = kEmuPerInch * 100 / kHundredthsMmPerInch;
constexpr int32_t kMillimetresPerCentimetre = 10;
// Lengths are held within this, so that their EMU fit a 64-bit integer.
constexpr double kLargestLength = 1e15;

constexpr TNamedValue<int32_t> kUnits[] = {
    {"pt", kEmuPerPoint},
    {"in", kEmuPerInch},
    {"cm", kEmuPerMillimetre *kMillimetresPerCentimetre},
    {"mm", kEmuPerMillimetre},
    {"px", kEmuPerInch / kStandardPixelsPerInch},
};

// Holds for every name in kUnits; a unit of another length would need a different split in Length.
constexpr size_t kUnitLength = 2;

std::optional<int64_t> Length(std::string_view value)
{
    // At least one character must remain for the number, so a bare "0" or "pt" is no length.
    if (value.size() <= kUnitLength)
        return std::nullopt;
    const std::string_view unit = value.substr(value.size() - kUnitLength);
    const std::optional<int32_t> emuPerUnit = ValueNamed(kUnits, unit);
    if (!emuPerUnit)
        return std::nullopt;
    const std::string_view number = value.substr(0, value.size() - kUnitLength);
    double n = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    // The whole text before the unit must be the number: "1.5in" gives 1,371,600, but "1.5 in" is
    // refused for the space. Infinity and not-a-number parse without error and are ruled out
    // separately.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(n))
        return std::nullopt;
    // Clamped while still a double, because converting one that is out of range to an integer is
    // undefined.
    const double length = std::clamp(n * *emuPerUnit, -kLargestLength, kLargestLength);
    return static_cast<int64_t>(std::nearbyint(length));
}

using LengthItem = std::optional<int64_t> TDocxVmlStyle::*;
using NameItem = AnsiString TDocxVmlStyle::*;

constexpr std::pair<std::string_view, LengthItem> kLengthItems[] = {
    {"width", &TDocxVmlStyle::Width},
    {"height", &TDocxVmlStyle::Height},
    {"margin-left", &TDocxVmlStyle::MarginLeft},
    {"margin-top", &TDocxVmlStyle::MarginTop},
};

constexpr std::string_view kWrapDistanceItems[] = {
    "mso-wrap-distance-left",
    "mso-wrap-distance-top",
    "mso-wrap-distance-right",
    "mso-wrap-distance-bottom",
};

constexpr std::pair<std::string_view, NameItem> kNameItems[] = {
    {"mso-position-horizontal", &TDocxVmlStyle::AlignH},
    {"mso-position-vertical", &TDocxVmlStyle::AlignV},
    {"mso-position-horizontal-relative", &TDocxVmlStyle::RelativeH},
    {"mso-position-vertical-relative", &TDocxVmlStyle::RelativeV},
};

// When a name occurs twice the later item wins, even if its length can't be read and so clears the
// earlier one.
void ReadItem(std::string_view name, std::string_view value, TDocxVmlStyle &style)
{
    for (const auto &[itemName, item] : kLengthItems)
        if (name == itemName)
            style.*item = Length(value);
    for (size_t side = 0; side < std::size(kWrapDistanceItems); ++side)
        if (name == kWrapDistanceItems[side])
            style.WrapDistances[side] = Length(value);
    for (const auto &[itemName, item] : kNameItems)
        if (name == itemName)
            style.*item = AnsiString(value);
    if (name == "position")
        style.Absolute = value == "absolute";
    else if (name == "z-index")
        style.ZIndex = XmlInt(value, 0);
}

} // namespace

TDocxVmlStyle DocxReadVmlStyle(const TXML *shape)
{
    TDocxVmlStyle style;
    AnsiString text;
    TXML::GetAttribute(shape, "style", text);
    std::string_view rest = text;
    while (!rest.empty()) {
        // Without a further semicolon the item is all that remains, and rest becomes empty, which
        // ends the loop.
        const size_t semicolon = rest.find(';');
        const std::string_view item = rest.substr(0, semicolon);
        rest =
            semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        const size_t colon = item.find(':');
        // Exactly one colon is required; an item with none or with several is skipped.
        if (colon != std::string_view::npos && item.find(':', colon + 1) == std::string_view::npos)
            ReadItem(item.substr(0, colon), item.substr(colon + 1), style);
    }
    return style;
}
