// Palette storage, colour reduction with the octree quantizer and dithering, the colour
// lookup, lightening and rotation, and BMP pictures in memory (checked against Qt's
// BMP reader and writer).
#include "foundation/pictures/PaletteBitmaps.h"
#include "foundation/pictures/BitmapRoutines.h"
#include "foundation/pictures/BmpFormat.h"
#include "foundation/pictures/TColorLookup.h"
#include "foundation/pictures/TColorQuantizer.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

// Colours are dealt out row by row and start over when used up. The default size has 16 * 17 = 272
// pixels, enough for 256 different colours to appear. The list must not be empty, as its size is
// the divisor.
TBitmap WithColours(const std::vector<uint32_t> &colors, int32_t width = 16, int32_t height = 17)
{
    TBitmap bitmap(width, height, TPixelFormat::Bits24);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y, colors[size_t(y * width + x) % colors.size()]);
    return bitmap;
}

// Colours rise from 0x100000, so the result can be compared directly with a palette sorted by
// value. Range(10, 0x11) ends at 0x100099.
std::vector<uint32_t> Range(uint32_t count, uint32_t step)
{
    std::vector<uint32_t> colors;
    for (uint32_t i = 0; i < count; ++i)
        colors.push_back(0x100000 + i * step);
    return colors;
}

TEST(ConvertToPaletteBitmap, StorageFollowsTheNumberOfColours)
{
    const struct
    {
        const char *name;
        std::vector<uint32_t> colors;
        bool ebook;
        bool transparent;
        TPixelFormat format;
        // Palettes come out in ascending order whatever order the picture uses: red before blue in
        // the picture still gives {0x0000FF, 0xFF0000}. For an eBook, seven entries 0 to 6 come
        // first and the picture's own colours start at index 7, in 8 bits even for ten colours.
        // With transparency, white is a third colour, one too many for 1 bit, so the picture takes
        // 4 bits.
        std::vector<uint32_t> palette; // the leading entries
    } cases[] = {
        {"two colours",
         {0xFF0000, 0x0000FF},
         false,
         false,
         TPixelFormat::Bits1,
         {0x0000FF, 0xFF0000}},
        {"one colour", {0x123456}, false, false, TPixelFormat::Bits1, {0x123456, 0}},
        {"ten colours", Range(10, 0x11), false, false, TPixelFormat::Bits4, Range(10, 0x11)},
        {"ten colours for an eBook",
         Range(10, 0x11),
         true,
         false,
         TPixelFormat::Bits8,
         {0, 1, 2, 3, 4, 5, 6, 0x100000}},
        {"a transparent picture gains white",
         {0x00FF00, 0x000001},
         false,
         true,
         TPixelFormat::Bits4,
         {0x000001, 0x00FF00, 0xFFFFFF}},
        {"256 colours", Range(256, 0x0101), false, false, TPixelFormat::Bits8, Range(4, 0x0101)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap = WithColours(c.colors);
        bitmap.transparent = c.transparent;
        // Set in each case but expected to matter only when the transparent flag is on.
        bitmap.transparentColor = c.colors.back();
        // The conversion works in place, so the original colours are needed for the comparison
        // below.
        const TBitmap before = bitmap;
        SetPaletteBitmapsForEbook(c.ebook);
        ConvertToPaletteBitmap(bitmap);
        // The eBook switch outlives the call. It is reset before the first ASSERT, which could
        // leave the test early and pass the setting on to other tests.
        SetPaletteBitmapsForEbook(false);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        ASSERT_GE(bitmap.Palette().size(), c.palette.size());
        EXPECT_EQ(std::vector<uint32_t>(bitmap.Palette().begin(),
                                        bitmap.Palette().begin() + long(c.palette.size())),
                  c.palette);
        for (int32_t y = 0; y < bitmap.Height(); ++y)
            for (int32_t x = 0; x < bitmap.Width(); ++x) {
                // Pixels of the transparent colour must read as white afterwards, although that
                // colour keeps its own palette entry.
                const uint32_t want = c.transparent && before.PixelColor(x, y) == c.colors.back()
                                          ? 0xFFFFFF
                                          : before.PixelColor(x, y);
                ASSERT_EQ(bitmap.PixelColor(x, y), want);
            }
    }
}

TEST(ConvertToPaletteBitmap, MoreThan256ColoursLeaveThePictureAlone)
{
    // One row of 257 pixels shows each colour once, one more than 8 bits can index. Pixel (256, 1)
    // is number 513, and 513 % 257 = 256 picks the last colour, 0x110100.
    TBitmap bitmap = WithColours(Range(257, 0x0101), 257, 2);
    const TBitmap before = bitmap;
    ConvertToPaletteBitmap(bitmap);
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::Bits24);
    EXPECT_EQ(bitmap.PixelColor(256, 1), before.PixelColor(256, 1));
}

