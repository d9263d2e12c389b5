#include "platform/fonts/FontHandle.h"
#include "platform/fonts/SymbolEncoding.h"

#include "GuiAppFixture.h"
#include "SerifMetricsFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

class FontHandleTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureGuiApp(); }

    static std::unique_ptr<FontHandle> Make(const WideString &face, int32_t height,
                                            int32_t weight = 400, bool italic = false)
    {
        FontDescription d;
        d.face = face;
        d.height = height;
        d.weight = weight;
        d.italic = italic;
        return FontHandle::Create(d);
    }
};

int32_t Scaled(int32_t units, int32_t pixels, int32_t unitsPerEm)
{
    return int32_t(std::lround(double(units) * pixels / unitsPerEm));
}

} // namespace

// At one pixel per font unit, widths and kerning read through the font handle are the
// font's own values, as an independent tool read them.
TEST_F(FontHandleTest, WidthsAndKerningAgreeWithTheFontTables)
{
    const auto &fixture = LoadSerifMetricsFixture();
    ASSERT_FALSE(fixture.advances.empty());
    ASSERT_FALSE(fixture.kerns.empty());
    const int32_t unitsPerEm = fixture.fields.at("head.unitsPerEm");
    for (const WideString face : {u"Liberation Serif", u"Times New Roman"}) {
        const auto font = Make(face, -unitsPerEm);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->Family(), u"Liberation Serif");
        for (const auto &a : fixture.advances)
            EXPECT_EQ(font->CharWidth(a.code), a.width) << std::hex << uint32_t(a.code);
        const auto pairs = font->KerningPairs();
        ASSERT_TRUE(std::is_sorted(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        }));
        for (const auto &k : fixture.kerns) {
            const auto at = std::find_if(pairs.begin(), pairs.end(), [&k](const KerningPair &p) {
                return p.first == k.first && p.second == k.second;
            });
            ASSERT_NE(at, pairs.end()) << std::hex << int(k.first) << " " << int(k.second);
            EXPECT_EQ(at->amount, k.amount);
        }
    }
}

TEST_F(FontHandleTest, MetricsAtScreenSizes)
{
    const auto &f = LoadSerifMetricsFixture().fields;
    const int32_t em = f.at("head.unitsPerEm");
    for (int32_t pixels : {13, 16, 21, 256}) {
        const auto font = Make(u"Liberation Serif", -pixels);
        ASSERT_TRUE(font);
        const TextMetrics &m = font->Metrics();
        const OutlineMetrics &o = font->Outline();
        EXPECT_EQ(font->PixelSize(), pixels);
        EXPECT_EQ(m.ascent, Scaled(f.at("OS/2.usWinAscent"), pixels, em));
        EXPECT_EQ(m.descent, Scaled(f.at("OS/2.usWinDescent"), pixels, em));
        EXPECT_EQ(m.height, m.ascent + m.descent);
        EXPECT_EQ(m.height - m.internalLeading, pixels);
        EXPECT_EQ(m.aveCharWidth, Scaled(f.at("OS/2.xAvgCharWidth"), pixels, em));
        EXPECT_EQ(o.emSquare, em);
        EXPECT_EQ(o.macAscent, Scaled(f.at("hhea.ascender"), pixels, em));
        EXPECT_EQ(o.macDescent, Scaled(f.at("hhea.descender"), pixels, em));
        EXPECT_EQ(o.macLineGap, Scaled(f.at("hhea.lineGap"), pixels, em));
        EXPECT_EQ(o.underlinePosition, Scaled(f.at("post.underlinePosition"), pixels, em));
    }
    // The layout's own sums start from these: 16 px Liberation Serif.
    const auto font = Make(u"Liberation Serif", -16);
    EXPECT_EQ(font->Metrics().ascent, 14);
    EXPECT_EQ(font->Metrics().descent, 3);
    EXPECT_EQ(font->Metrics().externalLeading, 1);
    EXPECT_EQ(font->Metrics().pitchAndFamily, kVariablePitch | kFamilyRoman);
    EXPECT_EQ(font->Metrics().charSet, kAnsiCharSet);
}

