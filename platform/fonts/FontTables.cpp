/*
 * Turns the raw bytes of a font's metric tables into plain structs. Each parser is independent and
 * keeps nothing of its input. For the tables with a fixed minimum size the length is checked once
 * at the start, so the field reads after it all lie inside the table and need no checks of their
 * own; a new field must stay below that size or raise it. The numbers passed to the reads are byte
 * offsets from the start of the table.
 */
#include "platform/fonts/FontTables.h"

#include "platform/BigEndianView.h"

namespace platform {

namespace {

constexpr size_t kHeadSize = 54;
constexpr size_t kHheaSize = 36;
constexpr size_t kPostSize = 32;

// The length an OS/2 table of each version has at least.
size_t Os2SizeForVersion(uint16_t version)
{
    // Version 0 ends after the 16-bit usWinDescent at 76, hence 78. Version 1 adds two 32-bit code
    // page ranges (86), and version 2 adds five 16-bit fields (96). Later versions are held to the
    // same 96.
    if (version == 0)
        return 78;
    return version == 1 ? 86 : 96;
}

} // namespace

std::optional<HeadTable> ParseHeadTable(std::string_view table)
{
    BigEndianView v(table);
    if (!v.Has(0, kHeadSize))
        return std::nullopt;
    HeadTable head;
    head.fontRevision = v.S32(4);
    head.flags = v.U16(16);
    head.unitsPerEm = v.U16(18);
    head.xMin = v.S16(36);
    head.yMin = v.S16(38);
    head.xMax = v.S16(40);
    head.yMax = v.S16(42);
    head.macStyle = v.U16(44);
    head.lowestRecPPEM = v.U16(46);
    head.indexToLocFormat = v.S16(50);
    // Every scaled metric divides by the em size.
    if (head.unitsPerEm < 16 || head.unitsPerEm > 16384)
        return std::nullopt;
    return head;
}

std::optional<HheaTable> ParseHheaTable(std::string_view table)
{
    BigEndianView v(table);
    if (!v.Has(0, kHheaSize))
        return std::nullopt;
    HheaTable hhea;
    hhea.ascender = v.S16(4);
    hhea.descender = v.S16(6);
    hhea.lineGap = v.S16(8);
    hhea.advanceWidthMax = v.U16(10);
    hhea.numberOfHMetrics = v.U16(34);
    return hhea;
}

std::optional<Os2Table> ParseOs2Table(std::string_view table)
{
    BigEndianView v(table);
    Os2Table os2;
    os2.version = v.U16(0);
    // The version decides how many bytes are required, so its own read has to succeed before it is
    // used.
    if (!v.ok() || !v.Has(0, Os2SizeForVersion(os2.version)))
        return std::nullopt;
    os2.xAvgCharWidth = v.S16(2);
    os2.usWeightClass = v.U16(4);
    os2.usWidthClass = v.U16(6);
    os2.fsType = v.U16(8);
    os2.yStrikeoutSize = v.S16(26);
    os2.yStrikeoutPosition = v.S16(28);
    os2.sFamilyClass = v.S16(30);
    for (size_t i = 0; i < os2.panose.size(); ++i)
        os2.panose[i] = v.U8(32 + i);
    // The four ranges lie at 42, 46, 50 and 54; bytes 58 to 61 are passed over before fsSelection.
    for (size_t i = 0; i < os2.ulUnicodeRange.size(); ++i)
        os2.ulUnicodeRange[i] = v.U32(42 + 4 * i);
    os2.fsSelection = v.U16(62);
    os2.usFirstCharIndex = v.U16(64);
    os2.usLastCharIndex = v.U16(66);
    os2.sTypoAscender = v.S16(68);
    os2.sTypoDescender = v.S16(70);
    os2.sTypoLineGap = v.S16(72);
    os2.usWinAscent = v.U16(74);
    os2.usWinDescent = v.U16(76);
    if (os2.version >= 1) {
        os2.ulCodePageRange[0] = v.U32(78);
        os2.ulCodePageRange[1] = v.U32(82);
    }
    if (os2.version >= 2) {
        os2.sxHeight = v.S16(86);
        os2.sCapHeight = v.S16(88);
        os2.usDefaultChar = v.U16(90);
        os2.usBreakChar = v.U16(92);
    }
    return os2;
}

std::optional<PostTable> ParsePostTable(std::string_view table)
{
    BigEndianView v(table);
    if (!v.Has(0, kPostSize))
        return std::nullopt;
    PostTable post;
    post.italicAngle = v.S32(4);
    post.underlinePosition = v.S16(8);
    post.underlineThickness = v.S16(10);
    // The flag is stored as 32 bits, and a value other than 0 means fixed pitch.
    post.isFixedPitch = v.U32(12) != 0;
    return post;
}

std::optional<uint16_t> ParseMaxpGlyphCount(std::string_view table)
{
    BigEndianView v(table);
    // Reading at offset 4 needs just six bytes, so a table cut short after the count is still
    // accepted.
    const uint16_t count = v.U16(4);
    return v.ok() ? std::optional<uint16_t>(count) : std::nullopt;
}

} // namespace platform