// Red runs from 0 to 255 across and green from 0 to 255 down, with blue fixed. Both sides must be
// at least 2, since side - 1 is a divisor.
TBitmap Gradient(int32_t width, int32_t height)
{
    TBitmap bitmap(width, height, TPixelFormat::Bits24);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y,
                                 uint32_t(x * 255 / (width - 1)) << 16 |
                                     uint32_t(y * 255 / (height - 1)) << 8 | 0x40);
    return bitmap;
}

TEST(ReduceColorDepth, PaletteSizeAndDithering)
{
    // Few colours survive exactly; many colours dither so that a block's mean stays close.
    const TBitmap fewColours = WithColours({0xFF0000, 0x00FF00, 0x0000FF, 0x808080});
    // Depth n asks for 2 << n palette entries, so 3 gives 16. The palette has that size even
    // though the picture uses four colours.
    const TBitmap reduced = ReduceColorDepth(fewColours, 3);
    EXPECT_EQ(reduced.PixelFormat(), TPixelFormat::Bits8);
    EXPECT_EQ(reduced.Palette().size(), 16u);
    for (int32_t y = 0; y < fewColours.Height(); ++y)
        for (int32_t x = 0; x < fewColours.Width(); ++x)
            ASSERT_EQ(reduced.PixelColor(x, y), fewColours.PixelColor(x, y));

    const TBitmap smooth = Gradient(128, 128);
    int32_t lines = 0;
    for (int32_t n : {1, 7}) {
        SCOPED_TRACE(n);
        // The callback overwrites the count each time, so what is checked is the last report,
        // which must equal the height.
        const TBitmap result = ReduceColorDepth(smooth, n, [&](int32_t done) { lines = done; });
        EXPECT_EQ(result.Palette().size(), size_t(2) << n);
        EXPECT_EQ(lines, smooth.Height());
        double error = 0;
        for (int32_t by = 0; by < 128; by += 16)
            for (int32_t bx = 0; bx < 128; bx += 16) {
                // Dithering makes single pixels differ from the source by design, so whole 16 x 16
                // blocks are compared. Only red is summed, which the shift by 16 isolates.
                int64_t sumSource = 0, sumResult = 0;
                for (int32_t y = by; y < by + 16; ++y)
                    for (int32_t x = bx; x < bx + 16; ++x) {
                        sumSource += smooth.PixelColor(x, y) >> 16;
                        sumResult += result.PixelColor(x, y) >> 16;
                    }
                // Dividing by the 256 pixels of a block turns the sums into a difference of means:
                // sums 512 apart add 2.0. The 64 blocks are averaged below.
                error += std::abs(double(sumSource - sumResult)) / 256;
            }
        // 4 colours cannot follow the gradient; 256 dithered colours follow it closely.
        if (n == 7)
            EXPECT_LT(error / 64, 3.0);
        else
            EXPECT_GT(error / 64, 3.0);
    }
}