TEST_F(FontHandleTest, HeightChoosesTheSize)
{
    // A positive height is the cell: ascent plus descent.
    const auto cell = Make(u"Liberation Serif", 2268);
    EXPECT_EQ(cell->PixelSize(), 2048);
    EXPECT_EQ(cell->Metrics().height, 2268);
    EXPECT_EQ(Make(u"Liberation Serif", 0)->PixelSize(), kDefaultFontPixelSize);
    EXPECT_EQ(Make(u"Liberation Serif", -1)->PixelSize(), 1);
    EXPECT_GT(Make(u"Liberation Serif", -2147483647 - 1)->PixelSize(), 0);
}

TEST_F(FontHandleTest, HorizontalScaleWidensEveryAdvance)
{
    const auto natural = Make(u"Liberation Sans", -32);
    FontDescription d = natural->Description();
    d.width = natural->Metrics().aveCharWidth * 2;
    const auto wide = FontHandle::Create(d);
    ASSERT_TRUE(wide);
    EXPECT_DOUBLE_EQ(wide->HorizontalScale(), 2.0);
    EXPECT_EQ(wide->Metrics().aveCharWidth, d.width);
    EXPECT_NEAR(wide->Advance('W'), 2 * natural->Advance('W'), 1e-6);
    EXPECT_EQ(wide->Metrics().height, natural->Metrics().height);
}

TEST_F(FontHandleTest, StylesAndClassesResolveToInstalledFaces)
{
    const auto bold = Make(u"Arial", -20, 700);
    EXPECT_EQ(bold->Family(), u"Liberation Sans");
    EXPECT_TRUE(bold->Head().macStyle & kMacStyleBold);
    EXPECT_EQ(bold->Metrics().weight, 700);
    EXPECT_EQ(bold->Metrics().pitchAndFamily, kVariablePitch | kFamilySwiss);

    const auto italic = Make(u"Times New Roman", -20, 400, true);
    EXPECT_TRUE(italic->Head().macStyle & kMacStyleItalic);
    EXPECT_LT(italic->Outline().italicAngle, 0);
    EXPECT_TRUE(italic->Metrics().italic);

    FontDescription unknown;
    unknown.face = u"No Such Typewriter";
    unknown.pitchAndFamily = kFixedPitch | kFamilyModern;
    const auto mono = FontHandle::Create(unknown);
    EXPECT_EQ(mono->Family(), u"Liberation Mono");
    EXPECT_EQ(mono->Metrics().pitchAndFamily, kFixedPitch | kFamilyModern);
    EXPECT_EQ(mono->CharWidth('i'), mono->CharWidth('W'));
}

TEST_F(FontHandleTest, SymbolFontDrawsLowCodesFromThePrivateArea)
{
    const auto font = Make(u"Wingdings", -32);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Family(), u"Wingdings");
    EXPECT_EQ(font->Metrics().charSet, kSymbolCharSet);
    ASSERT_TRUE(font->Cmap() && font->Cmap()->IsSymbol());
    EXPECT_NE(font->GlyphIndex(0x20), 0u);
    EXPECT_EQ(font->GlyphIndex(0x20), font->GlyphIndex(0xF020));
    EXPECT_EQ(font->CharWidth(0x20), font->CharWidth(0xF020));
}

