// Metafiles holding one bitmap: each form (EMF, placeable WMF, the bare WMF of RTF) played
// back at its natural size gives the bitmap's pixels again; wmf2svg reads our WMFs; an
// EMF turned into a WMF shows what the EMF shows.
#include "PictureFixtures.h"

#include "foundation/pictures/MetafilePlayer.h"
#include "foundation/pictures/MetafileWriter.h"
#include "tests/support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Red and blue bits depend on position alone: x fills bits 16 to 23, y bits 8 to 15, so swapped
// rows, columns or channels show up as wrong pixels. The products must stay below 256 to keep to
// their own byte, which allows widths up to 7 and heights up to 5 (6 * 40 and 4 * 60 both give
// 240).
TBitmap Gradient(int32_t width, int32_t height)
{
    TBitmap bitmap(width, height, TPixelFormat::Bits24);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y, uint32_t(x * 40) << 16 | uint32_t(y * 60) << 8 | 0x33);
    return bitmap;
}

// Nine pixels at one bit each need a second byte per row, so the last column tests the step past a
// byte. Only row 1 gets index 1, at x = 0, 2, 4, 6 and 8, which makes an upside-down picture
// visible.
TBitmap TwoColours()
{
    TBitmap bitmap(9, 2, TPixelFormat::Bits1);
    bitmap.Palette() = {0x102030, 0xF0E0D0};
    for (int32_t x = 0; x < 9; x += 2)
        bitmap.SetPixelIndex(x, 1, 1);
    return bitmap;
}

// Gradient always has 0x33 in the low byte, so 0x00FF00 occurs only at the centre and exactly one
// pixel is see-through.
TBitmap Transparent()
{
    TBitmap bitmap = Gradient(3, 3);
    bitmap.SetPixelColor(1, 1, 0x00FF00);
    bitmap.transparent = true;
    bitmap.transparentColor = 0x00FF00;
    return bitmap;
}

using Writer = std::function<std::string(const TBitmap &)>;

TEST(MetafileWriter, BitmapComesBackFromEachForm)
{
    EnsureGuiApp();
    const struct
    {
        const char *name;
        Writer write;
    } writers[] = {
        {"emf", [](const TBitmap &b) { return BitmapToMetafileHandle(b); }},
        {"placeable wmf", [](const TBitmap &b) { return *BitmapToWindowsMetafile(b, true); }},
        {"bare wmf", [](const TBitmap &b) { return *BitmapToWindowsMetafile(b, false); }},
    };
    const struct
    {
        const char *name;
        TBitmap bitmap;
    } bitmaps[] = {
        {"24-bit", Gradient(5, 3)}, {"1-bit", TwoColours()}, {"transparent", Transparent()}};
    for (const auto &w : writers)
        for (const auto &b : bitmaps) {
            // Nine combinations run through the same checks; the trace tells which form and bitmap
            // failed.
            SCOPED_TRACE(std::string(w.name) + " " + b.name);
            const std::string bytes = w.write(b.bitmap);
            const auto header = ReadMetafileHeader(bytes);
            ASSERT_TRUE(header);
            EXPECT_EQ(MetafileNaturalSize(*header, 96),
                      (TPoint{b.bitmap.Width(), b.bitmap.Height()}));
            // Zero for width and height asks for the natural size, the one checked just above.
            const auto back = RenderMetafileToBitmap(bytes, 0, 0, 96);
            ASSERT_TRUE(back);
            ASSERT_EQ(back->Width(), b.bitmap.Width());
            for (int32_t y = 0; y < b.bitmap.Height(); ++y)
                for (int32_t x = 0; x < b.bitmap.Width(); ++x) {
                    uint32_t want = b.bitmap.PixelColor(x, y);
                    // A see-through pixel is not drawn, so the white ground of the rendered bitmap
                    // is expected there instead of the key colour.
                    if (b.bitmap.transparent && want == b.bitmap.transparentColor)
                        want = 0xFFFFFF;
                    EXPECT_EQ(back->PixelColor(x, y), want) << x << "," << y;
                }
        }
}

TEST(MetafileWriter, RenderingRefusesWhatIsNoPictureOrTooLarge)
{
    EnsureGuiApp();
    // A frame of 65535 x 65535 pixels is over the picture budget at its natural size.
    std::string huge = BitmapToMetafileHandle(Gradient(2, 2));
    // Bytes 32 and 36 hold the right and bottom edges of the EMF header's frame, little-endian and
    // in hundredths of a millimetre. With 2540 of these to the inch, 65535 pixels at 96 dpi become
    // 1733946, written as 3A 75 1A 00.
    for (size_t at : {32u, 36u})
        for (int i = 0; i < 4; ++i)
            huge[at + i] = char(uint32_t(65535 * 2540 / 96) >> (8 * i) & 0xFF);
    // The header still reads, and an explicit 20 x 10 target still renders: the budget applies to
    // the size of the output, not to the frame the file declares.
    EXPECT_TRUE(ReadMetafileHeader(huge));
    EXPECT_FALSE(RenderMetafileToBitmap(huge, 0, 0, 96));
    EXPECT_TRUE(RenderMetafileToBitmap(huge, 20, 10, 96));
    EXPECT_FALSE(RenderMetafileToBitmap("not a metafile", 20, 10, 96));
}

// WMF coordinates are signed 16-bit, so 40000 is past the limit of 32767. At one bit per pixel the
// row needs only 5000 bytes, which leaves the width as the reason for the refusal.
TEST(MetafileWriter, WmfTooWideIsRefused)
{
    EXPECT_FALSE(BitmapToWindowsMetafile(TBitmap(40000, 1, TPixelFormat::Bits1), true));
}

TEST(MetafileWriter, EnhancedToWindowsShowsTheSamePicture)
{
    EnsureGuiApp();
    const std::string emf = pictures::ReadBytes(pictures::Folder() / "mf-shapes.emf");
    const auto wmf = EnhancedToWindowsMetafile(emf, 160, 120, false);
    ASSERT_TRUE(wmf);
    const auto fromEmf = RenderMetafileToBitmap(emf, 160, 120, 96);
    const auto fromWmf = RenderMetafileToBitmap(*wmf, 160, 120, 96);
    ASSERT_TRUE(fromEmf && fromWmf);
    // Counting gives one failure with the number of wrong pixels, not up to 19200 separate
    // messages.
    int different = 0;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x)
            different += fromEmf->PixelColor(x, y) != fromWmf->PixelColor(x, y);
    EXPECT_EQ(different, 0);
    EXPECT_FALSE(EnhancedToWindowsMetafile("not a metafile", 10, 10, false));
}

TEST(MetafileWriter, Wmf2svgReadsOurWmf)
{
    // The shell's "command -v" fails when the program is not on the path, and the test is then
    // skipped, not failed.
    if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "wmf2svg (libwmf-bin) is not installed";
    const auto folder = std::filesystem::temp_directory_path() / "qm-metafile-writer";
    std::filesystem::create_directories(folder);
    const auto wmf = folder / "picture.wmf", svg = folder / "picture.svg";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // wmf2svg opens the file.
    std::ofstream(wmf, std::ios::binary) << *BitmapToWindowsMetafile(Gradient(6, 4), true);
    const std::string command =
        "wmf2svg --inline -o '" + svg.string() + "' '" + wmf.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = pictures::ReadBytes(svg);
    // The bitmap has to arrive as an image element with its PNG data embedded, as --inline asks,
    // not as a link to a second file.
    EXPECT_NE(text.find("<image"), std::string::npos);
    EXPECT_NE(text.find("data:image/png;base64"), std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace
