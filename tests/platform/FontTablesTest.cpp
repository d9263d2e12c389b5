/*
 * Checks the parsers of the head, hhea, OS/2, post and name tables, and the directory that locates
 * them, on two kinds of input. Installed fonts are loaded and indexed by FontFile, whose Table
 * views go to the parsers, and the fields are compared with known values; this needs the fonts at
 * the paths in GuiAppFixture.h. Damaged or rare forms are built by hand as zeroed strings, in
 * which PutU16 and PutU32 overwrite single fields in big-endian order at the offsets the font
 * format gives.
 */
#include "platform/fonts/FontTables.h"
#include "platform/fonts/FontNameTable.h"
#include "platform/fonts/SfntDirectory.h"

#include "GuiAppFixture.h"
#include "SerifMetricsFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A font file and its table directory, kept together because tables are views into it.
struct FontFile
{
    explicit FontFile(const std::string &path)
        : bytes(ReadFileBytes(path)), directory(SfntDirectory::Parse(bytes))
    {
    }
    // The array parameter takes exactly four characters and the terminator, so a tag literal of
    // another length does not compile. A file without a directory gives an empty view here, which
    // lets the parser refuse it.
    std::string_view Table(const char (&tag)[5]) const
    {
        return directory ? directory->Table(FontTag(tag)) : std::string_view();
    }

    // Must stay declared before directory: members are initialised in declaration order, and Parse
    // reads these bytes.
    std::string bytes;
    std::optional<SfntDirectory> directory;
};

// Overwrites two bytes in place and never grows the string, so at + 2 must not exceed its size.
void PutU16(std::string &bytes, size_t at, uint16_t value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}

void PutU32(std::string &bytes, size_t at, uint32_t value)
{
    PutU16(bytes, at, uint16_t(value >> 16));
    PutU16(bytes, at + 2, uint16_t(value));
}

} // namespace

TEST(FontTables, InstalledFontsReadAsTheirStyles)
{
    struct Case
    {
        const char *file;
        const char16_t *family;
        const char16_t *style;
        uint16_t macStyle;
        uint16_t weight;
        uint16_t os2Version;
    };
    const Case cases[] = {
        {kLiberationSerifFile, u"Liberation Serif", u"Regular", 0, 400, 3},
        {kLiberationSansBoldFile, u"Liberation Sans", u"Bold", kMacStyleBold, 700, 3},
        {kDejaVuSansFile, u"DejaVu Sans", u"Book", 0, 400, 1},
    };
    for (const auto &c : cases) {
        const FontFile font(c.file);
        // A failed assertion leaves the whole test, so the fonts after a missing one are not
        // tried.
        ASSERT_TRUE(font.directory) << c.file;
        const auto head = ParseHeadTable(font.Table("head"));
        const auto names = FontNameTable::Parse(font.Table("name"));
        const auto os2 = ParseOs2Table(font.Table("OS/2"));
        ASSERT_TRUE(head && names && os2) << c.file;
        EXPECT_EQ(head->unitsPerEm, 2048) << c.file;
        EXPECT_EQ(head->macStyle, c.macStyle) << c.file;
        EXPECT_EQ(names->Find(kNameFamily), c.family);
        EXPECT_EQ(names->Find(kNameSubfamily), c.style);
        EXPECT_EQ(os2->usWeightClass, c.weight) << c.file;
        EXPECT_EQ(os2->version, c.os2Version) << c.file;
        // The font states boldness twice, in OS/2 and in head, and the two bits must agree.
        EXPECT_EQ((os2->fsSelection & kOs2Bold) != 0, (c.macStyle & kMacStyleBold) != 0);
    }
}

TEST(FontTables, LiberationSerifAgreesWithAnIndependentReading)
{
    const auto &fixture = LoadSerifMetricsFixture();
    ASSERT_FALSE(fixture.fields.empty());
    const FontFile font(kLiberationSerifFile);
    const auto head = ParseHeadTable(font.Table("head"));
    const auto hhea = ParseHheaTable(font.Table("hhea"));
    const auto os2 = ParseOs2Table(font.Table("OS/2"));
    const auto post = ParsePostTable(font.Table("post"));
    const auto names = FontNameTable::Parse(font.Table("name"));
    ASSERT_TRUE(head && hhea && os2 && post && names);
    const std::map<std::string, int32_t> read = {
        {"head.unitsPerEm", head->unitsPerEm},
        {"head.fontRevision", head->fontRevision},
        {"head.macStyle", head->macStyle},
        {"hhea.ascender", hhea->ascender},
        {"hhea.descender", hhea->descender},
        {"hhea.lineGap", hhea->lineGap},
        {"hhea.advanceWidthMax", hhea->advanceWidthMax},
        {"OS/2.xAvgCharWidth", os2->xAvgCharWidth},
        {"OS/2.usWeightClass", os2->usWeightClass},
        {"OS/2.usWinAscent", os2->usWinAscent},
        {"OS/2.usWinDescent", os2->usWinDescent},
        {"OS/2.sTypoAscender", os2->sTypoAscender},
        {"OS/2.sTypoDescender", os2->sTypoDescender},
        {"OS/2.sTypoLineGap", os2->sTypoLineGap},
        {"OS/2.yStrikeoutPosition", os2->yStrikeoutPosition},
        {"OS/2.yStrikeoutSize", os2->yStrikeoutSize},
        {"post.underlinePosition", post->underlinePosition},
        {"post.underlineThickness", post->underlineThickness},
    };
    // Comparing whole maps also fails on a field that only one side has, so a field added to the
    // fixture must be added above too.
    EXPECT_EQ(read, fixture.fields);
    for (const auto &[id, name] : fixture.names) {
        // Each character is narrowed to one char, so this comparison suits ASCII names only.
        const WideString found = names->Find(uint16_t(id));
        EXPECT_EQ(std::string(found.begin(), found.end()), name) << id;
    }
}