TEST(ReduceColorDepth, DepthZeroIsBlackAndWhite)
{
    // Depth 0 gives pure black and white instead of colours taken from the picture: 0x101010
    // becomes 0x000000 and 0xF0F0F0 becomes 0xFFFFFF.
    const TBitmap result = ReduceColorDepth(WithColours({0x101010, 0xF0F0F0}), 0);
    EXPECT_EQ(result.Palette(), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
    EXPECT_EQ(result.PixelColor(0, 0), 0x000000u);
    EXPECT_EQ(result.PixelColor(1, 0), 0xFFFFFFu);
}

TEST(TColorQuantizer, KeepsAtMostTheColoursAskedFor)
{
    for (int32_t most : {2, 16, 256}) {
        TColorQuantizer quantizer(most);
        quantizer.ProcessImage(Gradient(64, 64));
        // An upper bound, not an exact count: reducing an octree folds several leaves into their
        // parent at once, so it can end below the limit. The palette must still have one colour
        // per remaining leaf.
        EXPECT_LE(quantizer.LeafCount(), most);
        EXPECT_EQ(quantizer.GetPaletteColors().size(), size_t(quantizer.LeafCount()));
    }
    TColorQuantizer exact(8);
    exact.ProcessImage(WithColours({0xFF0000, 0x00FF00}));
    // Two colours fit under the limit of 8, so they survive unchanged, ordered by value and not by
    // first appearance.
    EXPECT_EQ(exact.GetPaletteColors(), (std::vector<uint32_t>{0x00FF00, 0xFF0000}));
}

TEST(TColorLookup, NearestEntryCachedPerCell)
{
    // One lookup object serves the whole list, so an answer kept for a cell can be reused by a
    // later colour in it; the order of the cases therefore matters. 0x7F7F7F is a close call: its
    // squared distance is 48387 to black, 48642 to red and 49152 to white.
    TColorLookup lookup({0x000000, 0xFF0000, 0xFF0000, 0x0000FF, 0xFFFFFF});
    const struct
    {
        uint32_t color;
        uint8_t index;
    } cases[] = {
        {0xFF0000, 1},                               // the first of two equal entries
        {0xF00000, 1},                               // nearest
        {0x7F7F7F, 0}, {0xF8F8F8, 4}, {0xFFFFFF, 4}, // same cell as the one before
        {0x000010, 0},
    };
    for (const auto &c : cases) {
        const TPaletteMatch m =
            lookup.Lookup(uint8_t(c.color >> 16), uint8_t(c.color >> 8), uint8_t(c.color));
        EXPECT_EQ(m.index, c.index) << std::hex << c.color;
        // The returned colour is the palette entry, not the colour asked for.
        EXPECT_EQ(m.color, lookup.Palette()[m.index]);
    }
    TColorLookup tie({0x000000, 0x000010});
    EXPECT_EQ(tie.Lookup(0, 0, 8).index, 0); // equally near both: the lower index
}

TEST(BitmapRoutines, ColoursAndLightening)
{
    EXPECT_EQ(SwapRedBlue(0x00123456), 0x00563412u);
    const struct
    {
        // Each channel moves seven tenths of the way to 255, rounded down: 100 + 155 * 7 / 10 =
        // 208.
        uint8_t channel, lightened;
    } cases[] = {{0, 178}, {255, 255}, {100, 208}, {200, 238}};
    for (const auto &c : cases)
        EXPECT_EQ(LightenChannel(c.channel), c.lightened) << int(c.channel);
    // Channels are lightened separately and keep their places: 0x00 becomes 0xB2, 0x64 becomes
    // 0xD0 and 0xFF stays.
    EXPECT_EQ(LightenColor(0x000064FF), 0x00B2D0FFu);

    TBitmap bitmap = WithColours({0x000000, 0x808080}, 2, 1);
    // Two colours make this a 1-bit palette picture, so the check below shows that lightening
    // turns it into 24 bits.
    ConvertToPaletteBitmap(bitmap);
    LightenBitmap(bitmap, 5);
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::Bits24);
    // Factor 5 moves black half way: 255 * 5 / 10 = 127, or 0x7F.
    EXPECT_EQ(bitmap.PixelColor(0, 0), 0x7F7F7Fu);
    // The factor passed to LightenBitmap applies to that call only; the general one remains 7.
    EXPECT_EQ(LighteningFactor(), 7);
}

TEST(BitmapRoutines, RotationTurnsCounterClockwise)
{
    for (TPixelFormat format : {TPixelFormat::Bits8, TPixelFormat::Bits24}) {
        TBitmap bitmap(3, 2, format);
        // Each pixel gets its own number from 0 to 5, so a misplaced one can be told from its
        // neighbours.
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                format == TPixelFormat::Bits8 ? bitmap.SetPixelIndex(x, y, uint8_t(y * 3 + x))
                                              : bitmap.SetPixelColor(x, y, uint32_t(y * 3 + x));
        const TBitmap before = bitmap;
        RotateBitmap90(bitmap);
        ASSERT_EQ(bitmap.Width(), 2);
        ASSERT_EQ(bitmap.Height(), 3);
        // Pixel (x, y) moves to (y, width - 1 - x): the top right corner (2, 0) ends at the top
        // left (0, 0).
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(bitmap.PixelColor(y, 3 - 1 - x), before.PixelColor(x, y));
    }
    TBitmap mono(9, 4, TPixelFormat::Bits1);
    mono.SetPixelIndex(0, 0, 1);
    RotateBitmap90(mono);
    EXPECT_EQ(mono.Width(), 4);
    EXPECT_EQ(mono.Height(), 9);
    EXPECT_EQ(mono.PixelIndex(0, 8), 0);
}

