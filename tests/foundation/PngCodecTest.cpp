// PNG reading against the generated fixtures (every colour type and depth, interlaced or
// not, tRNS, gAMA) and their reference colours composited on white; hostile files; and
// writing checked by our reader, by Qt's reader and by pngcheck.
#include "PictureFixtures.h"

#include "foundation/archives/ZlibBlocks.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/LargeBlock.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using namespace pictures;

TEST(PngReading, EveryGeneratedPictureShowsItsReferenceColours)
{
    const auto names = FixtureNames("png-", ".png");
    // With no matching names the loop would pass without testing anything, so a minimum count is
    // required first.
    ASSERT_GE(names.size(), 40u);
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        TPNGImage png;
        ASSERT_TRUE(png.LoadFromBytes(ReadBytes(Folder() / (name + ".png"))));
        EXPECT_EQ(FirstDifference(png, ReadPpm(Folder() / (name + ".ppm"))), "");
    }
}

// Two-bit pictures widen to four bits, grey and palette alike, and 16-bit samples come down to 8.
// The alpha types 4 and 6 end in the same formats as plain grey and RGB, because the bitmap holds
// colours already composited and needs no alpha channel.
TEST(PngReading, PixelFormatFollowsColourTypeAndDepth)
{
    const struct
    {
        const char *fixture;
        TPixelFormat format;
    } cases[] = {
        {"png-c0-d1", TPixelFormat::Bits1},   {"png-c0-d2", TPixelFormat::Bits4},
        {"png-c0-d4", TPixelFormat::Bits4},   {"png-c0-d16", TPixelFormat::Bits8},
        {"png-c3-d1", TPixelFormat::Bits1},   {"png-c3-d2-i", TPixelFormat::Bits4},
        {"png-c3-d8", TPixelFormat::Bits8},   {"png-c4-d16-i", TPixelFormat::Bits8},
        {"png-c2-d16", TPixelFormat::Bits24}, {"png-c6-d8", TPixelFormat::Bits24},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        TPNGImage png;
        ASSERT_TRUE(png.LoadFromBytes(ReadBytes(Folder() / (std::string(c.fixture) + ".png"))));
        EXPECT_EQ(png.PixelFormat(), c.format);
    }
}

// A two-bit sample s becomes s * 15 / 3 in four bits, so 2 gives index 10. Index 10 then shows the
// grey 10 * 17 = 170, which is 0xAA.
TEST(PngReading, TwoBitGreySamplesBecomeFourBitPixelsFiveApart)
{
    // 0x1B is 00 01 10 11 in binary, with the leftmost pixel in the high bits. The explicit length
    // is needed because the string begins with a zero byte.
    const std::string raw("\x00\x1B", 2); // filter None, samples 0 1 2 3
    TPNGImage png;
    ASSERT_TRUE(png.LoadFromBytes(Png(Ihdr(4, 1, 2, 0) + Chunk("IDAT", Compressed(raw)))));
    ASSERT_EQ(png.PixelFormat(), TPixelFormat::Bits4);
    const uint8_t indices[] = {0, 5, 10, 15};
    const uint32_t greys[] = {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF};
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(png.PixelIndex(x, 0), indices[x]);
        EXPECT_EQ(png.PixelColor(x, 0), greys[x]);
    }
}

