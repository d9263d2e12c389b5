#pragma once
// The kerning pairs of a font's 'kern' table: amounts in font units that move the second
// glyph of a pair towards (negative) or away from the first. Only the Windows form of the
// table is read (version 0, format 0 subtables with horizontal kerning), as the system's
// own kerning-pair query reads it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct GlyphKerningPair
{
    uint16_t left = 0; // glyph indexes
    uint16_t right = 0;
    int32_t amount = 0; // font units

    friend bool operator==(const GlyphKerningPair &, const GlyphKerningPair &) = default;
};

// Sorted by left glyph, then right glyph; a pair listed by several subtables adds up
// their amounts, unless a later subtable says it overrides. Empty when the table is
// absent, of the Apple form or damaged (a subtable that does not fit).
std::vector<GlyphKerningPair> ParseKernTable(std::string_view table);

} // namespace platform
