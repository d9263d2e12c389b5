/*
 * Checks which character codes a font is said to cover. CmapTable assembles a table byte by byte
 * from code ranges, Codes parses it and passes the result on, and the tests compare the returned
 * list and the found flag. A font without a usable subtable gets a Latin-1 list and found set to
 * false.
 */
#include "foundation/fonts/FontCodePoints.h"

#include "platform/fonts/FontCmap.h"
#include "support/BigEndianBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Range = std::pair<uint32_t, uint32_t>;

// A 'cmap' table with one Windows subtable of the encoding, mapping the ranges (a format 4
// subtable gets its closing 0xFFFF segment added).
std::string CmapTable(uint16_t encoding, uint16_t format, std::vector<Range> ranges)
{
    std::string subtable;
    if (format == 4) {
        ranges.push_back({0xFFFF, 0xFFFF});
        const auto segments = uint32_t(ranges.size());
        AppendU16(subtable, 4);
        AppendU16(subtable, 0); // length, not trusted
        AppendU16(subtable, 0);
        // The format stores twice the number of segments: three ranges and the closing one give 8.
        AppendU16(subtable, segments * 2);
        AppendU16(subtable, 0);
        AppendU16(subtable, 0);
        AppendU16(subtable, 0);
        // The layout wants all end codes first, then a zero word, then all start codes.
        for (const auto &r : ranges)
            AppendU16(subtable, r.second);
        AppendU16(subtable, 0);
        for (const auto &r : ranges)
            AppendU16(subtable, r.first);
        // A delta of 1 maps each code to the glyph one higher, so code 0 gets glyph 1 and counts
        // as mapped. For 0xFFFF the sum wraps to 0, the missing glyph.
        for (size_t i = 0; i < 2 * ranges.size(); ++i)
            AppendU16(subtable, i < ranges.size() ? 1 : 0); // deltas, then range offsets
    } else {
        AppendU16(subtable, 12);
        AppendU16(subtable, 0);
        AppendU32(subtable, 0);
        AppendU32(subtable, 0);
        AppendU32(subtable, uint32_t(ranges.size()));
        for (const auto &r : ranges) {
            AppendU32(subtable, r.first);
            AppendU32(subtable, r.second);
            AppendU32(subtable, 1);
        }
    }
    std::string table;
    AppendU16(table, 0);
    AppendU16(table, 1);
    AppendU16(table, 3);
    AppendU16(table, encoding);
    // The subtable starts after the 4-byte header and its single 8-byte record.
    AppendU32(table, 12);
    return table + subtable;
}

std::vector<uint32_t> Codes(const std::string &table, bool &found)
{
    const auto cmap = platform::FontCmap::Parse(table);
    EXPECT_TRUE(cmap.has_value());
    return FontCodePoints(cmap ? &*cmap : nullptr, found);
}

std::vector<uint32_t> Span(uint32_t first, uint32_t last)
{
    std::vector<uint32_t> codes;
    for (uint32_t c = first; c <= last; ++c)
        codes.push_back(c);
    return codes;
}

TEST(FontCodePoints, PrintableCodesOfTheSegments)
{
    bool found = false;
    const auto codes = Codes(CmapTable(1, 4, {{0x0410, 0x0412}, {0, 0x22}, {0x7E, 0xA1}}), found);
    EXPECT_TRUE(found);
    // The codes come out ascending although the ranges went in unordered. Controls below 0x20 and
    // from 0x80 to 0x9F are dropped, while 0x7F stays.
    std::vector<uint32_t> expected = {0x20, 0x21, 0x22,  0x7E,  0x7F,
                                      0xA0, 0xA1, 0x410, 0x411, 0x412};
    EXPECT_EQ(codes, expected);
}

TEST(FontCodePoints, SymbolAreaIsShiftedDown)
{
    bool found = false;
    // The shift is 0xF000, so 0xF020 becomes 0x20.
    EXPECT_EQ(Codes(CmapTable(0, 4, {{0xF020, 0xF0FF}}), found), Span(0x20, 0xFF));
    // A font that also maps codes below the area keeps its codes as they are.
    const auto mixed = Codes(CmapTable(0, 4, {{0x41, 0x41}, {0xF020, 0xF021}}), found);
    EXPECT_EQ(mixed, (std::vector<uint32_t>{0x41, 0xF020, 0xF021}));
}

TEST(FontCodePoints, WithoutAUsableSubtableTheFontCoversLatin1)
{
    std::vector<uint32_t> latin1 = Span(0x20, 0x7F);
    const auto high = Span(0xA0, 0xFF);
    latin1.insert(latin1.end(), high.begin(), high.end());
    // The flag starts as true to show that the call resets it.
    bool found = true;
    EXPECT_EQ(FontCodePoints(nullptr, found), latin1);
    EXPECT_FALSE(found);
    // Only a Windows Unicode or symbol subtable counts.
    std::string macOnly = CmapTable(1, 4, {{0x410, 0x412}});
    // Bytes 4 and 5 hold the platform number, high byte first.
    macOnly[5] = 1; // platform 1
    EXPECT_EQ(Codes(macOnly, found), latin1);
    EXPECT_FALSE(found);
}

TEST(FontCodePoints, OverlappingLargeGroupsCostNoMoreThanTheirUnion)
{
    // Walking each group would mean 2000 times 2^32 steps. The ranges have to be cut at 0x10FFFF
    // and merged before they are expanded, and the extra group must not add a duplicate.
    std::vector<Range> groups(2000, Range{0, 0xFFFFFFFF});
    groups.push_back({0x10FFFF, 0x10FFFF});
    bool found = false;
    const auto codes = Codes(CmapTable(1, 12, groups), found);
    EXPECT_TRUE(found);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), 0x20u);
    EXPECT_EQ(codes.back(), 0x10FFFFu);
    // Of 0x110000 possible codes, the two blocks of 32 control codes are missing, which leaves
    // 1114048.
    EXPECT_EQ(codes.size(), 0x110000u - 32 - 32);
}

} // namespace
