/*
 * Checks how character codes are mapped to glyph numbers through a font's cmap table. The helpers
 * build format 4 and format 12 subtables byte by byte, and CmapTable joins them behind their
 * encoding records, so a test can predict each glyph and damage a chosen byte. The parsed FontCmap
 * is then asked for its subtables, their ranges and single glyphs. Other tests read the cmap of
 * real font files through the table directory, and one cuts such a table at many lengths.
 */
#include "platform/fonts/FontCmap.h"
#include "platform/fonts/FontNameTable.h"
#include "platform/fonts/FontTables.h"
#include "platform/fonts/SfntDirectory.h"

#include "GuiAppFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Appends numbers with the high byte first, as font files store them. Each call returns the
// writer, so a row of fields can be written as one chain. U16 keeps only the low 16 bits of its
// argument.
struct BigEndianWriter
{
    BigEndianWriter &U16(uint32_t v)
    {
        bytes += char(v >> 8 & 0xFF);
        bytes += char(v & 0xFF);
        return *this;
    }
    BigEndianWriter &U32(uint32_t v) { return U16(v >> 16).U16(v & 0xFFFF); }

    std::string bytes;
};

struct Segment
{
    // The delta is added modulo 65536, so a negative shift is stored wrapped: 1 - 0x20 becomes
    // 0xFFE1, and 0x41 + 0xFFE1 gives 0x22, glyph 34.
    uint16_t start, end, delta;
    std::vector<uint16_t> glyphs; // given: mapped through the glyph array
};

// A format 4 subtable; segments with glyphs take theirs from the glyph array.
std::string Format4(const std::vector<Segment> &segments)
{
    const size_t count = segments.size();
    BigEndianWriter w;
    // The fourth field is twice the segment count. The length and the three search fields stay 0,
    // so a test that expects this subtable to be accepted also expects parsing to work without
    // them. These 14 bytes come before the end codes.
    w.U16(4).U16(0).U16(0).U16(uint16_t(count * 2)).U16(0).U16(0).U16(0);
    for (const auto &s : segments)
        w.U16(s.end);
    w.U16(0);
    for (const auto &s : segments)
        w.U16(s.start);
    for (const auto &s : segments)
        w.U16(s.delta);
    // Counts the glyph entries taken by earlier segments. A range offset is measured from its own
    // position: for kSegments the second of three entries stores 2 * 2 + 0 = 4, which skips itself
    // and the third entry. A stored 0 means that the glyph is simply code plus delta.
    size_t arrayUsed = 0;
    for (size_t i = 0; i < count; ++i) {
        // From this range offset entry to the segment's first glyph array entry.
        const size_t toArray = 2 * (count - i) + 2 * arrayUsed;
        w.U16(segments[i].glyphs.empty() ? 0 : uint16_t(toArray));
        arrayUsed += segments[i].glyphs.size();
    }
    for (const auto &s : segments)
        for (uint16_t g : s.glyphs)
            w.U16(g);
    return w.bytes;
}

struct Group
{
    // The glyph belongs to the first code and rises by one with each code after it: {0x1F600,
    // 0x1F602, 20} maps 0x1F601 to 21.
    uint32_t first, last, glyph;
};

std::string Format12(const std::vector<Group> &groups)
{
    BigEndianWriter w;
    // The header takes 16 bytes and each group 12, so one group gives a length of 28. The group
    // count is the last header field, at byte 12.
    w.U16(12).U16(0).U32(uint32_t(16 + 12 * groups.size())).U32(0).U32(uint32_t(groups.size()));
    for (const auto &g : groups)
        w.U32(g.first).U32(g.last).U32(g.glyph);
    return w.bytes;
}

struct Encoded
{
    // The pair tells what the codes mean: 3/1 is Windows BMP, 3/10 Windows full Unicode, 3/0
    // Windows symbol, 1/0 Macintosh Roman and 0/3 Unicode BMP.
    uint16_t platform, encoding;
    std::string subtable;
};

std::string CmapTable(const std::vector<Encoded> &subtables)
{
    BigEndianWriter w;
    w.U16(0).U16(uint16_t(subtables.size()));
    // Offsets count from the start of the table: 4 header bytes plus 8 for each record, so a lone
    // subtable begins at 12. The subtables must follow in the same order as their records.
    size_t offset = 4 + 8 * subtables.size();
    for (const auto &s : subtables) {
        w.U16(s.platform).U16(s.encoding).U32(uint32_t(offset));
        offset += s.subtable.size();
    }
    for (const auto &s : subtables)
        w.bytes += s.subtable;
    return w.bytes;
}

// In the second segment the 0 in the glyph array means no glyph, so the delta is not added to it.
// The last segment is the closing one of format 4 and maps 0xFFFF to 0xFFFF + 1, which wraps to
// glyph 0.
const std::vector<Segment> kSegments = {
    {0x20, 0x7E, uint16_t(1 - 0x20), {}}, // 'A' -> 34
    {0xE0, 0xE2, 5, {100, 0, 102}},       // through the glyph array, delta added
    {0xFFFF, 0xFFFF, 1, {}},
};

