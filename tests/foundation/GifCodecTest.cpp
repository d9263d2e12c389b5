// GIF reading against Pillow's fixtures and their reference colours (interlaced,
// transparent, several frames), the reader's stopping rules, hostile files, and writing
// checked by our reader and by Qt's.
#include "PictureFixtures.h"

#include "foundation/pictures/GifLzw.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "foundation/pictures/TGIFImage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

using namespace pictures;

// FirstDifference gives an empty text when the bitmap and the reference agree, so a failing
// fixture prints whatever it found instead.
TEST(GifReading, GeneratedPicturesShowTheirFirstFrame)
{
    const struct
    {
        const char *fixture;
        int32_t frames;
    } cases[] = {
        {"gif-plain", 1},       {"gif-interlaced", 1}, {"gif-transparent", 1},
        {"gif-two-colours", 1}, {"gif-frames", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        TGIFImage gif;
        ASSERT_TRUE(gif.LoadFromBytes(ReadBytes(Folder() / (std::string(c.fixture) + ".gif"))));
        EXPECT_EQ(gif.FrameCount(), c.frames);
        EXPECT_EQ(gif.CurrentFrame(), 0);
        EXPECT_EQ(FirstDifference(gif.GetFrameBitmap(),
                                  ReadPpm(Folder() / (std::string(c.fixture) + ".ppm"))),
                  "");
    }
}

TEST(GifReading, LaterFramesDecodeWhenMadeCurrent)
{
    TGIFImage gif;
    ASSERT_TRUE(gif.LoadFromBytes(ReadBytes(Folder() / "gif-frames.gif")));
    // A copy, not a reference: making frame 2 current drops the decoded bitmap of frame 0, and its
    // width is still needed after that.
    const TBitmap first = gif.GetFrameBitmap();
    gif.SetCurrentFrame(2);
    const TBitmap &third = gif.GetFrameBitmap();
    EXPECT_EQ(third.Width(), first.Width());
    // The reference holds frame 0, so the third frame has to differ from it; a match would mean
    // that changing the frame decoded nothing new.
    EXPECT_NE(FirstDifference(third, ReadPpm(Folder() / "gif-frames.ppm")), "");
    EXPECT_FALSE(gif.Frame(0).bitmap); // one frame is kept decoded at a time
    // Frame 0 lost its bitmap above, so this makes the reader decode it a second time.
    gif.SetCurrentFrame(0);
    EXPECT_EQ(FirstDifference(gif.GetFrameBitmap(), ReadPpm(Folder() / "gif-frames.ppm")), "");
}

// A GIF of a global table of the colours and the given frames (descriptor flags and
// coded data each), ending with the trailer.
std::string Gif(int32_t width, int32_t height, const std::vector<uint32_t> &colors,
                const std::string &blocks)
{
    // The signature and the seven bytes of the screen descriptor make 13 bytes before the colour
    // table. Sizes go low byte first, as GIF stores them.
    std::string out = "GIF89a";
    out += char(width), out += char(width >> 8), out += char(height), out += char(height >> 8);
    // The table size is a power of two of at least 2 entries: 2 colours give 1 bit and flags 0x80,
    // 4 colours give 2 bits and 0x81. The flags hold bits - 1 beside 0x80, the mark of a global
    // table.
    int32_t bits = 1;
    while (1 << bits < int32_t(colors.size()))
        ++bits;
    out += char(0x80 | (bits - 1)), out += '\0', out += '\0';
    // Entries past the given colours are filled with black, since the flags promise the full power
    // of two: 3 colours write 4 entries, 12 bytes. Colours are 0xRRGGBB, so red goes out first.
    for (int32_t i = 0; i < 1 << bits; ++i) {
        const uint32_t c = size_t(i) < colors.size() ? colors[size_t(i)] : 0;
        out += char(c >> 16), out += char(c >> 8), out += char(c);
    }
    return out + blocks + ";";
}

// Builds an image block at left and top zero. The coded part has to begin with its code size byte,
// and flag 0x40 marks interlaced rows. A caller who sets 0x80 must put the local table at the
// front of coded.
std::string Frame(int32_t width, int32_t height, uint8_t flags, const std::string &coded)
{
    std::string out = ",";
    out += std::string(4, '\0');
    out += char(width), out += char(width >> 8), out += char(height), out += char(height >> 8);
    out += char(flags);
    return out + coded;
}

// The height comes from the count of indices, so 3 indices of width 1 give 1 x 3. The count has to
// be a multiple of the width: 5 indices of width 2 would make 2 rows and write the last index into
// a third.
TBitmap Indexed(int32_t width, const std::vector<uint8_t> &indices, TPixelFormat format)
{
    TBitmap bitmap(width, int32_t(indices.size()) / width, format);
    for (size_t i = 0; i < indices.size(); ++i)
        bitmap.SetPixelIndex(int32_t(i) % width, int32_t(i) / width, indices[i]);
    return bitmap;
}

TEST(GifReading, BlockRules)
{
    const std::vector<uint32_t> colors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const std::string coded = EncodeGifPixels(Indexed(1, {0, 1, 2}, TPixelFormat::Bits4));
    const std::string frame = Frame(1, 3, 0, coded);
    // A graphic control extension: flag 1 says that a transparent index is given, and the 01
    // before the terminator is that index. The explicit length of 8 keeps the zero bytes, at which
    // a plain literal would end.
    const std::string transparent1 = std::string("\x21\xF9\x04\x01\x00\x00\x01\x00", 8);
    // The frames code the indices 0, 1, 2 down one column, so the colours show which row got which
    // index. Interlacing at height 3 visits row 0, then 2, then 1: index 1 (red) lands in row 2
    // and index 2 (green) in row 1. A transparent index of 9 lies outside the four entries and
    // changes nothing.
    const struct
    {
        const char *name;
        std::string bytes;
        int32_t frames;
        std::vector<uint32_t> column;
    } cases[] = {
        {"two frames", Gif(1, 3, colors, frame + frame), 2, {0x000000, 0xFF0000, 0x00FF00}},
        {"an unknown extension keeps the frames before it",
         Gif(1, 3, colors, frame + "\x21\x99\x00" + frame),
         1,
         {0x000000, 0xFF0000, 0x00FF00}},
        {"interlaced rows come as 0, 2, 1",
         Gif(1, 3, colors, Frame(1, 3, 0x40, coded)),
         1,
         {0x000000, 0x00FF00, 0xFF0000}},
        {"a transparent index shows white",
         Gif(1, 3, colors, transparent1 + frame),
         1,
         {0x000000, 0xFFFFFF, 0x00FF00}},
        {"an index beyond the table shows white only when it is in the table",
         Gif(1, 3, colors, std::string("\x21\xF9\x04\x01\x00\x00\x09\x00", 8) + frame),
         1,
         {0x000000, 0xFF0000, 0x00FF00}},
        {"a frame without a size takes the screen's",
         Gif(1, 3, colors, Frame(0, 0, 0, coded)),
         1,
         {0x000000, 0xFF0000, 0x00FF00}},
        {"lower-case signature",
         "gif" + Gif(1, 3, colors, frame).substr(3),
         1,
         {0x000000, 0xFF0000, 0x00FF00}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGIFImage gif;
        ASSERT_TRUE(gif.LoadFromBytes(c.bytes));
        EXPECT_EQ(gif.FrameCount(), c.frames);
        const TBitmap &bitmap = gif.GetFrameBitmap();
        ASSERT_EQ(bitmap.Height(), 3);
        for (int32_t y = 0; y < 3; ++y)
            EXPECT_EQ(bitmap.PixelColor(0, y), c.column[size_t(y)]) << y;
    }
}

TEST(GifReading, HostileFilesGiveNoPictureOrKeepWhatWasRead)
{
    const std::string good = ReadBytes(Folder() / "gif-plain.gif");
    // A code size of 8 leads the data: literals are 0 to 255, 256 clears the table, 257 ends the
    // data, and 258 is the first free code, written in 9 bits.
    std::string chain = "\x08";
    // Codes that each extend the last string by itself: the longest chains a table allows.
    {
        std::string bits;
        uint64_t acc = 0;
        int count = 0, width = 9, next = 258;
        // Packs codes lowest bit first and moves out whole bytes, so fewer than 8 bits stay in acc
        // between calls.
        auto put = [&](int code) {
            acc |= uint64_t(code) << count;
            count += width;
            while (count >= 8)
                bits += char(acc & 0xFF), acc >>= 8, count -= 8;
        };
        put(256);
        put(0);
        // Sending the code about to be defined means the last string plus its own first pixel, so
        // 258 stands for 2 pixels, 259 for 3 and 4095 for 3839. That takes 3838 codes; the other
        // 1162 repeat 4095. With the first literal they make 11,831,798 pixels, more than the
        // 8,000,000 of the 4000 x 2000 frame.
        for (int i = 0; i < 5000; ++i) {
            put(next < 4096 ? next : 4095);
            // The width grows once the next code no longer fits: after 511 is sent, next is 512
            // and codes take 10 bits. It stops at 12 bits, the most GIF allows.
            if (next < 4096 && ++next == 1 << width && width < 12)
                ++width;
        }
        // The data goes out in sub-blocks of at most 255 bytes, each led by its length, and a zero
        // length closes them.
        for (size_t at = 0; at < bits.size(); at += 255) {
            chain += char(std::min<size_t>(255, bits.size() - at));
            chain += bits.substr(at, 255);
        }
        chain += '\0';
    }
    const struct
    {
        const char *name;
        std::string bytes;
        // Whether the load must succeed: files cut inside the coded data still give a picture,
        // those without a usable frame do not. The "no frame" case keeps 13 bytes of header and 48
        // bytes of table, and the trailer follows at once.
        bool picture;
    } cases[] = {
        {"empty", "", false},
        {"not a GIF", "PNG" + good.substr(3), false},
        {"no frame", good.substr(0, 13 + 48) + ";", false},
        {"65535 x 65535 frame", Gif(1, 1, {0, 0xFFFFFF}, Frame(65535, 65535, 0, "\x02\x00")),
         false},
        {"cut inside the coded data", good.substr(0, good.size() / 2), true},
        {"sub-block running past the end", good.substr(0, good.size() - 3) + "\xFF", true},
        {"longest chains", Gif(4000, 2000, {0, 0xFFFFFF}, Frame(4000, 2000, 0, chain)), true},
        {"a local table running past the end (found by fuzzing)",
         ReadBytes(Folder() / "gif-fuzz-table-past-end.gif"), false},
        {"code size 0", Gif(2, 2, {0, 0xFFFFFF}, Frame(2, 2, 0, "\x00\x02\xFF\xFF\x00")), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGIFImage gif;
        EXPECT_EQ(gif.LoadFromBytes(c.bytes), c.picture);
        // A refused file must also leave no frames behind.
        if (!c.picture) {
            EXPECT_EQ(gif.FrameCount(), 0);
        }
    }
}

// The fixed seed gives the same picture on each run. The format has to be one with a palette, as
// the indices are random numbers modulo its size.
TBitmap Noise(int32_t width, int32_t height, TPixelFormat format, uint32_t seed)
{
    std::mt19937 random(seed);
    TBitmap bitmap(width, height, format);
    for (size_t i = 0; i < bitmap.Palette().size(); ++i)
        bitmap.Palette()[i] = random() & 0xFFFFFF;
    const uint32_t top = uint32_t(bitmap.Palette().size());
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelIndex(x, y, uint8_t(random() % top));
    return bitmap;
}

// Compares colours rather than indices, so the palette order and the pixel format may change on
// the way through a file. A failed ASSERT leaves only this helper; the calling test carries on.
void ExpectSameColours(const TBitmap &got, const TBitmap &want)
{
    ASSERT_EQ(got.Width(), want.Width());
    ASSERT_EQ(got.Height(), want.Height());
    for (int32_t y = 0; y < want.Height(); ++y)
        for (int32_t x = 0; x < want.Width(); ++x)
            ASSERT_EQ(got.PixelColor(x, y), want.PixelColor(x, y)) << x << "," << y;
}

TEST(GifWriting, SavedPicturesReadBackInOursAndQts)
{
    const struct
    {
        const char *name;
        TBitmap bitmap;
    } cases[] = {
        {"1-bit", Noise(33, 17, TPixelFormat::Bits1, 1)},
        {"4-bit", Noise(40, 30, TPixelFormat::Bits4, 2)},
        // Noise needs thousands of codes: the table starts again many times.
        {"8-bit noise past 4093 codes", Noise(300, 200, TPixelFormat::Bits8, 3)},
        {"8-bit runs", Indexed(64, std::vector<uint8_t>(64 * 64, 9), TPixelFormat::Bits8)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGIFImage gif;
        gif.AssignBitmap(c.bitmap);
        const auto bytes = gif.SaveToBytes();
        ASSERT_TRUE(bytes);
        TGIFImage back;
        ASSERT_TRUE(back.LoadFromBytes(*bytes));
        ExpectSameColours(back.GetFrameBitmap(), c.bitmap);
        // A mistake made alike by our writer and our reader would pass the round trip above, so Qt
        // reads the same bytes. The mask below drops the alpha byte that pixel() returns.
        const QImage qt = QImage::fromData(reinterpret_cast<const uchar *>(bytes->data()),
                                           int(bytes->size()), "GIF");
        ASSERT_FALSE(qt.isNull());
        for (int32_t y = 0; y < c.bitmap.Height(); ++y)
            for (int32_t x = 0; x < c.bitmap.Width(); ++x)
                ASSERT_EQ(qt.pixel(x, y) & 0xFFFFFF, c.bitmap.PixelColor(x, y)) << x << "," << y;
    }
}

TEST(GifWriting, OneColourBitmapWritesCodeSizeTwoAndTwoEntries)
{
    TBitmap bitmap(8, 8, TPixelFormat::Bits24);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            bitmap.SetPixelColor(x, y, 0x336699);
    ConvertToPaletteBitmap(bitmap);
    TGIFImage gif;
    gif.AssignBitmap(bitmap);
    const auto bytes = gif.SaveToBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(uint8_t((*bytes)[10]), 0x80); // a global table of 2 entries
    // The separator is at 13 + 6 = 19. Nine bytes of position, size and flags follow it, so the
    // code size is at 29; it is 2 even for one-bit pictures, the smallest GIF allows. The offsets
    // hold only while no extension is written before the image.
    const size_t descriptor = 13 + 2 * 3;
    EXPECT_EQ((*bytes)[descriptor], ',');
    EXPECT_EQ((*bytes)[descriptor + 10], '\x02');
}

// The first frame has two colours and takes the global table; the added noise has a palette of its
// own and so needs a local one. The screen keeps the 20 pixels of the wider first frame.
TEST(GifWriting, TrueColourFramesAreReducedAndLaterFramesKeepLocalTables)
{
    TBitmap colours(20, 10, TPixelFormat::Bits24);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 20; ++x)
            colours.SetPixelColor(x, y, x < 10 ? 0xFF0000 : 0x0000FF);
    TGIFImage gif;
    gif.AssignBitmap(colours);
    EXPECT_EQ(gif.AddFrame(Noise(5, 5, TPixelFormat::Bits4, 4)), 1);
    const auto bytes = gif.SaveToBytes();
    ASSERT_TRUE(bytes);
    TGIFImage back;
    ASSERT_TRUE(back.LoadFromBytes(*bytes));
    ASSERT_EQ(back.FrameCount(), 2);
    EXPECT_FALSE(back.Frame(0).hasLocalTable);
    EXPECT_TRUE(back.Frame(1).hasLocalTable);
    ExpectSameColours(back.GetFrameBitmap(), colours);
    EXPECT_EQ(back.ScreenWidth(), 20);
}

TEST(GifWriting, ALoadedPictureSavesWithoutItsExtensionsAndLosesItsTransparency)
{
    TGIFImage gif;
    ASSERT_TRUE(gif.LoadFromBytes(ReadBytes(Folder() / "gif-transparent.gif")));
    const auto bytes = gif.SaveToBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->find("\x21\xF9"), std::string::npos);
    TGIFImage back;
    ASSERT_TRUE(back.LoadFromBytes(*bytes));
    const TBitmap &bitmap = back.GetFrameBitmap();
    const Expected shown = ReadPpm(Folder() / "gif-transparent.ppm");
    // Counts pixels shown white in the source that have a colour after saving: the transparent
    // ones, now showing their table entry. White is not asserted pixel by pixel, because a table
    // entry may be white as well.
    int32_t nowColoured = 0;
    for (int32_t y = 0; y < shown.height; ++y)
        for (int32_t x = 0; x < shown.width; ++x) {
            const uint32_t want = shown.colors[size_t(y * shown.width + x)];
            if (want != 0xFFFFFF)
                ASSERT_EQ(bitmap.PixelColor(x, y), want);
            else if (bitmap.PixelColor(x, y) != 0xFFFFFF)
                ++nowColoured;
        }
    EXPECT_GT(nowColoured, 0);
}

TEST(GifWriting, FailuresAreReportedAndLeaveNoPartialFile)
{
    const auto folder = std::filesystem::temp_directory_path() / "qm-gif-saving";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string kept = (folder / "kept.gif").string();
    // The temporary stream closes at the end of the statement, so the old bytes are in the file
    // before the first save.
    std::ofstream(kept, std::ios::binary) << "old";

    TGIFImage empty;
    empty.AssignBitmap(TBitmap());
    EXPECT_FALSE(empty.SaveToFile(kept).ok());
    EXPECT_EQ(ReadBytes(kept), "old");

    TGIFImage gif;
    gif.AssignBitmap(Noise(4, 4, TPixelFormat::Bits4, 5));
    EXPECT_FALSE(gif.SaveToFile((folder / "missing" / "a.gif").string()).ok());
    EXPECT_TRUE(gif.SaveToFile(kept).ok());
    EXPECT_EQ(ReadBytes(kept).substr(0, 6), "GIF89a");
    // A count of one means that kept.gif is alone: no save left a temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(folder);
}

} // namespace
