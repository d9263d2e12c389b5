#pragma once
// The 'cmap' table of a font: which character codes the font maps to which glyphs.
// Formats 0 (bytes), 4 (16-bit segments) and 12 (32-bit groups) are read; subtables of other
// formats are listed but map nothing. A format 4 or 12 subtable whose arrays do not fit
// in the table is damaged and left out; the table itself is damaged (std::nullopt) when
// its header or encoding records do not fit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CmapSubtable
{
    uint16_t platformId = 0;
    uint16_t encodingId = 0;
    uint16_t format = 0;
    uint32_t offset = 0; // from the start of the table
};

struct CodeRange
{
    uint32_t first = 0;
    uint32_t last = 0; // inclusive
};

// Windows encodings of the cmap subtables.
constexpr uint16_t kCmapWindowsSymbol = 0;
constexpr uint16_t kCmapWindowsBmp = 1;
constexpr uint16_t kCmapWindowsFull = 10;

class FontCmap
{
public:
    static std::optional<FontCmap> Parse(std::string_view table);

    // In the order of the table's encoding records.
    const std::vector<CmapSubtable> &Subtables() const { return subtables_; }

    // The segments of a format 4 subtable (its closing 0xFFFF segment included) or the
    // groups of a format 12 subtable, in stored order; a segment whose first code lies
    // after its last is left out. Empty for other formats.
    std::vector<CodeRange> Ranges(const CmapSubtable &subtable) const;

    // The glyph the subtable maps the code to, 0 when it maps none.
    uint32_t GlyphIndex(const CmapSubtable &subtable, uint32_t code) const;

    // The subtable text is drawn with: a Unicode one (full repertoire first), else the
    // Windows symbol one; none when the font has neither in format 4 or 12.
    const CmapSubtable *TextSubtable() const;
    // Whether text is mapped through the Windows symbol encoding.
    bool IsSymbol() const;
    // The Macintosh subtable of byte codes (format 0), which symbol fonts fill with the
    // glyphs of their own encoding; none when the font has none.
    const CmapSubtable *MacintoshBytes() const;

    // The glyph of a character as text drawing looks it up: in a symbol font a code
    // below 0x100 is first looked up at 0xF000 + code, where such fonts keep their
    // glyphs.
    uint32_t GlyphForCharacter(uint32_t code) const;

private:
    uint32_t GlyphIndexFormat4(uint32_t offset, uint32_t code) const;
    uint32_t GlyphIndexFormat12(uint32_t offset, uint32_t code) const;

    std::string table_;
    std::vector<CmapSubtable> subtables_;
    std::optional<size_t> text_;
};

} // namespace platform