std::optional<FontCmap> FileCmap(const char *path)
{
    // The table is a view into these bytes, which are gone once the function returns, while the
    // returned cmap is still used by the caller.
    const std::string file = ReadFileBytes(path);
    const auto directory = SfntDirectory::Parse(file);
    return directory ? FontCmap::Parse(directory->Table(FontTag("cmap"))) : std::nullopt;
}

} // namespace

TEST(FontCmap, Format4SegmentsAndGlyphArray)
{
    const auto cmap = FontCmap::Parse(CmapTable({{3, 1, Format4(kSegments)}}));
    ASSERT_TRUE(cmap);
    ASSERT_EQ(cmap->Subtables().size(), 1u);
    const CmapSubtable &s = cmap->Subtables()[0];
    EXPECT_EQ(s.format, 4);
    // The codes sit on and just beside the segment edges. 0x10041 has the low 16 bits of 'A' and
    // must not be cut down to it.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x1F, 0},   {0x20, 1}, {'A', 34},   {0x7E, 95}, {0x7F, 0},
        {0xE0, 105}, {0xE1, 0}, {0xE2, 107}, {0xE3, 0},  {0x10041, 0},
    };
    for (const auto &[code, glyph] : cases)
        EXPECT_EQ(cmap->GlyphIndex(s, code), glyph) << std::hex << code;
    const auto ranges = cmap->Ranges(s);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[1].first, 0xE0u);
    EXPECT_EQ(ranges[1].last, 0xE2u);
    EXPECT_EQ(ranges[2].first, 0xFFFFu);
    EXPECT_FALSE(cmap->IsSymbol());
}

TEST(FontCmap, Format12GroupsReachBeyondTheBasicPlane)
{
    const auto cmap =
        FontCmap::Parse(CmapTable({{3, 10, Format12({{0x41, 0x43, 10}, {0x1F600, 0x1F602, 20}})}}));
    ASSERT_TRUE(cmap);
    const CmapSubtable &s = cmap->Subtables()[0];
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x40, 0}, {0x41, 10}, {0x43, 12}, {0x44, 0}, {0x1F601, 21}, {0x1F603, 0}, {0xFFFFFFFF, 0},
    };
    for (const auto &[code, glyph] : cases)
        EXPECT_EQ(cmap->GlyphIndex(s, code), glyph) << std::hex << code;
    const auto ranges = cmap->Ranges(s);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1].first, 0x1F600u);
    EXPECT_EQ(ranges[1].last, 0x1F602u);
}

TEST(FontCmap, TextIsDrawnThroughTheBestUnicodeSubtable)
{
    const std::string symbol =
        Format4({{0xF041, 0xF041, uint16_t(7 - 0xF041), {}}, {0xFFFF, 0xFFFF, 1, {}}});
    // The glyph number shows which subtable answered for 'A': 50 comes from the full one, 34 would
    // come from the BMP one and 7 from the symbol one.
    const auto both = FontCmap::Parse(CmapTable(
        {{3, 0, symbol}, {3, 1, Format4(kSegments)}, {3, 10, Format12({{0x41, 0x41, 50}})}}));
    ASSERT_TRUE(both && both->TextSubtable());
    EXPECT_EQ(both->TextSubtable()->encodingId, kCmapWindowsFull);
    EXPECT_EQ(both->GlyphForCharacter('A'), 50u);

    // Only the symbol encoding: a code below 0x100 finds the glyph at 0xF000 + code.
    const auto onlySymbol = FontCmap::Parse(CmapTable({{3, 0, symbol}}));
    ASSERT_TRUE(onlySymbol);
    EXPECT_TRUE(onlySymbol->IsSymbol());
    EXPECT_EQ(onlySymbol->GlyphForCharacter('A'), 7u);
    EXPECT_EQ(onlySymbol->GlyphForCharacter(0xF041), 7u);
    EXPECT_EQ(onlySymbol->GlyphForCharacter('B'), 0u);
}

// A Macintosh byte table maps codes below 256 and is never the text subtable; one cut
// short is left out.
TEST(FontCmap, MacintoshByteTableMapsByteCodes)
{
    std::string bytes(256, '\0');
    bytes[0xB7] = 42;
    BigEndianWriter w;
    // Format 0 has a 6-byte header before its 256 glyph bytes, which makes the length 262.
    w.U16(0).U16(262).U16(0);
    const std::string format0 = w.bytes + bytes;
    const auto cmap = FontCmap::Parse(CmapTable({{3, 1, Format4(kSegments)}, {1, 0, format0}}));
    ASSERT_TRUE(cmap);
    ASSERT_NE(cmap->MacintoshBytes(), nullptr);
    EXPECT_EQ(cmap->GlyphIndex(*cmap->MacintoshBytes(), 0xB7), 42u);
    // 0x1B7 shares its low byte with 0xB7 but lies outside the byte table.
    EXPECT_EQ(cmap->GlyphIndex(*cmap->MacintoshBytes(), 0x1B7), 0u);
    EXPECT_EQ(cmap->TextSubtable()->format, 4);
    const auto cut = FontCmap::Parse(CmapTable({{1, 0, format0.substr(0, 100)}}));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->MacintoshBytes(), nullptr);
}

TEST(FontCmap, SymbolFontMapsThePrivateArea)
{
    const auto cmap = FileCmap(kWingdingsFile);
    ASSERT_TRUE(cmap);
    ASSERT_TRUE(cmap->IsSymbol());
    const CmapSubtable &s = *cmap->TextSubtable();
    EXPECT_EQ(s.platformId, kPlatformWindows);
    EXPECT_EQ(s.format, 4);
    const auto ranges = cmap->Ranges(s);
    ASSERT_GE(ranges.size(), 2u);
    EXPECT_EQ(ranges.front().first, 0xF020u);
    EXPECT_EQ(ranges.back().first, 0xFFFFu);
    EXPECT_NE(cmap->GlyphForCharacter(0x20), 0u);
    // The plain code and its private area twin, 0xF000 + 0x20, must reach the same glyph.
    EXPECT_EQ(cmap->GlyphForCharacter(0x20), cmap->GlyphIndex(s, 0xF020));
}

TEST(FontCmap, FullRepertoireFontPrefersFormat12)
{
    const auto cmap = FileCmap(kDejaVuSansFile);
    ASSERT_TRUE(cmap && cmap->TextSubtable());
    EXPECT_EQ(cmap->TextSubtable()->format, 12);
    // Glyph numbers as an independent font tool reads them.
    EXPECT_EQ(cmap->GlyphForCharacter('A'), 36u);
    // This code does not fit in 16 bits, so format 4 could not map it.
    EXPECT_EQ(cmap->GlyphForCharacter(0x10300), 5373u);
    // The BMP subtable agrees with the full one.
    for (const auto &s : cmap->Subtables()) {
        if (s.platformId == kPlatformWindows && s.encodingId == kCmapWindowsBmp) {
            for (uint32_t code : {0x41u, 0xE9u, 0x20ACu, 0x0416u})
                EXPECT_EQ(cmap->GlyphIndex(s, code), cmap->GlyphForCharacter(code)) << code;
        }
    }
}

TEST(FontCmap, DamagedSubtablesAreLeftOut)
{
    std::string hugeSegments = Format4(kSegments);
    hugeSegments[6] = char(0xFF); // segCountX2 far beyond the table
    std::string badArray = Format4(kSegments);
    // The sum skips the header, end codes, padding, start codes, deltas and the first range
    // offset. It lands on the high byte of the second one, turning 4 into 0x7F04.
    badArray[14 + 6 + 2 + 6 + 6 + 2] = char(0x7F); // glyph array offset past the end
    std::string hugeGroups = Format12({{0x41, 0x41, 1}});
    // The high byte of the group count turns 1 into 0x10000001.
    hugeGroups[12] = char(0x10);
    const auto cmap =
        FontCmap::Parse(CmapTable({{3, 1, hugeSegments}, {3, 10, hugeGroups}, {0, 3, badArray}}));
    ASSERT_TRUE(cmap);
    // The survivor is badArray: its damage touches only the codes 0xE0 to 0xE2, so 'A' still maps.
    ASSERT_EQ(cmap->Subtables().size(), 1u);
    EXPECT_EQ(cmap->GlyphForCharacter(0xE0), 0u); // array entry outside the table
    EXPECT_EQ(cmap->GlyphForCharacter('A'), 34u);

    std::string records = CmapTable({{3, 1, Format4(kSegments)}});
    // Nine records need 4 + 8 * 9 = 76 bytes and the table has 58, so the whole parse fails. A bad
    // offset in a record, as below, costs only that subtable.
    records[3] = 9; // more encoding records than the table holds
    EXPECT_FALSE(FontCmap::Parse(records));
    std::string pastEnd = CmapTable({{3, 1, Format4(kSegments)}});
    pastEnd[8] = char(0x7F); // subtable offset outside the table
    EXPECT_TRUE(FontCmap::Parse(pastEnd)->Subtables().empty());
    EXPECT_FALSE(FontCmap::Parse(""));
}

TEST(FontCmap, TruncatedRealTableNeverOverreads)
{
    const std::string file = ReadFileBytes(kDejaVuSansFile);
    const std::string table(SfntDirectory::Parse(file)->Table(FontTag("cmap")));
    // Tries each length up to 200, where the header and records lie, then goes on in steps of 997:
    // 1197, 2194 and so on. Results are dropped, because the test is about reads staying inside
    // the shortened copy.
    for (size_t n = 0; n <= table.size(); n += n < 200 ? 1 : 997) {
        const auto cmap = FontCmap::Parse(table.substr(0, n));
        if (!cmap)
            continue;
        for (const auto &s : cmap->Subtables()) {
            (void)cmap->Ranges(s);
            (void)cmap->GlyphIndex(s, 0x41);
        }
        (void)cmap->GlyphForCharacter(0x10300);
    }
}
