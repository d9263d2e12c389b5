/*
 * Builds big-endian kern tables in memory and compares what ParseKernTable makes of them with the
 * expected pair lists. Subtable writes pairs behind a subtable header, and KernTable joins such
 * strings behind the table header. A test can therefore set one count, length, flag or version
 * wrong and leave the rest intact.
 */
#include "platform/fonts/FontKerning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::GlyphKerningPair;
using platform::ParseKernTable;

namespace {

struct RawPair
{
    uint16_t left, right;
    int16_t amount;
};

void PutU16(std::string &bytes, uint32_t value)
{
    bytes += char(value >> 8 & 0xFF);
    bytes += char(value & 0xFF);
}

// A format 0 subtable; length overrides the stored length field when given.
std::string Subtable(uint16_t coverage, const std::vector<RawPair> &pairs, int length = -1)
{
    std::string s;
    PutU16(s, 0);
    // The header is seven 16-bit fields, 14 bytes, and a pair takes three more, 6 bytes, so a
    // subtable with one pair stores 20.
    PutU16(s, length >= 0 ? uint32_t(length) : uint32_t(14 + 6 * pairs.size()));
    PutU16(s, coverage);
    PutU16(s, uint32_t(pairs.size()));
    PutU16(s, 0);
    PutU16(s, 0);
    PutU16(s, 0);
    for (const auto &p : pairs) {
        PutU16(s, p.left);
        PutU16(s, p.right);
        PutU16(s, uint16_t(p.amount));
    }
    return s;
}

std::string KernTable(const std::vector<std::string> &subtables, uint16_t version = 0)
{
    std::string t;
    PutU16(t, version);
    PutU16(t, uint32_t(subtables.size()));
    for (const auto &s : subtables)
        t += s;
    return t;
}

constexpr uint16_t kHorizontal = 0x01;
constexpr uint16_t kMinimum = 0x02;
constexpr uint16_t kCrossStream = 0x04;
constexpr uint16_t kOverride = 0x08;

} // namespace

TEST(FontKerning, SubtablesAddUpUnlessOneOverrides)
{
    const std::string table = KernTable({
        Subtable(kHorizontal, {{3, 4, 20}, {1, 2, -50}}), Subtable(kHorizontal, {{1, 2, -10}}),
        Subtable(kHorizontal | kOverride, {{3, 4, 5}}),
        Subtable(kHorizontal | kCrossStream, {{1, 2, 99}}),
        Subtable(kHorizontal | kMinimum, {{1, 2, 99}}),
        Subtable(0, {{5, 6, 99}}), // vertical kerning
    });
    // Pair 1,2 adds -50 and -10 to -60, while the override replaces the 20 of pair 3,4 with 5. The
    // three 99s must leave no trace, and the result is in glyph order although 3,4 was stored
    // first.
    const std::vector<GlyphKerningPair> expected = {{1, 2, -60}, {3, 4, 5}};
    EXPECT_EQ(ParseKernTable(table), expected);
}

TEST(FontKerning, LengthFieldThatWrapsIsNotTrusted)
{
    // A subtable too large for its 16-bit length field stores the length modulo 65536.
    std::vector<RawPair> many;
    for (uint16_t i = 0; i < 11000; ++i)
        many.push_back({i, uint16_t(i + 1), -1});
    // The true length is 66014, stored as 478, which points into the middle of the pairs. The
    // second subtable is found only if the pair count sets the step, and its -2 then turns pair
    // 0,1 from -1 into -3.
    const std::string table = KernTable({Subtable(kHorizontal, many, (14 + 6 * 11000) % 65536),
                                         Subtable(kHorizontal, {{0, 1, -2}})});
    const auto pairs = ParseKernTable(table);
    ASSERT_EQ(pairs.size(), 11000u);
    EXPECT_EQ(pairs.front(), (GlyphKerningPair{0, 1, -3}));
    EXPECT_EQ(pairs.back(), (GlyphKerningPair{10999, 11000, -1}));
}

TEST(FontKerning, OtherFormsAndDamageGiveNoPairs)
{
    const std::string good = KernTable({Subtable(kHorizontal, {{1, 2, -50}})});
    EXPECT_EQ(ParseKernTable(good).size(), 1u);
    EXPECT_TRUE(ParseKernTable(KernTable({Subtable(kHorizontal, {{1, 2, -50}})}, 1)).empty());
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_TRUE(ParseKernTable(good.substr(0, n)).empty()) << n;
    std::string moreSubtables = good;
    // Byte 3 is the low byte of the subtable count. The intact first subtable must not yield its
    // pair either.
    moreSubtables[3] = 2; // a second subtable that is not there
    EXPECT_TRUE(ParseKernTable(moreSubtables).empty());
    EXPECT_TRUE(ParseKernTable("").empty());
}
