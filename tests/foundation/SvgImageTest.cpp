// SVG pictures as the document keeps them: natural size, the fallback size and notice of
// a picture that cannot be parsed, and the cached renderings and copies.
#include "foundation/ScreenUnits.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/pictures/TSVGImage.h"
#include "platform/DeviceContext.h"
#include "tests/support/GuiApp.h"

#include <gtest/gtest.h>

namespace {

// The fractional width is cut, not rounded: 30.7 gives a picture 30 pixels wide.
const std::string kSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30.7\" "
    "height=\"20\"><rect width=\"30\" height=\"20\" fill=\"#00FF00\"/></svg>";

TEST(TSVGImage, SizeOfParsedAndUnparsablePictures)
{
    EnsureGuiApp();
    SetScreenDpi(96);
    const struct
    {
        const char *name;
        std::string bytes;
        int32_t width, height;
    } cases[] = {
        {"parsed", kSquare, 30, 20},
        {"unparsable", "<svg", 200, 200},
    };
    for (const auto &c : cases) {
        TSVGImage svg;
        svg.LoadFromBytes(c.bytes);
        EXPECT_EQ(svg.Width(), c.width) << c.name;
        EXPECT_EQ(svg.Height(), c.height) << c.name;
    }
    // The fallback size follows the resolution: 200 × 144 / 96 = 300. There is no fixture here, so
    // the test itself sets 96 again for those that follow.
    SetScreenDpi(144);
    TSVGImage broken;
    broken.LoadFromBytes("<svg");
    EXPECT_EQ(broken.Width(), 300);
    SetScreenDpi(96);
}

TEST(TSVGImage, RenderingsAreMadeOnceAndDroppedWithNewContent)
{
    EnsureGuiApp();
    TSVGImage svg;
    svg.LoadFromBytes(kSquare);
    const TPNGImage &natural = svg.GetPNG();
    EXPECT_EQ(natural.Width(), 30);
    EXPECT_EQ(natural.PixelColor(10, 10), 0x00FF00u);
    // Asking for the natural size returns the very same picture, so the count stays at 1.
    EXPECT_EQ(&svg.GetPNGAtSize(30, 20), &natural);
    EXPECT_EQ(svg.RenderCount(), 1);

    const TPNGImage &sized = svg.GetPNGAtSize(60, 40);
    EXPECT_EQ(sized.Width(), 60);
    // A repeated size reuses its rendering; one pixel more in width needs a new one.
    svg.GetPNGAtSize(60, 40);
    EXPECT_EQ(svg.RenderCount(), 2);
    svg.GetPNGAtSize(61, 40);
    EXPECT_EQ(svg.RenderCount(), 3);

    // The PNG stream decodes to the same green, while the compressed stream holds the SVG source,
    // not a rendering.
    const std::string stream = svg.GetPNGStream();
    TPNGImage fromStream;
    ASSERT_TRUE(fromStream.LoadFromBytes(stream));
    EXPECT_EQ(fromStream.PixelColor(5, 5), 0x00FF00u);
    EXPECT_EQ(InflateBlock(svg.GetCompressedStream(), 1 << 20), kSquare);

    const std::string other =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>";
    svg.LoadFromBytes(other);
    // New content resets the count, and both streams must now come from the 8 × 8 picture.
    EXPECT_EQ(svg.RenderCount(), 0);
    EXPECT_EQ(InflateBlock(svg.GetCompressedStream(), 1 << 20), other);
    TPNGImage blank;
    ASSERT_TRUE(blank.LoadFromBytes(svg.GetPNGStream()));
    EXPECT_EQ(blank.Width(), 8);
    EXPECT_EQ(blank.PixelColor(3, 3), 0xFFFFFFu);
}

TEST(TSVGImage, AnUnparsablePictureDrawsItsNoticeOnWhite)
{
    EnsureGuiApp();
    TSVGImage svg;
    svg.LoadFromBytes("<svg><g>");
    QImage canvas(120, 90, QImage::Format_RGB32);
    canvas.fill(Qt::blue);
    {
        // The block ends dc before the canvas pixels are read.
        platform::DeviceContext dc(canvas);
        svg.Draw(dc, {10, 10, 110, 80});
    }
    // The canvas starts blue, so a pixel of the box left unpainted also counts as ink. The upper
    // bound of 3500, half of the 100 × 70 box, therefore fails if the white background is missing.
    int32_t inked = 0;
    for (int y = 10; y < 80; ++y)
        for (int x = 10; x < 110; ++x)
            inked += (canvas.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 70 * 100 / 2);
    EXPECT_EQ(canvas.pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
}

} // namespace