// Each channel becomes (sample * alpha + 255 * (255 - alpha)) / 255. For grey 0x40 at alpha 0x80
// that is (64 * 128 + 255 * 127) / 255 = 159, or 0x9F. Red at alpha 0x80 keeps its 255, while
// green and blue rise from 0 to 127, or 0x7F.
TEST(PngReading, TransparencyIsResolvedAgainstWhite)
{
    const struct
    {
        const char *name;
        uint8_t colorType;
        std::string samples;
        uint32_t expected;
    } cases[] = {
        {"transparent red", 6, std::string("\xFF\x00\x00\x00", 4), 0xFFFFFF},
        {"half transparent red", 6, std::string("\xFF\x00\x00\x80", 4), 0xFF7F7F},
        {"opaque blue", 6, std::string("\x00\x00\xFF\xFF", 4), 0x0000FF},
        {"opaque white grey", 4, std::string("\xFF\xFF", 2), 0xFFFFFF},
        {"opaque black grey", 4, std::string("\x00\xFF", 2), 0x000000},
        {"transparent black grey", 4, std::string("\x00\x00", 2), 0xFFFFFF},
        {"half transparent grey", 4, std::string("\x40\x80", 2), 0x9F9F9F},
    };
    for (const auto &c : cases)
        for (uint8_t interlace : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (interlace ? " interlaced" : ""));
            // In a 1 x 1 picture only the first Adam7 pass holds a pixel, so one filter byte and
            // one pixel are valid data with interlacing and without it.
            const std::string raw = std::string(1, '\0') + c.samples;
            TPNGImage png;
            ASSERT_TRUE(png.LoadFromBytes(
                Png(Ihdr(1, 1, 8, c.colorType, interlace) + Chunk("IDAT", Compressed(raw)))));
            EXPECT_EQ(png.PixelColor(0, 0), c.expected);
        }
}

// A refused file must make the load return false and also leave the picture empty, so that a
// caller cannot go on to use half-read pixels.
TEST(PngReading, HostileFilesAreNotPictures)
{
    // One filter byte and one black RGB pixel: complete data for a 1 x 1 picture at depth 8. The
    // header cases below therefore fail because of the header and not for want of image data.
    const std::string rgbRow = Chunk("IDAT", Compressed(std::string(4, '\0')));
    const std::string good = ReadBytes(Folder() / "png-c2-d8.png");
    // The length field claims 0x3E8 = 1000 bytes although 13 follow. The substr takes just those
    // 13 from a proper header chunk, skipping its length and type (8 bytes) and leaving out its
    // CRC.
    const std::string lyingIhdr = std::string("\x89PNG\r\n\x1a\n", 8) +
                                  std::string("\x00\x00\x03\xE8IHDR", 8) +
                                  Ihdr(1, 1, 8, 2).substr(8, 13) + rgbRow;
    // The 65535 x 65535 case would need about 12.9 billion bytes of pixels, and 3 billion does not
    // fit a signed 32-bit width. The filter literal is split after \x07 because "abc" would
    // otherwise be read as more hex digits of the escape. The 40 bytes of the last case hold the
    // signature (8), the header chunk (25) and 7 bytes more, one short of the next chunk's length
    // and type.
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another signature", "GIF89a" + good.substr(6)},
        {"no IDAT", Png(Ihdr(1, 1, 8, 2))},
        {"no IHDR", Png(rgbRow)},
        {"colour type 5", Png(Ihdr(1, 1, 8, 5) + rgbRow)},
        {"RGB at depth 4", Png(Ihdr(1, 1, 4, 2) + rgbRow)},
        {"width 0", Png(Ihdr(0, 1, 8, 2) + rgbRow)},
        {"65535 x 65535", Png(Ihdr(65535, 65535, 8, 2) + rgbRow)},
        {"3 billion wide", Png(Ihdr(3000000000u, 1, 8, 2) + rgbRow)},
        {"palette without PLTE", Png(Ihdr(1, 1, 8, 3) + rgbRow)},
        {"PLTE of 4 bytes", Png(Ihdr(1, 1, 8, 3) + Chunk("PLTE", "abcd") + rgbRow)},
        {"filter type 7", Png(Ihdr(1, 1, 8, 2) + Chunk("IDAT", Compressed("\x07"
                                                                          "abc")))},
        {"IDAT not zlib", Png(Ihdr(1, 1, 8, 2) + Chunk("IDAT", "not zlib at all"))},
        {"IHDR length swallowing the rest", lyingIhdr},
        {"cut before IDAT", good.substr(0, 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPNGImage png;
        EXPECT_FALSE(png.LoadFromBytes(c.bytes));
        EXPECT_TRUE(png.Empty());
    }
}

TEST(PngReading, ADeflateBombInflatesOnlyTheRowsTheHeaderAsksFor)
{
    // 64 MiB of zeros, of which the header asks for 100 rows of 1 + 300 bytes, or 30,100 in all.
    // Zero serves both as filter None and as black, so the rows read are valid and the last pixel
    // is 0.
    const std::string bomb = Compressed(std::string(64 << 20, '\0'));
    TPNGImage png;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(png.LoadFromBytes(Png(Ihdr(100, 100, 8, 2) + Chunk("IDAT", bomb))));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(png.Width(), 100);
    // Rows of 300 bytes are already a multiple of four, so the size holds no padding.
    EXPECT_EQ(png.ByteSize(), 100u * 300u);
    EXPECT_EQ(png.PixelColor(99, 99), 0u);
}

TEST(PngReading, TruncatedImageDataKeepsTheRowsRead)
{
    const std::string good = ReadBytes(Folder() / "png-c2-d8.png");
    const Expected expected = ReadPpm(Folder() / "png-c2-d8.ppm");
    TPNGImage png;
    // Losing the last third, with the end chunk in it, must still count as a successful load.
    ASSERT_TRUE(png.LoadFromBytes(good.substr(0, good.size() * 2 / 3)));
    // Only row 0 is compared, because how many rows survive the cut depends on how the data was
    // compressed.
    for (int32_t x = 0; x < expected.width; ++x)
        EXPECT_EQ(png.PixelColor(x, 0), expected.colors[size_t(x)]);
}

// Image data comes in chunks of any size, empty ones and other chunks among them; here a
// picture large enough that its pixels take large pages.
TEST(PngReading, ImageDataSplitOverChunksReadsAsOne)
{
    constexpr uint32_t kWidth = 1300, kHeight = 1100;
    std::string raw;
    for (uint32_t y = 0; y < kHeight; ++y) {
        raw += '\0';
        // The samples wrap at 256 and depend on both coordinates, so a byte lost or doubled at a
        // chunk border would change the pixels after it.
        for (uint32_t x = 0; x < kWidth; ++x)
            raw += {char(x), char(y), char(x ^ y)};
    }
    const std::string data = Compressed(raw);
    std::string pieces = Ihdr(kWidth, kHeight, 8, 2);
    // Piece sizes grow as 1, 5, 25, 125 and so on, and substr clips the last one. The first piece
    // splits the two-byte zlib header itself. The order in the loop header matters: at moves on by
    // the old size before size is multiplied.
    for (size_t at = 0, size = 1; at < data.size(); at += size, size *= 5)
        pieces += Chunk("IDAT", data.substr(at, size)) + Chunk("IDAT", "") +
                  Chunk("tEXt", std::string("k\0v", 3));
    TPNGImage whole, split;
    ASSERT_TRUE(whole.LoadFromBytes(Png(Ihdr(kWidth, kHeight, 8, 2) + Chunk("IDAT", data))));
    ASSERT_TRUE(split.LoadFromBytes(Png(pieces)));
    // The picture takes 1300 * 3 * 1100 = 4,290,000 bytes. If the threshold is ever raised above
    // that, the picture must grow too, or this test no longer covers large blocks.
    ASSERT_GE(split.ByteSize(), platform::kLargeBlockBytes);
    for (int32_t y = 0; y < int32_t(kHeight); ++y)
        ASSERT_EQ(std::memcmp(whole.ScanLine(y), split.ScanLine(y), split.RowBytes()), 0) << y;
    // Checks against the formula as well, since two pictures read wrongly in the same way would
    // still equal each other. At (1299,7) red is 1299 & 255 = 19, green is 7 and blue is 19 ^ 7 =
    // 20, so 0x130714 is expected.
    const std::pair<int32_t, int32_t> points[] = {{0, 0}, {1299, 7}, {640, 1099}};
    for (const auto &[x, y] : points)
        EXPECT_EQ(split.PixelColor(x, y),
                  uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t((x ^ y) & 0xFF))
            << x << "," << y;
}

// The filter byte of each row of a PNG we wrote.
std::vector<uint8_t> FilterBytes(const std::string &png, size_t rowBytes, int32_t rows)
{
    // The four bytes before the chunk type hold its big-endian length and the data starts right
    // after the type. Only the first IDAT is read, so the writer must put the whole image into one
    // chunk for this helper to work.
    const size_t idat = png.find("IDAT");
    const uint32_t length = uint32_t(uint8_t(png[idat - 4])) << 24 |
                            uint32_t(uint8_t(png[idat - 3])) << 16 |
                            uint32_t(uint8_t(png[idat - 2])) << 8 | uint8_t(png[idat - 1]);
    const auto raw = InflateBlock(std::string_view(png).substr(idat + 4, length), 1 << 20);
    std::vector<uint8_t> filters;
    // Each row is a filter byte followed by rowBytes of data, so row y starts at y * (rowBytes +
    // 1). If the data does not inflate, the list stays empty and the caller's comparison fails.
    for (int32_t y = 0; raw && y < rows; ++y)
        filters.push_back(uint8_t((*raw)[size_t(y) * (rowBytes + 1)]));
    return filters;
}

TEST(PngWriting, EachRowTakesTheFilterWithTheMostRunsOfFiveEqualBytes)
{
    const int32_t width = 16;
    // The grey row is 48 equal bytes as it stands, while Sub would leave 3 bytes of 0x80 and 45
    // zeros, so None wins. The coloured row repeats 0A 14 1E, which has no runs until Sub turns
    // all but the first pixel into zeros. The ramp under Sub is a 0 and fifteen 2s. In a repeated
    // row the left and upper-left neighbours are equal, so Paeth predicts the byte above and
    // leaves only zeros, just as Up would.
    const struct
    {
        const char *name;
        TPixelFormat format;
        std::vector<std::vector<uint32_t>> rows; // colours (24-bit) or indices
        std::vector<uint8_t> filters;
    } cases[] = {
        {"grey row: None", TPixelFormat::Bits24, {std::vector<uint32_t>(width, 0x808080)}, {0}},
        {"coloured row: Sub", TPixelFormat::Bits24, {std::vector<uint32_t>(width, 0x0A141E)}, {1}},
        {"index ramp: Sub",
         TPixelFormat::Bits8,
         {{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30}},
         {1}},
        {"no runs anywhere: None",
         TPixelFormat::Bits8,
         {{7, 1, 9, 3, 250, 5, 66, 2, 91, 13, 44, 8, 120, 31, 17, 200}},
         {0}},
        {"a row repeating the one above: Paeth, never Up",
         TPixelFormat::Bits8,
         {{7, 1, 9, 3, 250, 5, 66, 2, 91, 13, 44, 8, 120, 31, 17, 200},
          {7, 1, 9, 3, 250, 5, 66, 2, 91, 13, 44, 8, 120, 31, 17, 200}},
         {0, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(width, int32_t(c.rows.size()), c.format);
        for (int32_t y = 0; y < bitmap.Height(); ++y)
            for (int32_t x = 0; x < width; ++x)
                c.format == TPixelFormat::Bits24
                    ? bitmap.SetPixelColor(x, y, c.rows[size_t(y)][size_t(x)])
                    : bitmap.SetPixelIndex(x, y, uint8_t(c.rows[size_t(y)][size_t(x)]));
        // Rows in a PNG are packed: 16 pixels take 48 bytes as colours or 16 as indices, without
        // the padding a bitmap row may have.
        const size_t rowBytes = size_t(width) * (c.format == TPixelFormat::Bits24 ? 3 : 1);
        EXPECT_EQ(FilterBytes(TPNGImage(bitmap).SaveToBytes(), rowBytes, bitmap.Height()),
                  c.filters);
    }
}

TBitmap Sample(TPixelFormat format, int32_t width, int32_t height)
{
    TBitmap bitmap(width, height, format);
    // The multiplier is odd, so the entries stay distinct after the cut to 24 bits, and a wrong
    // index always shows as a wrong colour.
    for (size_t i = 0; i < bitmap.Palette().size(); ++i)
        bitmap.Palette()[i] = uint32_t(i * 0x010305 + 0x200000) & 0xFFFFFF;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // At (2,3) v is 14 + 39 + 6 % 5 = 54, which gives colour 0xA30F7A, or index 54 % 16 =
            // 6 with 16 entries. The remainder keeps the index inside the palette and is computed
            // only for indexed formats.
            const uint32_t v = uint32_t(x * 7 + y * 13 + (x * y) % 5);
            format == TPixelFormat::Bits24
                ? bitmap.SetPixelColor(x, y, v * 0x030507 & 0xFFFFFF)
                : bitmap.SetPixelIndex(x, y, uint8_t(v % bitmap.Palette().size()));
        }
    return bitmap;
}

TEST(PngWriting, SavedPicturesReadBackAndPassIndependentReaders)
{
    const auto folder = std::filesystem::temp_directory_path() / "qm-png-writing";
    std::filesystem::create_directories(folder);
    for (TPixelFormat format :
         {TPixelFormat::Bits1, TPixelFormat::Bits4, TPixelFormat::Bits8, TPixelFormat::Bits24}) {
        SCOPED_TRACE(int(format));
        // A width of 37 ends inside a byte at one bit (4 bytes and 5 bits) and at four bits (18
        // and a half bytes), so the unused bits at the row end are put to the test as well.
        const TBitmap bitmap = Sample(format, 37, 23);
        const std::string bytes = TPNGImage(bitmap).SaveToBytes();

        TPNGImage back;
        ASSERT_TRUE(back.LoadFromBytes(bytes));
        EXPECT_EQ(back.PixelFormat(), format);
        const QImage qt = QImage::fromData(reinterpret_cast<const uchar *>(bytes.data()),
                                           int(bytes.size()), "PNG");
        ASSERT_FALSE(qt.isNull());
        for (int32_t y = 0; y < bitmap.Height(); ++y)
            for (int32_t x = 0; x < bitmap.Width(); ++x) {
                ASSERT_EQ(back.PixelColor(x, y), bitmap.PixelColor(x, y)) << x << "," << y;
                // Qt's pixel carries alpha in its top byte, which the mask removes before
                // comparing.
                ASSERT_EQ(qt.pixel(x, y) & 0xFFFFFF, bitmap.PixelColor(x, y)) << x << "," << y;
            }

        const auto path = folder / "saved.png";
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before pngcheck opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        // pngcheck must be on the path: a shell that cannot find it returns a non-zero status, and
        // the test fails.
        EXPECT_EQ(std::system(("pngcheck -q " + path.string() + " >/dev/null").c_str()), 0);
    }
    std::filesystem::remove_all(folder);
}

TEST(PngWriting, PalettePicturesWriteThreeBytesPerEntryAndNoTransparency)
{
    const std::string bytes = TPNGImage(Sample(TPixelFormat::Bits8, 5, 5)).SaveToBytes();
    const size_t plte = bytes.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    // The two bytes before the type are the low half of the chunk length: 768 is 0x0300, so they
    // read 3 and 0. All 256 entries are written although a 5 x 5 picture can use no more than 25
    // of them.
    EXPECT_EQ(uint8_t(bytes[plte - 2]) << 8 | uint8_t(bytes[plte - 1]), 256 * 3);
    EXPECT_EQ(bytes.find("tRNS"), std::string::npos);
    EXPECT_EQ(bytes.find("gAMA"), std::string::npos);
}

} // namespace
