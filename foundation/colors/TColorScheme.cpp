/*
 * Converts schemes to and from hexadecimal text and turns their slots into paintable colours. An
 * unset slot is -1 in memory and FFFFFFFF in the text, and ResolveSchemeColor replaces it from the
 * table of defaults.
 */
#include "foundation/colors/TColorScheme.h"

#include "platform/SystemColors.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

using platform::SysColorWindow;
using platform::SysColorWindowText;

// A system colour index, or an RGB value marked by a non-zero high byte.
constexpr std::array<uint32_t, kColorSchemeSlotCount> kDefaultSlotColors = {
    SysColorWindowText, 0xFFF7DFC8,         SysColorWindowText, SysColorWindow, 0xFFB0B0B0,
    0xFFF8F8F8,         0xFFA0A0A0,         0xFFF0F0F0,         0xFFC0C0C0,     SysColorWindow,
    SysColorWindowText, SysColorWindowText, 0xFFA0A0A0,         0xFF0000FF,     SysColorWindow,
};

constexpr int32_t kHexDigitsPerSlot = 8;

uint32_t ResolveDefaultColor(uint32_t entry)
{
    // 0xFFB0B0B0 has the mark and gives 0xB0B0B0; an entry with a zero high byte is looked up as a
    // system colour index.
    if (entry >> 24)
        return entry & 0xFFFFFF;
    return platform::GetSysColor(platform::SystemColorIndex(entry));
}

int32_t ParseSlot(std::string_view digits)
{
    // Parsed as unsigned so that FFFFFFFF fits and converts to -1, keeping an unset slot between
    // set ones unset.
    uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at a bad character without an error if digits came before it, so the end is
    // checked too: "00FF00G0" is rejected.
    if (error != std::errc() || end != digits.data() + digits.size())
        return kUnsetSchemeColor;
    return int32_t(value);
}

TColorScheme MakeBuiltInDefaultScheme()
{
    TColorScheme scheme;
    // The ruler slots, 7 to 13, stay unset and take the table's defaults.
    scheme.Slots = {0x000000, 0xF1CDA8, 0x000000, 0xFFFFFF, 0xB0B0B0, 0x808080, 0x000000, -1,
                    -1,       -1,       -1,       -1,       -1,       -1,       0x000000};
    return scheme;
}

} // namespace

AnsiString SchemeToHex(const TColorScheme &scheme)
{
    int32_t count = kColorSchemeSlotCount;
    // Only the unset slots at the end are dropped. With slot 1 alone set to 0xF1CDA8 the text is
    // "FFFFFFFF00F1CDA8", since slot 0 must hold its place.
    while (count > 0 && scheme.Slots[count - 1] == kUnsetSchemeColor)
        --count;
    AnsiString text;
    for (int32_t i = 0; i < count; ++i) {
        char digits[kHexDigitsPerSlot + 1];
        std::snprintf(digits, sizeof digits, "%08X", uint32_t(scheme.Slots[i]));
        text += digits;
    }
    return text;
}

void SchemeFromHex(TColorScheme &scheme, std::string_view text)
{
    scheme = TColorScheme();
    size_t count = std::min<size_t>(text.size() / kHexDigitsPerSlot, kColorSchemeSlotCount);
    for (size_t i = 0; i < count; ++i)
        scheme.Slots[i] = ParseSlot(text.substr(i * kHexDigitsPerSlot, kHexDigitsPerSlot));
}

uint32_t ResolveSchemeColor(const TColorScheme &scheme, TColorSchemeSlot slot)
{
    // Redirected before the lookup, so an unset margin follows a page background the user has
    // chosen and not just the default one.
    if (slot == csPageMargin && scheme.Slots[slot] == kUnsetSchemeColor)
        slot = csPageBackground;
    if (scheme.Slots[slot] != kUnsetSchemeColor)
        return uint32_t(scheme.Slots[slot]);
    return ResolveDefaultColor(kDefaultSlotColors[slot]);
}

const TColorScheme &BuiltInDefaultScheme()
{
    static const TColorScheme scheme = MakeBuiltInDefaultScheme();
    return scheme;
}
