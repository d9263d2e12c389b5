/*
 * Checks the size, hot spot and pixels of the caret that DrawCaretBitmap produces from settings,
 * font metrics and environment. The size comes back as the return value, so it can be tested
 * without a bitmap; the pixel tests pass kCaretDraw and a CaretBitmaps object and then read its
 * Caret image. The last tests cover the reuse of dot images, the rectangle around a caret and the
 * default width.
 */
#include "layout/caret/CaretBitmap.h"

#include <gtest/gtest.h>

namespace {

constexpr CaretFontMetrics kUpright{16, 4, false, false}; // 20 pixels high
constexpr CaretFontMetrics kItalic{16, 4, true, false};

// Counts the pixels of the rectangle that are not black.
int32_t LitPixels(const QImage &image, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // The alpha byte is masked off below, because an opaque black pixel would otherwise count as
    // lit.
    int32_t lit = 0;
    for (int32_t row = y; row < y + h; ++row) {
        for (int32_t col = x; col < x + w; ++col)
            lit += (image.pixel(col, row) & 0xFFFFFF) != 0 ? 1 : 0;
    }
    return lit;
}

TCaretSettings WithIndicator(int32_t width, int32_t size)
{
    TCaretSettings settings;
    settings.Flags = kCaretIndicatorOn;
    settings.InsertWidth = width;
    settings.IndicatorSize = size;
    return settings;
}

} // namespace

