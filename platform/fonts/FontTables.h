#pragma once
// The fixed-layout tables of a TrueType/OpenType font that text metrics come from: 'head',
// 'hhea', 'OS/2', 'post' and the glyph count of 'maxp'. Values are in font units (unitsPerEm to the
// em) as stored. Font files come from outside, so every parser checks the table's length first and
// gives std::nullopt for a table too short for its version or with impossible values.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A table tag as the four characters of its name ("head", "OS/2").
constexpr uint32_t FontTag(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
           uint32_t(uint8_t(name[2])) << 8 | uint32_t(uint8_t(name[3]));
}

// macStyle bits.
constexpr uint16_t kMacStyleBold = 1;
constexpr uint16_t kMacStyleItalic = 2;

struct HeadTable
{
    int32_t fontRevision = 0; // 16.16 fixed point, set by the font's maker
    uint16_t flags = 0;
    uint16_t unitsPerEm = 0; // 16 to 16384
    int16_t xMin = 0;
    int16_t yMin = 0;
    int16_t xMax = 0;
    int16_t yMax = 0;
    uint16_t macStyle = 0;
    uint16_t lowestRecPPEM = 0;
    int16_t indexToLocFormat = 0;
};

struct HheaTable
{
    int16_t ascender = 0;
    int16_t descender = 0; // below the baseline: negative
    int16_t lineGap = 0;
    uint16_t advanceWidthMax = 0;
    uint16_t numberOfHMetrics = 0;
};

// fsSelection bits.
constexpr uint16_t kOs2Italic = 0x01;
constexpr uint16_t kOs2Bold = 0x20;
constexpr uint16_t kOs2UseTypoMetrics = 0x80;

// The fields of versions 1 and 2 hold 0 in a table of an earlier version.
struct Os2Table
{
    uint16_t version = 0;
    int16_t xAvgCharWidth = 0;
    uint16_t usWeightClass = 0;
    uint16_t usWidthClass = 0;
    uint16_t fsType = 0;
    int16_t yStrikeoutSize = 0;
    int16_t yStrikeoutPosition = 0;
    int16_t sFamilyClass = 0;
    std::array<uint8_t, 10> panose{};
    std::array<uint32_t, 4> ulUnicodeRange{};
    uint16_t fsSelection = 0;
    uint16_t usFirstCharIndex = 0;
    uint16_t usLastCharIndex = 0;
    int16_t sTypoAscender = 0;
    int16_t sTypoDescender = 0;
    int16_t sTypoLineGap = 0;
    uint16_t usWinAscent = 0;
    uint16_t usWinDescent = 0;                 // below the baseline: positive
    std::array<uint32_t, 2> ulCodePageRange{}; // version 1 on
    int16_t sxHeight = 0;                      // version 2 on
    int16_t sCapHeight = 0;
    uint16_t usDefaultChar = 0;
    uint16_t usBreakChar = 0;
};

struct PostTable
{
    int32_t italicAngle = 0; // 16.16 fixed point, degrees counter-clockwise
    int16_t underlinePosition = 0;
    int16_t underlineThickness = 0;
    bool isFixedPitch = false;
};

std::optional<HeadTable> ParseHeadTable(std::string_view table);
std::optional<HheaTable> ParseHheaTable(std::string_view table);
std::optional<Os2Table> ParseOs2Table(std::string_view table);
std::optional<PostTable> ParsePostTable(std::string_view table);
// The number of glyphs the font has.
std::optional<uint16_t> ParseMaxpGlyphCount(std::string_view table);

} // namespace platform
