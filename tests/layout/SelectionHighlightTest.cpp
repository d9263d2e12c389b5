/*
 * Runs the selection highlight over small images in memory and checks the resulting pixels: the
 * colour mix, the paler base for the other kinds, the patterns and the clipping. Base colours go
 * in with red in the lowest byte, while pixels are read back as QRgb, so the expected values also
 * catch swapped red and blue.
 */
#include "layout/lines/SelectionHighlight.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

uint32_t Bgr(int r, int g, int b)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

// Kind 0 covers every pixel, so one pixel is enough to see the mix.
QRgb HighlightedPixel(uint32_t base, QRgb pixel)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, pixel);
    ApplyHighlight(image, {0, 0, 1, 1}, 0, base, {});
    return image.pixel(0, 0);
}

TEST(SelectionHighlightTest, MixesThePixelWithTheBaseColour)
{
    // The channels add up to 593, so this base takes the light path. There a black channel takes
    // 170 off the base and stops at 0: 0x99 is 153 and ends at 0, 0xC9 is 201 and ends at 31.
    const uint32_t lightBlue = Bgr(0x99, 0xC9, 0xEF);
    const uint32_t darkBlue = Bgr(0x20, 0x40, 0x80); // channel sum below 384
    struct Case
    {
        uint32_t base;
        QRgb pixel;
        QRgb expected;
    } cases[] = {
        // Light background: white becomes the selection colour, black keeps dark.
        {lightBlue, qRgb(255, 255, 255), qRgb(0x99, 0xC9, 0xEF)},
        {lightBlue, qRgb(0, 0, 0), qRgb(0, 0xC9 - 170, 0xEF - 170)},
        {Bgr(100, 150, 200), qRgb(0, 0, 0), qRgb(0, 0, 30)},
        {lightBlue, qRgb(255, 0, 255), qRgb(0x99, 0xC9 - 170, 0xEF)},
        // Dark background: brightened by the pixel's difference from white.
        {darkBlue, qRgb(255, 255, 255), qRgb(0x20, 0x40, 0x80)},
        {darkBlue, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {darkBlue, qRgb(200, 200, 200), qRgb(0x20 + 55, 0x40 + 55, 0x80 + 55)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HighlightedPixel(c.base, c.pixel), c.expected)
            << std::hex << c.base << " " << c.pixel;
}

TEST(SelectionHighlightTest, OtherKindsUseAPalerBase)
{
    const uint32_t selection = Bgr(0, 120, 255);
    EXPECT_EQ(HighlightBaseColor(selection, 0), selection);
    for (int32_t kind : {1, 2, 3})
        EXPECT_EQ(HighlightBaseColor(selection, kind), Bgr(208, 208, 255)) << kind;
    // Each channel keeps two thirds of its distance from 255, with a floor of 208: 240 gives 255 -
    // 10 = 245, 210 gives 255 - 30 = 225, and 30 would give 105 and is raised to 208.
    EXPECT_EQ(HighlightBaseColor(Bgr(240, 30, 210), 1), Bgr(245, 208, 225));
}

// The row of a 12 x 2 white image after the kind is applied: '#' where it changed.
std::string Pattern(int32_t kind, TPoint scroll, int row)
{
    QImage image(12, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The base must not be white, or covered pixels would look the same as the fill.
    ApplyHighlight(image, {0, 0, 12, 2}, kind, Bgr(0, 0, 0), scroll);
    std::string text;
    for (int x = 0; x < 12; ++x)
        text += image.pixel(x, row) == qRgb(255, 255, 255) ? '.' : '#';
    return text;
}

TEST(SelectionHighlightTest, PatternsFollowTheDocumentScroll)
{
    EXPECT_EQ(Pattern(0, {}, 0), "############");
    EXPECT_EQ(Pattern(1, {}, 0), "##....##...."); // diagonal stripes two pixels wide
    EXPECT_EQ(Pattern(1, {}, 1), "#....##....#");
    // A stripe pixel has x + y plus both scroll offsets at 0 or 1 modulo 6. Scrolled by 2 and 3,
    // row 0 starts its stripe at x = 1, since 1 + 5 = 6.
    EXPECT_EQ(Pattern(1, {2, 3}, 0), ".##....##...");
    EXPECT_EQ(Pattern(2, {}, 0), ".#.#.#.#.#.#"); // checkerboard
    EXPECT_EQ(Pattern(3, {}, 1), "#.#.#.#.#.#.");
    EXPECT_EQ(Pattern(2, {1, 0}, 0), "#.#.#.#.#.#.");
}

TEST(SelectionHighlightTest, StaysInsideTheImage)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The rectangle overruns the image on the left, right and bottom; only its top edge at row 2
    // falls inside, so row 1 stays white.
    ApplyHighlight(image, {-10, 2, 40, 90}, 0, Bgr(10, 20, 30), {});
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 3), qRgb(10, 20, 30));
}

} // namespace