TEST(CaretBitmapTest, SizeRecordOfEveryShape)
{
    struct Case
    {
        const char *name;
        TCaretSettings settings;
        CaretFontMetrics font;
        CaretEnvironment env;
        uint32_t flags;
        TCaretSize size;
    };
    CaretEnvironment italicOn;
    italicOn.ItalicCursors = true;
    CaretEnvironment jumped;
    jumped.JumpedToMark = true;
    CaretEnvironment hiDpi;
    hiDpi.ScreenDpi = 192;
    // The two widths differ so that the overwrite case shows which of them was used.
    TCaretSettings overwrite;
    overwrite.InsertWidth = 1;
    overwrite.OverwriteWidth = 7;
    // Sizes read width, height, hot spot x, hot spot y. Indicator size 2 gives 9-pixel dots that
    // overlap the stem by one pixel at each end: 20 + 2 * 8 = 36 high, with the stem at x (9 - 3)
    // / 2 = 3 and y 8. A stem 2 wide can't be centred on 9 pixels, so the dot grows to 10, which
    // gives 20 + 2 * 9 = 38 and x 4. At 192 dpi the dot doubles to 18.
    const Case cases[] = {
        {"default width", {}, kUpright, {}, 0, {2, 20, 0, 0}},
        {"overwrite width", overwrite, kUpright, {}, kCaretOverwrite, {7, 20, 0, 0}},
        {"small caps grow", {}, {16, 4, false, true}, {}, 0, {2, 25, 0, 0}},
        {"zero height is 1", {}, {0, 0, false, false}, {}, 0, {2, 1, 0, 0}},
        {"italic without option", {}, kItalic, {}, 0, {2, 20, 0, 0}},
        {"italic slant", {}, kItalic, italicOn, 0, {6, 20, 2, 0}},
        {"dots, same parity", WithIndicator(3, 2), kUpright, {}, 0, {9, 36, 3, 8}},
        {"dots, parity fixed", WithIndicator(2, 2), kUpright, {}, 0, {10, 38, 4, 9}},
        {"dots wider stem", WithIndicator(11, 2), kUpright, {}, 0, {11, 36, 0, 8}},
        {"dots at 192 dpi", WithIndicator(2, 2), kUpright, hiDpi, 0, {18, 54, 8, 17}},
        {"jump forces size 9", {}, kUpright, jumped, 0, {24, 66, 11, 23}},
        {"dots on a slant", WithIndicator(3, 2), kItalic, italicOn, 0, {18, 36, 7, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCaretSize size = DrawCaretBitmap(c.settings, c.font, c.env, c.flags, nullptr);
        EXPECT_EQ(size.Width, c.size.Width);
        EXPECT_EQ(size.Height, c.size.Height);
        EXPECT_EQ(size.HotSpotX, c.size.HotSpotX);
        EXPECT_EQ(size.HotSpotY, c.size.HotSpotY);
    }
}

// Colours are stored inverted: red shows as cyan in the bitmap, white inverts.
TEST(CaretBitmapTest, StoresColoursInverted)
{
    struct Case
    {
        uint32_t color;
        QRgb stored;
    };
    // The setting keeps red in its low byte, so 0x0000FF is red and is stored as cyan. White is
    // the exception: its plain inverse would be black, the same as the empty area around a caret,
    // so it is stored as white, just like black.
    const Case cases[] = {{0x0000FF, qRgb(0, 255, 255)},
                          {0xFFFFFF, qRgb(255, 255, 255)},
                          {0x000000, qRgb(255, 255, 255)},
                          {0x00FF00, qRgb(255, 0, 255)}};
    for (const Case &c : cases) {
        TCaretSettings settings;
        settings.InsertColor = c.color;
        CaretBitmaps bitmaps;
        DrawCaretBitmap(settings, kUpright, {}, kCaretDraw, &bitmaps);
        EXPECT_EQ(bitmaps.Caret().pixel(0, 0) & 0xFFFFFF, c.stored & 0xFFFFFF) << c.color;
    }
}

// Width 3, indicator size 2: 9-pixel dots, the stem 3 wide from x 3 and y 8, and black
// around it.
TEST(CaretBitmapTest, DrawsStemBetweenIndicatorDots)
{
    CaretBitmaps bitmaps;
    const TCaretSize size =
        DrawCaretBitmap(WithIndicator(3, 2), kUpright, {}, kCaretDraw, &bitmaps);
    const QImage &image = bitmaps.Caret();
    ASSERT_EQ(image.width(), size.Width);
    ASSERT_EQ(image.height(), 36);
    // The dots cover rows 0 to 8 and 27 to 35, so rows 9 to 26 show the stem alone.
    EXPECT_EQ(LitPixels(image, 3, 9, 3, 18), 3 * 18); // the stem between the dots
    EXPECT_EQ(LitPixels(image, 0, 9, 3, 18), 0);      // left of the stem
    EXPECT_EQ(LitPixels(image, 6, 9, 3, 18), 0);      // right of the stem
    // A loose bound: more than 20 of the 72 pixels must be lit, which leaves the exact outline of
    // the dot open.
    EXPECT_GT(LitPixels(image, 0, 0, 9, 8), 20);      // the top dot
    EXPECT_GT(LitPixels(image, 0, 28, 9, 8), 20);     // the bottom dot
    EXPECT_NE(image.pixel(4, 4) & 0xFFFFFF, 0u);      // the dot's fill
}

// A 20-pixel italic caret: five bars of 4 pixels, each one pixel right of the one below.
TEST(CaretBitmapTest, SlantsOverItalicText)
{
    CaretEnvironment env;
    env.ItalicCursors = true;
    CaretBitmaps bitmaps;
    DrawCaretBitmap({}, kItalic, env, kCaretDraw, &bitmaps);
    const QImage &image = bitmaps.Caret();
    ASSERT_EQ(image.width(), 6);
    for (int32_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // Bars count from the bottom: n = 0 gives rows 16 to 19 at x 0, n = 4 gives rows 0 to 3 at
        // x 4, so the width is 2 + 4 = 6.
        const int32_t top = 20 - 4 * n - 4;
        EXPECT_EQ(LitPixels(image, n, top, 2, 4), 8);
        // The full-width band has the same 8 lit pixels as the bar, so nothing is drawn beside it.
        EXPECT_EQ(LitPixels(image, 0, top, 6, 4), 8);
    }
}

TEST(CaretBitmapTest, RebuildsTheDotForNewColours)
{
    CaretBitmaps bitmaps;
    // Held by value, so it keeps the old pixels for the comparison after the dot is requested in
    // other colours.
    const QImage first = bitmaps.Dot(9, 0xFFFF00, 0xFF00FF);
    // Equal cache keys mean that both calls gave the same image data, so an unchanged request
    // doesn't redraw the dot.
    EXPECT_EQ(bitmaps.Dot(9, 0xFFFF00, 0xFF00FF).cacheKey(),
              bitmaps.Dot(9, 0xFFFF00, 0xFF00FF).cacheKey());
    const QImage &second = bitmaps.Dot(9, 0xFFFF00, 0x00FFFF);
    EXPECT_NE(first.pixel(4, 4), second.pixel(4, 4));
    EXPECT_EQ(bitmaps.Dot(12, 0xFFFF00, 0x00FFFF).width(), 12);
}

TEST(CaretBitmapTest, CaretRectAndDefaultWidth)
{
    const TRect rect = GetCaretRect({100, 50}, {2, 20, 0, 0});
    // The rectangle adds 14 pixels left and right and 2 above and below: 100 - 14 = 86, 100 + 2 +
    // 14 = 116, 50 - 2 = 48 and 50 + 20 + 2 = 72.
    EXPECT_EQ(rect, (TRect{86, 48, 116, 72}));
    // The results fit a width of 2 in place of zero or a negative value, scaled by the second
    // argument as a percentage: 2 * 150 / 100 = 3 and 1 * 200 / 100 = 2.
    EXPECT_EQ(DefaultCaretWidth(0, 100), 2);
    EXPECT_EQ(DefaultCaretWidth(-3, 150), 3);
    EXPECT_EQ(DefaultCaretWidth(1, 200), 2);
}
