#include "foundation/pictures/SharedGlyphStrip.h"
#include "foundation/pictures/SmallGlyphs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The glyphs the program draws by number: sound event states 5-9, status icons 10-12, the
// spelling mark 13, report icons 14-20, colour mode and notifications 22-24, spell-check
// states 26-30 and the checking animation 31-36.
std::vector<int32_t> NumberedGlyphs()
{
    std::vector<int32_t> numbers;
    for (const auto &[first, last] : {std::pair{5, 20}, std::pair{22, 24}, std::pair{26, 36}})
        for (int32_t i = first; i <= last; ++i)
            numbers.push_back(i);
    return numbers;
}

constexpr uint32_t kRedBackground = 0x0000FF; // 0x00BBGGRR
constexpr uint32_t kBlueBackground = 0xFF0000;
const QRgb kRedPixel = qRgb(0xFF, 0, 0);
const QRgb kBluePixel = qRgb(0, 0, 0xFF);
const QRgb kKey = qRgb(0x80, 0x80, 0);

TEST(SharedGlyphStripTest, TheStripHoldsGlyphsZeroToThirtySixInTheStoredLayout)
{
    const QImage &strip = SharedGlyphStrip();
    // Glyph 36, the last, is 21 pixels wide at x = 21 × 36 - 130.
    EXPECT_EQ(strip.size(), QSize(647, 16));
    EXPECT_EQ(GetSmallGlyphBitmap(strip, 36, 0).size(), QSize(21, 16));
    EXPECT_TRUE(GetSmallGlyphBitmap(strip, 37, 0).isNull());
    EXPECT_EQ(&strip, &SharedGlyphStrip()) << "decoded once";
}

// Drawn on two backgrounds, a glyph changes exactly where the strip holds the key colour:
// there it shows the background, elsewhere its own ink, and the key colour never shows.
TEST(SharedGlyphStripTest, EveryNumberedGlyphHasInkAndItsKeyPixelsTakeTheBackground)
{
    for (const int32_t index : NumberedGlyphs()) {
        const QImage onRed = GetSmallGlyphBitmap(SharedGlyphStrip(), index, kRedBackground);
        const QImage onBlue = GetSmallGlyphBitmap(SharedGlyphStrip(), index, kBlueBackground);
        ASSERT_FALSE(onRed.isNull()) << index;
        int32_t ink = 0;
        bool backgroundRight = true;
        bool keyShows = false;
        for (int32_t y = 0; y < onRed.height(); ++y)
            for (int32_t x = 0; x < onRed.width(); ++x) {
                const QRgb red = onRed.pixel(x, y);
                const QRgb blue = onBlue.pixel(x, y);
                keyShows |= red == kKey || blue == kKey;
                if (red == blue)
                    ++ink;
                else
                    backgroundRight &= red == kRedPixel && blue == kBluePixel;
            }
        EXPECT_GT(ink, 0) << "glyph " << index << " is empty";
        EXPECT_TRUE(backgroundRight) << index;
        EXPECT_FALSE(keyShows) << index;
        // The hyper box leaves out the colour of a glyph's top-left pixel.
        EXPECT_EQ(onRed.pixel(0, 0), kRedPixel) << index;
    }
}

TEST(SharedGlyphStripTest, NoTwoNumberedGlyphsLookAlike)
{
    const std::vector<int32_t> numbers = NumberedGlyphs();
    for (size_t a = 0; a < numbers.size(); ++a)
        for (size_t b = a + 1; b < numbers.size(); ++b)
            EXPECT_NE(GetSmallGlyphBitmap(SharedGlyphStrip(), numbers[a], 0),
                      GetSmallGlyphBitmap(SharedGlyphStrip(), numbers[b], 0))
                << numbers[a] << " and " << numbers[b];
}

} // namespace