// Every prefix of a real table is accepted exactly when it holds the table's fields, and
// never read past its end (the sanitizer build catches a stray read).
TEST(FontTables, TruncatedTablesAreRefusedNotOverread)
{
    using Accepts = bool (*)(std::string_view);
    // The minimum is the shortest length that the parser must accept. It is 0 for the name table,
    // whose size depends on its records; there the loop asserts nothing about acceptance and only
    // exercises the reads.
    const struct
    {
        uint32_t tag;
        Accepts accepts;
        size_t minimum;
    } tables[] = {
        {FontTag("head"), [](std::string_view t) { return ParseHeadTable(t).has_value(); }, 54},
        {FontTag("hhea"), [](std::string_view t) { return ParseHheaTable(t).has_value(); }, 36},
        {FontTag("OS/2"), [](std::string_view t) { return ParseOs2Table(t).has_value(); }, 96},
        {FontTag("post"), [](std::string_view t) { return ParsePostTable(t).has_value(); }, 32},
        {FontTag("name"), [](std::string_view t) { return FontNameTable::Parse(t).has_value(); },
         0},
    };
    const FontFile font(kLiberationSerifFile);
    for (const auto &t : tables) {
        const std::string_view table = font.directory->Table(t.tag);
        // A table shorter than its minimum would never reach the accepting side of the check
        // below.
        ASSERT_GE(table.size(), t.minimum);
        // Every length through the headers and records, then a sample of the rest.
        for (size_t n = 0; n <= table.size(); n += n < 600 ? 1 : 61) {
            const std::string prefix(table.substr(0, n)); // a copy, so an overread is caught
            const bool accepted = t.accepts(prefix);
            if (t.minimum > 0) {
                EXPECT_EQ(accepted, n >= t.minimum) << n;
            }
        }
    }
}

TEST(FontTables, Os2LengthMustMatchItsVersion)
{
    struct Case
    {
        uint16_t version;
        size_t length;
        bool accepted;
    };
    // The required length grows with the version: 78 bytes do for version 0 and 86 for version 1,
    // while 86 bytes that claim version 2 are refused. Versions 4 and 5 both pass with 96.
    const Case cases[] = {{0, 78, true},  {0, 77, false}, {1, 78, false}, {1, 86, true},
                          {2, 86, false}, {4, 96, true},  {5, 96, true}};
    for (const auto &c : cases) {
        std::string table(c.length, '\0');
        PutU16(table, 0, c.version);
        // The field takes bytes 92 and 93, which the shorter strings do not have.
        if (c.length >= 96)
            PutU16(table, 92, 0x2D); // usBreakChar
        const auto os2 = ParseOs2Table(table);
        EXPECT_EQ(os2.has_value(), c.accepted) << c.version << " " << c.length;
        if (os2 && c.version >= 2) {
            EXPECT_EQ(os2->usBreakChar, 0x2D);
        }
    }
}

TEST(FontTables, HeadRefusesAnImpossibleEmSize)
{
    std::string head(54, '\0');
    // 15 and 16385 lie one step outside the permitted range of 16 to 16384. All other bytes stay
    // zero throughout, so the em size alone decides between refusal here and acceptance of 1000
    // below.
    for (uint16_t units : {0, 15, 16385}) {
        PutU16(head, 18, units);
        EXPECT_FALSE(ParseHeadTable(head)) << units;
    }
    PutU16(head, 18, 1000);
    EXPECT_EQ(ParseHeadTable(head)->unitsPerEm, 1000);
}