TEST(BmpFormat, OurBmpsReadBackAndQtReadsThem)
{
    for (TPixelFormat format :
         {TPixelFormat::Bits1, TPixelFormat::Bits4, TPixelFormat::Bits8, TPixelFormat::Bits24}) {
        SCOPED_TRACE(int(format));
        // BMP rows are padded to four bytes, and a width of 13 needs padding in all four formats:
        // 2, 7, 13 and 39 bytes become 4, 8, 16 and 40.
        TBitmap bitmap(13, 7, format);
        for (size_t i = 0; i < bitmap.Palette().size(); ++i)
            bitmap.Palette()[i] = uint32_t(i * 0x0F1F2F) & 0xFFFFFF;
        // In 24 bits red depends on x while green and blue depend on y, so swapped channels or
        // flipped rows show up. The largest value, 0xCCCC66, keeps each channel within its byte.
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 13; ++x)
                format == TPixelFormat::Bits24
                    ? bitmap.SetPixelColor(x, y, uint32_t(x * 0x110000 + y * 0x2211))
                    : bitmap.SetPixelIndex(x, y, uint8_t((x + 3 * y) % bitmap.Palette().size()));
        const std::string bytes = WriteBmp(bitmap);
        const auto back = ReadBmp(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->PixelFormat(), format);
        const QImage qt = QImage::fromData(reinterpret_cast<const uchar *>(bytes.data()),
                                           int(bytes.size()), "BMP");
        ASSERT_FALSE(qt.isNull());
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 13; ++x) {
                ASSERT_EQ(back->PixelColor(x, y), bitmap.PixelColor(x, y));
                // Qt returns alpha in the top byte, which must be masked off before comparing.
                ASSERT_EQ(qt.pixel(x, y) & 0xFFFFFF, bitmap.PixelColor(x, y));
            }
    }
}

TEST(BmpFormat, ReadsWhatQtWrites)
{
    QImage source(11, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 11; ++x)
            source.setPixel(x, y, qRgb(x * 20, y * 50, 99));
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
          QImage::Format_Indexed8, QImage::Format_RGB16}) {
        SCOPED_TRACE(int(format));
        // Indexed and 16-bit formats lose colours, so the pixels are compared with this converted
        // image and not with the source.
        const QImage image = source.convertToFormat(format);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        const auto bitmap = ReadBmp(std::string_view(bytes.constData(), size_t(bytes.size())));
        ASSERT_TRUE(bitmap);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(bitmap->PixelColor(x, y), image.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    }
}

TEST(BmpFormat, HostileHeadersAreNotPictures)
{
    TBitmap small(4, 4, TPixelFormat::Bits8);
    const std::string good = WriteBmp(small);
    // Overwrites bytes in a copy without changing its length, so each case breaks just the field
    // at that offset. Strings with zero bytes need an explicit length, or they would end at the
    // first zero.
    auto patched = [&](size_t at, std::string bytes) {
        std::string out = good;
        out.replace(at, bytes.size(), bytes);
        return out;
    };
    // Numbers are stored low byte first, so FC FF FF FF is a width of -4. A negative height is
    // legal in a BMP and means rows run from the top, but INT_MIN has no positive counterpart. An
    // offset of 0x10 would place the pixels within the 54 bytes of headers.
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not BM", patched(0, "XY")},
        {"pixels cut off", good.substr(0, good.size() - 1)},
        {"65535 x 65535", patched(18, std::string("\xFF\xFF\x00\x00\xFF\xFF\x00\x00", 8))},
        {"negative width", patched(18, std::string("\xFC\xFF\xFF\xFF", 4))},
        {"height of INT_MIN", patched(22, std::string("\x00\x00\x00\x80", 4))},
        {"header size past the end", patched(14, std::string("\xFF\xFF\x00\x00", 4))},
        {"pixel offset inside the header", patched(10, std::string("\x10\x00\x00\x00", 4))},
        {"pixel offset past the end", patched(10, std::string("\xFF\xFF\xFF\x7F", 4))},
        {"run-length compression", patched(30, std::string("\x01\x00\x00\x00", 4))},
        {"7 bits per pixel", patched(28, std::string("\x07\x00", 2))},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(ReadBmp(c.bytes)) << c.name;

    // A palette shorter than the indices used reads the missing entries as black.
    std::string shortPalette = patched(46, std::string("\x02\x00\x00\x00", 4));
    // Rows are stored from the bottom up and four 8-bit pixels need no padding, so the file's last
    // byte is pixel (3, 0). Index 200 lies beyond the two palette entries the header now declares.
    shortPalette[good.size() - 1] = char(200);
    const auto bitmap = ReadBmp(shortPalette);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->PixelColor(3, 0), 0u);
}

} // namespace