// The Symbol font documents name has a Unicode text table here: its symbol codes, in
// both their places, draw as the symbols of its byte table; the encoding's table, for
// fonts without one, is checked at its telling places.
TEST_F(FontHandleTest, UnicodeSymbolFontDrawsSymbolCodesAsTheirSymbols)
{
    struct Code
    {
        char32_t code;
        char32_t character;
    } codes[] = {{0xB7, 0x2022}, {0xF0B7, 0x2022}, {0x61, 0x03B1}, {0x44, 0x0394},
                 {0xA0, 0x20AC}, {0xD6, 0x221A},   {0x20, 0x20},   {0xF0, 0},
                 {0x80, 0},      {0x1F, 0},        {0x100, 0},     {0xF100, 0}};
    for (const Code &c : codes)
        EXPECT_EQ(SymbolToUnicode(c.code), c.character) << std::hex << uint32_t(c.code);

    const auto symbol = Make(u"Symbol", -32);
    ASSERT_TRUE(symbol);
    ASSERT_TRUE(symbol->Cmap());
    if (symbol->Cmap()->IsSymbol())
        GTEST_SKIP() << "this Symbol font carries the symbol encoding itself";
    // The font keeps its symbols at their codes in its byte table; its Unicode table
    // would give other glyphs (0xB7, the bullet, would draw as U+00B7's glyph).
    const CmapSubtable *bytes = symbol->Cmap()->MacintoshBytes();
    ASSERT_NE(bytes, nullptr);
    const CmapSubtable &unicode = *symbol->Cmap()->TextSubtable();
    for (char32_t code : {0xB7, 0xF0B7, 0x61, 0xA5, 0xAE})
        EXPECT_EQ(symbol->GlyphIndex(code), symbol->Cmap()->GlyphIndex(*bytes, code & 0xFF))
            << std::hex << uint32_t(code);
    EXPECT_NE(symbol->GlyphIndex(0xB7), symbol->Cmap()->GlyphIndex(unicode, 0xB7));
    EXPECT_EQ(symbol->GlyphIndex(0x2022), symbol->Cmap()->GlyphIndex(unicode, 0x2022));
    // Other fonts keep their letters.
    const auto serif = Make(u"Liberation Serif", -32);
    EXPECT_EQ(serif->GlyphIndex(0x61),
              serif->Cmap()->GlyphIndex(*serif->Cmap()->TextSubtable(), 0x61));
}

// Characters a font lacks are drawn and measured with a font of another family that has
// them, at the same em and style; a symbol font keeps its own glyphs, and a character no
// font has stays with the font asked for.
TEST_F(FontHandleTest, CharactersTheFontLacksComeFromAFontThatHasThem)
{
    constexpr char32_t kIdeograph = 0x4E2D;
    const auto serif = Make(u"Liberation Serif", -40, 700);
    ASSERT_TRUE(serif);
    ASSERT_EQ(serif->GlyphIndex(kIdeograph), 0u);
    EXPECT_EQ(&serif->FontFor('A'), serif.get());
    const FontHandle &fallback = serif->FontFor(kIdeograph);
    ASSERT_NE(&fallback, serif.get());
    EXPECT_NE(fallback.Family(), u"Liberation Serif");
    EXPECT_NE(fallback.GlyphIndex(kIdeograph), 0u);
    EXPECT_EQ(fallback.PixelSize(), 40);
    EXPECT_EQ(fallback.Description().weight, 700);
    EXPECT_EQ(&serif->FontFor(kIdeograph), &fallback) << "made once";
    EXPECT_GT(serif->Advance(kIdeograph), serif->Advance('A'));
    EXPECT_DOUBLE_EQ(serif->Advance(kIdeograph), fallback.Advance(kIdeograph));
    // A horizontally scaled font scales the fallback's advances too.
    FontDescription d = serif->Description();
    d.width = serif->Metrics().aveCharWidth * 2;
    const auto wide = FontHandle::Create(d);
    ASSERT_TRUE(wide);
    EXPECT_NEAR(wide->Advance(kIdeograph), 2 * fallback.Advance(kIdeograph), 1e-6);

    const auto wingdings = Make(u"Wingdings", -40);
    EXPECT_EQ(&wingdings->FontFor(kIdeograph), wingdings.get());
    constexpr char32_t kUnassigned = 0x10FFFD;
    EXPECT_EQ(&serif->FontFor(kUnassigned), serif.get());
}