TEST(FontTables, NameRecordsOutsideTheTableAreLeftOut)
{
    // Two records: the first points past the end, the second at "Ab" in UTF-16BE.
    std::string table(6 + 2 * 12 + 4, '\0');
    // The 34 bytes are a 6-byte header, two 12-byte records and 4 bytes of text, which puts the
    // storage at 30.
    PutU16(table, 2, 2);
    PutU16(table, 4, 30); // storage offset
    // The fields are platform, encoding, language, name id, length and offset within the storage.
    // Offset 100 means byte 130 of a 34-byte table, while offset 0 with length 4 covers exactly
    // bytes 30 to 33.
    const uint16_t records[2][6] = {{3, 1, 0x409, 1, 4, 100}, {3, 1, 0x409, 2, 4, 0}};
    for (size_t r = 0; r < 2; ++r)
        for (size_t f = 0; f < 6; ++f)
            PutU16(table, 6 + r * 12 + f * 2, records[r][f]);
    // The length is passed because the text begins with a zero byte, at which a plain literal
    // would end.
    table.replace(30, 4, std::string("\0A\0b", 4));
    const auto names = FontNameTable::Parse(table);
    ASSERT_TRUE(names);
    // One bad record costs only itself: the table still parses, and looking up the dropped name
    // gives an empty string.
    ASSERT_EQ(names->Records().size(), 1u);
    EXPECT_EQ(names->Find(kNameSubfamily), u"Ab");
    EXPECT_EQ(names->Find(kNameFamily), u"");

    // Three records would need 6 + 3 * 12 = 42 bytes of the 34. Unlike a bad record, this makes
    // the whole table fail.
    PutU16(table, 2, 3); // a record count that does not fit
    EXPECT_FALSE(FontNameTable::Parse(table));
}

TEST(FontTables, NameFallsBackToTheMacintoshRecord)
{
    std::string table(6 + 12 + 3, '\0');
    PutU16(table, 2, 1);
    PutU16(table, 4, 18);
    // The only record is a Macintosh one, so Find has no Windows name to prefer. Its 3 bytes of
    // text start at 18, right after the header and the record.
    const uint16_t record[6] = {kPlatformMacintosh, 0, 0, kNameFamily, 3, 0};
    for (size_t f = 0; f < 6; ++f)
        PutU16(table, 6 + f * 2, record[f]);
    table.replace(18, 3, "Ca\x8E"); // Mac Roman e acute
    EXPECT_EQ(FontNameTable::Parse(table)->Find(kNameFamily), u"Ca\u00E9");
}

TEST(SfntDirectory, FindsTablesOfFilesAndCollections)
{
    const FontFile serif(kLiberationSerifFile);
    // A plain font file counts as a single font whose directory starts at offset 0.
    EXPECT_EQ(SfntFontOffsets(serif.bytes), std::vector<uint32_t>{0});
    EXPECT_EQ(serif.Table("head").size(), 54u);
    EXPECT_TRUE(serif.Table("zzzz").empty());

    // A collection of two fonts that both point at the same directory.
    std::string collection(20, '\0');
    collection.replace(0, 4, "ttcf");
    PutU32(collection, 8, 2);
    // Both offsets equal the size of the 20-byte file, so no directory follows. They are still
    // returned as stored, because listing offsets does not look at what they point to.
    PutU32(collection, 12, 20);
    PutU32(collection, 16, 20);
    EXPECT_EQ(SfntFontOffsets(collection), (std::vector<uint32_t>{20, 20}));
    // At 4 bytes an offset this count needs 2^32 bytes, which wraps to 0 in 32-bit arithmetic and
    // would then seem to fit.
    PutU32(collection, 8, 0x40000000); // more offsets than the file holds
    EXPECT_TRUE(SfntFontOffsets(collection).empty());
    EXPECT_TRUE(SfntFontOffsets("GIF89a").empty());
    EXPECT_TRUE(SfntFontOffsets("").empty());
}

TEST(SfntDirectory, DamagedDirectoriesAndTableRecords)
{
    // The 12-byte header and two 16-byte records end at 44, where 8 bytes of table data follow, 52
    // in all.
    std::string file(12 + 2 * 16 + 8, '\0');
    PutU32(file, 0, 0x00010000);
    PutU16(file, 4, 2);
    // 'head' inside the file, 'hhea' reaching past its end.
    PutU32(file, 12, FontTag("head"));
    // Within a record the table's offset is at byte 8 and its length at byte 12, so the record at
    // 12 has them at 20 and 24.
    PutU32(file, 20, 44);
    PutU32(file, 24, 8);
    PutU32(file, 28, FontTag("hhea"));
    PutU32(file, 36, 44);
    // 44 + 0xFFFFFFF0 wraps to 28 in 32 bits, which lies inside the file, so the end must be
    // checked without wrapping. Only this table reads as empty; the directory stays usable.
    PutU32(file, 40, 0xFFFFFFF0);
    const auto directory = SfntDirectory::Parse(file);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->Table(FontTag("head")).size(), 8u);
    EXPECT_TRUE(directory->Table(FontTag("hhea")).empty());

    // Three records would end at 12 + 3 * 16 = 60, past the 52 bytes.
    PutU16(file, 4, 3); // a table count the file cannot hold
    EXPECT_FALSE(SfntDirectory::Parse(file));
    EXPECT_FALSE(SfntDirectory::Parse(file, 0xFFFFFFFF));
}
