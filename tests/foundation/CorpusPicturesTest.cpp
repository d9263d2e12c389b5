// The PNG and JPEG pictures inside the DOCX and ODT packages of the shared corpus, made by
// many other programs: each decodes, and shows what Qt's own readers show (transparency
// composited on white).
#include "foundation/pictures/TPNGImage.h"
#include "platform/JpegDecoder.h"
#include "platform/LittleEndianView.h"
#include "tests/support/Corpus.h"
#include "tests/support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct PackedPicture
{
    // Package file name, a colon and the entry's path in the package, so a failure names the exact
    // picture.
    std::string name;
    std::string bytes;
};

// Unpacks one entry in a single call, which is possible because the ZIP directory gives the
// unpacked size in advance. The inflate result is not looked at; bytes that were never written
// stay zero.
std::string Inflated(std::string_view raw, size_t size)
{
    std::string out(size, '\0');
    z_stream stream{};
    // Negative window bits select raw deflate data, which is how ZIP stores it; a positive value
    // would make zlib expect its own header.
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.data()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return out;
}

// The entries of a ZIP package whose names end in one of the extensions, read through its
// central directory.
std::vector<PackedPicture> PicturesIn(const std::filesystem::path &package)
{
    std::ifstream in(package, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string zip = all.str();
    const platform::LittleEndianView view(zip);
    // The end record stands at the end of the package, perhaps followed by a comment, so the
    // search runs backwards.
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    std::vector<PackedPicture> pictures;
    if (end == std::string::npos)
        return pictures;
    // In the end record, offset 16 holds the start of the central directory and offset 10 the
    // number of entries.
    size_t at = view.U32(end + 16);
    for (uint16_t i = 0, count = view.U16(end + 10); i < count && view.ok(); ++i) {
        const uint16_t method = view.U16(at + 10);
        const uint32_t packed = view.U32(at + 20), size = view.U32(at + 24);
        const uint16_t nameLength = view.U16(at + 28);
        const size_t local = view.U32(at + 42);
        std::string name(view.Sub(at + 46, nameLength));
        // Moves to the next entry: 46 fixed bytes, then name, extra field and comment. A 20-byte
        // name without the other two advances by 66. This precedes the extension check so that
        // skipped entries are stepped over too.
        at += 46 + nameLength + view.U16(at + 30) + view.U16(at + 32);
        // A name without a dot is compared whole, because npos + 1 is 0. The comparison is
        // case-sensitive.
        const std::string ext = name.substr(name.rfind('.') + 1);
        if (ext != "png" && ext != "jpg" && ext != "jpeg")
            continue;
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's, so the data start is worked out from the local ones.
        const size_t data = local + 30 + view.U16(local + 26) + view.U16(local + 28);
        const std::string_view raw = view.Sub(data, packed);
        pictures.push_back({package.filename().string() + ":" + name,
                            method == 8 ? Inflated(raw, size) : std::string(raw)});
    }
    return pictures;
}

// Integer division rounds down: black at alpha 128 gives 127 * 255 / 255 = 127. Alpha 0 gives 255
// and alpha 255 the channel itself.
uint8_t OnWhite(int channel, int alpha)
{
    return uint8_t((alpha * channel + (255 - alpha) * 255) / 255);
}

// Returns the largest gap in a red, green or blue value. Both images must have the same size,
// which the caller asserts first.
int LargestDifference(const QImage &ours, const QImage &qt)
{
    // This format keeps colours unmultiplied by alpha, as OnWhite needs them.
    const QImage reference = qt.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb p = ours.pixel(x, y), q = reference.pixel(x, y);
            const int a = qAlpha(q);
            largest = std::max({largest, std::abs(qRed(p) - OnWhite(qRed(q), a)),
                                std::abs(qGreen(p) - OnWhite(qGreen(q), a)),
                                std::abs(qBlue(p) - OnWhite(qBlue(q), a))});
        }
    return largest;
}

// Qt's reader leaves gamma alone; ours applies a gAMA other than the usual 1/2.2.
bool HasUnusualGamma(const std::string &png)
{
    const size_t at = png.find("gAMA");
    if (at == std::string::npos)
        return false;
    // The four bytes after the chunk name are a big-endian gamma times 100,000; 1/2.2 is stored as
    // 45455, inside the accepted band. The uint8_t casts keep bytes from 0x80 up from being
    // sign-extended.
    const uint32_t g = uint32_t(uint8_t(png[at + 4])) << 24 | uint32_t(uint8_t(png[at + 5])) << 16 |
                       uint32_t(uint8_t(png[at + 6])) << 8 | uint8_t(png[at + 7]);
    return g < 45000 || g > 46000;
}

TEST(CorpusPictures, DecodeAsQtShowsThem)
{
    EnsureGuiApp();
    constexpr const char *kFolders[] = {"docx", "odt"};
    for (const char *folder : kFolders)
        if (!CorpusPresent(CorpusFolder(folder)))
            GTEST_SKIP() << "no corpus at " << CorpusFolder(folder);
    size_t checked = 0;
    for (const char *folder : kFolders)
        for (const auto &entry : std::filesystem::directory_iterator(CorpusFolder(folder)))
            for (const PackedPicture &picture : PicturesIn(entry.path())) {
                SCOPED_TRACE(picture.name);
                const QImage qt =
                    QImage::fromData(reinterpret_cast<const uchar *>(picture.bytes.data()),
                                     int(picture.bytes.size()));
                ASSERT_FALSE(qt.isNull());
                // The leading bytes choose the decoder, so a wrong extension does not matter.
                const bool png = picture.bytes.rfind("\x89PNG", 0) == 0;
                QImage ours;
                if (png) {
                    TPNGImage image;
                    ASSERT_TRUE(image.LoadFromBytes(picture.bytes));
                    ours = image.ToImage();
                } else {
                    const auto image = platform::DecodeJpeg(picture.bytes);
                    ASSERT_TRUE(image);
                    ours = *image;
                }
                ASSERT_EQ(ours.size(), qt.size());
                if (!png || !HasUnusualGamma(picture.bytes)) {
                    // PNG is lossless, which leaves only rounding in the compositing; JPEG
                    // decoders may also round differently from each other.
                    EXPECT_LE(LargestDifference(ours, qt), png ? 1 : 2);
                }
                ++checked;
            }
    // Without a minimum the test would pass even if no picture were found.
    EXPECT_GE(checked, 70u);
}

} // namespace