// A classic symbol face that is not installed is drawn by a text face of its class, not
// by Symbol: each code draws the sign it stands for, from a font that has it, and a code
// the face's set leaves undefined draws the missing-glyph box, as the face itself does.
TEST_F(FontHandleTest, MissingSymbolFaceDrawsTheSignsItsCodesStandFor)
{
    FontDescription d;
    d.face = u"Monotype Sorts";
    d.height = -32;
    d.charSet = kSymbolCharSet;
    d.pitchAndFamily = kFamilyDecorative;
    const auto font = FontHandle::Create(d);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Family(), u"Liberation Sans");
    const std::pair<char32_t, char32_t> signs[] = {
        {0x33, 0x2713}, {0xF06E, 0x25A0}, {0xD8, 0x2798}, {0xAC, 0x2460}};
    for (const auto &[code, sign] : signs) {
        const FontHandle &drawing = font->FontFor(code);
        const uint32_t glyph = drawing.GlyphIndex(code);
        EXPECT_NE(glyph, 0u) << std::hex << uint32_t(code);
        ASSERT_TRUE(drawing.Cmap());
        EXPECT_EQ(glyph, drawing.Cmap()->GlyphForCharacter(sign)) << std::hex << uint32_t(code);
        EXPECT_GT(font->Advance(code), 0);
    }
    EXPECT_EQ(font->GlyphIndex(0xF0), 0u);
    EXPECT_EQ(&font->FontFor(0xF0), font.get());
}

// An installed symbol face keeps its own glyphs; a sign it lacks comes from a font that
// has the character the code stands for.
TEST_F(FontHandleTest, SignsAnInstalledSymbolFaceLacksComeFromAFontThatHasThem)
{
    const auto wingdings = Make(u"Wingdings", -32);
    ASSERT_TRUE(wingdings);
    ASSERT_EQ(wingdings->Family(), u"Wingdings");
    constexpr char32_t kCheckBox = 0xFE;
    ASSERT_NE(wingdings->GlyphIndex(kCheckBox), 0u);
    EXPECT_EQ(&wingdings->FontFor(kCheckBox), wingdings.get());
    constexpr char32_t kSmiley = 0x4A;
    ASSERT_EQ(wingdings->GlyphIndex(kSmiley), 0u) << "this Wingdings has the smiley itself";
    const FontHandle &drawing = wingdings->FontFor(kSmiley);
    ASSERT_NE(&drawing, wingdings.get());
    EXPECT_EQ(drawing.GlyphIndex(kSmiley), drawing.Cmap()->GlyphForCharacter(0x263A));
    EXPECT_NE(drawing.GlyphIndex(kSmiley), 0u);
}

TEST_F(FontHandleTest, TablesAreHandedOver)
{
    const auto font = Make(u"DejaVu Sans", -16);
    EXPECT_EQ(font->Table(FontTag("head")).size(), 54u);
    EXPECT_TRUE(font->Table(FontTag("zzzz")).empty());
    EXPECT_EQ(font->GlyphIndex(0x10300), 5373u); // beyond the BMP through format 12
}

TEST_F(FontHandleTest, DamagedFontIsSkippedForItsStandIn)
{
    // A copy of a font unknown to fontconfig whose OS/2 table gives a cell of no height,
    // which no size can be derived from.
    std::string file = ReadFileBytes("/usr/share/wine/fonts/tahoma.ttf");
    ASSERT_FALSE(file.empty());
    const size_t tables = size_t(uint8_t(file[4])) << 8 | uint8_t(file[5]);
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * i;
        if (file.compare(record, 4, "OS/2") != 0)
            continue;
        const size_t offset = size_t(uint8_t(file[record + 8])) << 24 |
                              size_t(uint8_t(file[record + 9])) << 16 |
                              size_t(uint8_t(file[record + 10])) << 8 | uint8_t(file[record + 11]);
        file.replace(offset + 74, 4, 4, '\0'); // usWinAscent, usWinDescent
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("damaged.ttf");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.data(), qint64(file.size()));
    }
    const int32_t id = AddFontFile(path.toStdU16String());
    ASSERT_GE(id, 0);
    FontDescription d;
    d.face = u"Tahoma";
    d.height = -16;
    d.pitchAndFamily = kFamilySwiss;
    const auto font = FontHandle::Create(d);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Family(), u"Liberation Sans");
    EXPECT_TRUE(RemoveFontFile(id));
}
