#pragma once
// Colours, border lines and shading as Word's binary formats store them: the 16-colour
// index (ico), the three border forms (Word 6 BRC, BRC80, BRC) and the shading records.
#include "document/TBorderSet.h"

#include <cstdint>
#include <string_view>

// The COLORREF of an ico; indexes above 16 are automatic.
int32_t DocIcoColor(uint32_t ico);

// A border line from the operand bytes at its start; bytes past the end read as 0.
TBorderLine DocWord6Brc(std::string_view bytes);
TBorderLine DocBrc80(std::string_view bytes);
TBorderLine DocBrc(std::string_view bytes);

// A shading record (32-bit foreground, 32-bit background, 16-bit pattern).
struct TDocShading
{
    int32_t foreground;
    int32_t background;
    uint16_t pattern;
};
TDocShading DocReadShading(std::string_view bytes);

constexpr uint16_t kSolidPattern = 1;
constexpr uint16_t kClearPattern = 0;
