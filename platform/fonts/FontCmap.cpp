/*
 * Parse reads the encoding records once, keeps the subtables that fit and picks the one for text;
 * lookups then read straight from a private copy of the table. Subtable offsets refer to that
 * copy, so a subtable passed to Ranges or GlyphIndex has to come from the same FontCmap. The text
 * subtable is remembered by index, which stays right when the object is copied or moved.
 */
#include "platform/fonts/FontCmap.h"

#include "platform/BigEndianView.h"
#include "platform/fonts/FontNameTable.h"

namespace platform {

namespace {

constexpr size_t kRecordsOffset = 4;
constexpr size_t kRecordSize = 8;
constexpr size_t kFormat4Header = 14;
constexpr size_t kFormat12Header = 16;
constexpr size_t kGroupSize = 12;
constexpr size_t kFormat0Header = 6;
constexpr size_t kByteCodes = 256;
constexpr uint32_t kSymbolArea = 0xF000;

// The length a format 4 subtable needs for its four segment arrays. The stored length
// field is not trusted: it wraps in fonts whose subtable exceeds 64 KiB.
size_t Format4ArraysEnd(const BigEndianView &v, uint32_t offset)
{
    // End codes, a pad, start codes, deltas and range offsets, 2 bytes each.
    return kFormat4Header + 2 + 8 * size_t(v.U16(offset + 6) / 2);
}

bool SubtableFits(const BigEndianView &v, const CmapSubtable &s)
{
    if (s.format == 0)
        return v.Has(s.offset, kFormat0Header + kByteCodes);
    // Only the segment arrays are checked here; the glyph array behind them is left to the lookup.
    if (s.format == 4)
        return v.Has(s.offset, Format4ArraysEnd(v, s.offset));
    if (s.format == 12)
        return v.Has(s.offset, kFormat12Header + size_t(v.U32(s.offset + 12)) * kGroupSize);
    return true;
}

// Lower is better; -1 for a subtable text is never drawn with.
int TextRank(const CmapSubtable &s)
{
    // From best to worst: Windows format 12, Unicode format 12, Windows format 4, Unicode format
    // 4, then Windows symbol in either format.
    const bool wide = s.format == 12;
    if (s.format != 4 && !wide)
        return -1;
    if (s.platformId == kPlatformWindows) {
        if (s.encodingId == kCmapWindowsFull || s.encodingId == kCmapWindowsBmp)
            return wide ? 0 : 2;
        if (s.encodingId == kCmapWindowsSymbol)
            return 4;
    }
    if (s.platformId == kPlatformUnicode)
        return wide ? 1 : 3;
    return -1;
}

} // namespace

std::optional<FontCmap> FontCmap::Parse(std::string_view table)
{
    BigEndianView v(table);
    const uint16_t count = v.U16(2);
    // Three records, for example, need 4 + 3 * 8 = 28 bytes.
    if (!v.ok() || !v.Has(kRecordsOffset, size_t(count) * kRecordSize))
        return std::nullopt;
    FontCmap cmap;
    cmap.table_ = std::string(table);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kRecordsOffset + i * kRecordSize;
        CmapSubtable s{v.U16(at), v.U16(at + 2), 0, v.U32(at + 4)};
        if (!v.Has(s.offset, 2))
            continue;
        s.format = v.U16(s.offset);
        if (!SubtableFits(v, s))
            continue;
        const int rank = TextRank(s);
        // The strict comparison keeps the earlier of two equally ranked subtables. The index is
        // taken before the push below, so it names the subtable about to be added.
        if (rank >= 0 && (!cmap.text_ || rank < TextRank(cmap.subtables_[*cmap.text_])))
            cmap.text_ = cmap.subtables_.size();
        cmap.subtables_.push_back(s);
    }
    return cmap;
}

std::vector<CodeRange> FontCmap::Ranges(const CmapSubtable &s) const
{
    BigEndianView v(table_);
    std::vector<CodeRange> ranges;
    auto add = [&ranges](uint32_t first, uint32_t last) {
        if (first <= last)
            ranges.push_back({first, last});
    };
    if (s.format == 4) {
        // The field holds twice the number of segments.
        const size_t segments = v.U16(s.offset + 6) / 2;
        const size_t ends = s.offset + kFormat4Header;
        // The extra 2 skips the pad between end codes and start codes.
        const size_t starts = ends + 2 + 2 * segments;
        for (size_t i = 0; i < segments; ++i)
            add(v.U16(starts + 2 * i), v.U16(ends + 2 * i));
    } else if (s.format == 12) {
        const size_t groups = v.U32(s.offset + 12);
        for (size_t i = 0; i < groups; ++i) {
            const size_t at = s.offset + kFormat12Header + i * kGroupSize;
            add(v.U32(at), v.U32(at + 4));
        }
    }
    return ranges;
}

