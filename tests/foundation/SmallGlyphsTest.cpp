/*
 * Builds a strip in memory and checks that glyphs are cut from the right place, take the
 * background in their key pixels and scale with the resolution. Grey level i in glyph i shows
 * which glyph a pixel came from.
 */
#include "foundation/pictures/SmallGlyphs.h"

#include <gtest/gtest.h>

namespace {

// A strip whose glyph i is filled with grey level i, its top-left pixel in the key colour.
QImage MakeStrip(int32_t glyphs)
{
    // Glyphs 0-25 are 16 pixels wide and later ones 21, so glyph 26 starts at 21 × 26 - 130 = 416
    // = 16 × 26. The width formula holds for 26 glyphs or more.
    QImage strip(16 * 26 + 21 * (glyphs - 26), 16, QImage::Format_RGB32);
    for (int32_t i = 0; i < glyphs; ++i) {
        const int32_t x = i < 26 ? 16 * i : 21 * i - 130;
        const int32_t width = i < 26 ? 16 : 21;
        for (int32_t row = 0; row < 16; ++row)
            for (int32_t column = 0; column < width; ++column)
                strip.setPixel(x + column, row, qRgb(i, i, i));
        strip.setPixel(x, 0, qRgb(0x80, 0x80, 0x00));
    }
    return strip;
}

TEST(SmallGlyphsTest, GlyphsAreCutFromTheirPlaceInTheStrip)
{
    const QImage strip = MakeStrip(30);
    struct Case
    {
        int32_t index;
        int32_t width;
    };
    for (const Case &c : {Case{0, 16}, Case{25, 16}, Case{26, 21}, Case{29, 21}}) {
        const QImage glyph = GetSmallGlyphBitmap(strip, c.index, 0x0000FF);
        ASSERT_FALSE(glyph.isNull()) << c.index;
        EXPECT_EQ(glyph.size(), QSize(c.width, 16)) << c.index;
        EXPECT_EQ(glyph.pixel(c.width - 1, 15), qRgb(c.index, c.index, c.index)) << c.index;
        EXPECT_EQ(glyph.pixel(0, 0), qRgb(0xFF, 0, 0)) << c.index; // key became background
    }
    // The strip ends at glyph 29, so 30 is the first index past it.
    EXPECT_TRUE(GetSmallGlyphBitmap(strip, 30, 0).isNull());
    EXPECT_TRUE(GetSmallGlyphBitmap(strip, -1, 0).isNull());
}

TEST(SmallGlyphsTest, GlyphsAreScaledToTheScreen)
{
    const QImage glyph = GetSmallGlyphBitmap(MakeStrip(27), 26, 0, 144);
    EXPECT_EQ(glyph.size(), QSize(32, 24)); // 21 × 1.5 rounds to 32
}

} // namespace
