#pragma once
// The user's colour choices for the fifteen colours the document window paints with.
// Colours are 32-bit values 0x00BBGGRR; a slot holding kUnsetSchemeColor takes the
// slot's default. The text form (settings, presets) is 8 upper-case hexadecimal digits
// per slot from slot 0, trailing unset slots left out.
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

constexpr int32_t kColorSchemeSlotCount = 15;
constexpr int32_t kUnsetSchemeColor = -1;

enum TColorSchemeSlot : int32_t
{
    csAutoText = 0,
    csSelection,
    csSpecialSymbol, // formatting marks
    csPageBackground,
    csPageMarginBorder,
    csInterpageSpace,
    csPageBorder,
    csRulerBackground,
    csRulerMargin,
    csRulerCore,
    csRulerText,
    csRulerTab,
    csRulerGrayedTab,
    csRulerNewTab, // also the frame of found text
    csPageMargin,  // unset: the page background
};

struct TColorScheme
{
    TColorScheme() { Slots.fill(kUnsetSchemeColor); }
    std::array<int32_t, kColorSchemeSlotCount> Slots;
    friend bool operator==(const TColorScheme &, const TColorScheme &) = default;
};

AnsiString SchemeToHex(const TColorScheme &scheme);
// Unsets every slot, then reads min(length div 8, 15) slots; a slot whose 8 characters
// are not all hexadecimal digits stays unset.
void SchemeFromHex(TColorScheme &scheme, std::string_view text);

// The slot's colour: its own, else its default; defaults that are system colours are
// asked of the desktop now.
uint32_t ResolveSchemeColor(const TColorScheme &scheme, TColorSchemeSlot slot);

// The neutral scheme of the default palette (printing, thumbnails).
const TColorScheme &BuiltInDefaultScheme();
