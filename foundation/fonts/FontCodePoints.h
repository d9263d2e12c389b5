#pragma once
// The characters a font covers, from its 'cmap' table, as the character map and line
// painting list them: printable codes only (no controls, no 128-159), and the codes of a
// symbol font that keeps its glyphs at U+F020-U+F0FF shifted down to 0x20-0xFF.
#include <cstdint>
#include <vector>

namespace platform {
class DeviceContext;
class FontCmap;
} // namespace platform

// Sorted, each code once. Reads the Windows Unicode or symbol subtable (formats 4 and
// 12); found tells whether there was one. Without it the font counts as covering 32-127
// and 160-255.
std::vector<uint32_t> FontCodePoints(const platform::FontCmap *cmap, bool &found);

// The code points of the font selected in the context (none selected: no 'cmap').
void GetFontCodePoints(const platform::DeviceContext &dc, std::vector<uint32_t> &list, bool &found);
