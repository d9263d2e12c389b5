#pragma once
// The CSS colour keywords as names the user reads: one name per distinct value, the
// words separated by blanks ("Dark Slate Gray"), never translated. Colours are 32-bit
// values 0x00BBGGRR.
#include <cstdint>
#include <span>

struct TNamedColor
{
    uint32_t Color;
    const char *Name;
};

// The 139 named colours, sorted by value.
std::span<const TNamedColor> NamedColors();

// The name of exactly this value; nullptr when it has none.
const char *FindColorName(uint32_t color);