uint32_t FontCmap::GlyphIndex(const CmapSubtable &s, uint32_t code) const
{
    if (s.format == 0)
        return code < kByteCodes ? BigEndianView(table_).U8(s.offset + kFormat0Header + code) : 0;
    // Format 4 holds 16-bit codes, so a larger one maps to nothing.
    if (s.format == 4)
        return code <= 0xFFFF ? GlyphIndexFormat4(s.offset, code) : 0;
    if (s.format == 12)
        return GlyphIndexFormat12(s.offset, code);
    return 0;
}

uint32_t FontCmap::GlyphIndexFormat4(uint32_t offset, uint32_t code) const
{
    BigEndianView v(table_);
    const size_t segments = v.U16(offset + 6) / 2;
    const size_t ends = offset + kFormat4Header;
    const size_t starts = ends + 2 + 2 * segments;
    const size_t deltas = starts + 2 * segments;
    const size_t rangeOffsets = deltas + 2 * segments;
    // The first segment whose end code is at or above the code.
    size_t low = 0, high = segments;
    // Halving relies on end codes in ascending order, as the format requires.
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (v.U16(ends + 2 * mid) < code)
            low = mid + 1;
        else
            high = mid;
    }
    // The code lies past the last segment or in a gap before the one found.
    if (low == segments || v.U16(starts + 2 * low) > code)
        return 0;
    const uint16_t delta = v.U16(deltas + 2 * low);
    const size_t rangeOffsetAt = rangeOffsets + 2 * low;
    const uint16_t rangeOffset = v.U16(rangeOffsetAt);
    // The sum wraps at 16 bits: code 0x41 with delta 0xFFE3 gives 0x10024, cut to glyph 0x24.
    if (rangeOffset == 0)
        return uint16_t(code + delta);
    // The range offset counts from its own position: stored at 100 with value 8, for the fourth
    // code of the segment, it leads to 100 + 8 + 2 * 3 = 114.
    const size_t glyphAt = rangeOffsetAt + rangeOffset + 2 * (code - v.U16(starts + 2 * low));
    const uint16_t glyph = v.U16(glyphAt); // 0 when it lies outside the table
    // A stored 0 means no glyph, so the delta must not turn it into one.
    return glyph == 0 ? 0 : uint16_t(glyph + delta);
}

uint32_t FontCmap::GlyphIndexFormat12(uint32_t offset, uint32_t code) const
{
    BigEndianView v(table_);
    const size_t groups = v.U32(offset + 12);
    const size_t first = offset + kFormat12Header;
    size_t low = 0, high = groups;
    // Finds the first group whose last code is not below the code; groups must be in ascending
    // order.
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (v.U32(first + mid * kGroupSize + 4) < code)
            low = mid + 1;
        else
            high = mid;
    }
    if (low == groups)
        return 0;
    const size_t at = first + low * kGroupSize;
    const uint32_t start = v.U32(at);
    // Glyphs run in step with codes: a group from 0x1F600 with first glyph 500 maps 0x1F603 to
    // 503.
    return start <= code ? v.U32(at + 8) + (code - start) : 0;
}

const CmapSubtable *FontCmap::TextSubtable() const
{
    // The pointer leads into this object's own list and must not outlive it.
    return text_ ? &subtables_[*text_] : nullptr;
}

const CmapSubtable *FontCmap::MacintoshBytes() const
{
    for (const CmapSubtable &s : subtables_)
        if (s.platformId == kPlatformMacintosh && s.encodingId == 0 && s.format == 0)
            return &s;
    return nullptr;
}

bool FontCmap::IsSymbol() const
{
    const CmapSubtable *s = TextSubtable();
    return s && s->platformId == kPlatformWindows && s->encodingId == kCmapWindowsSymbol;
}

uint32_t FontCmap::GlyphForCharacter(uint32_t code) const
{
    const CmapSubtable *s = TextSubtable();
    if (!s)
        return 0;
    // In a symbol font 0xB7 is tried at 0xF0B7 first; when that gives glyph 0, the plain code is
    // looked up below.
    if (IsSymbol() && code < 0x100) {
        if (const uint32_t glyph = GlyphIndex(*s, kSymbolArea + code))
            return glyph;
    }
    return GlyphIndex(*s, code);
}

} // namespace platform
