// JPEG pictures through libjpeg: baseline, progressive and CMYK fixtures (Pillow's
// writer, Pillow's decode as reference) and damaged files, which give no picture and
// never end the program.
#include "GuiAppFixture.h"

#include "platform/JpegDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const std::string kFolder = QM_TEST_DATA_DIR "/pictures/";

QImage ReadPpm(const std::string &path)
{
    std::istringstream in(ReadFileBytes(path));
    std::string magic;
    int width = 0, height = 0, top = 0;
    in >> magic >> width >> height >> top;
    in.get();
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        in.read(reinterpret_cast<char *>(image.scanLine(y)), width * 3);
    return image;
}

int LargestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(JpegDecoder, BaselineAndProgressiveMatchTheReference)
{
    for (const char *name : {"jpeg-baseline", "jpeg-progressive"}) {
        SCOPED_TRACE(name);
        const auto image = platform::DecodeJpeg(ReadFileBytes(kFolder + name + ".jpg"));
        ASSERT_TRUE(image);
        const QImage reference = ReadPpm(kFolder + name + ".ppm");
        ASSERT_EQ(image->size(), reference.size());
        EXPECT_LE(LargestChannelDifference(*image, reference), 2);
    }
}

TEST(JpegDecoder, CmykInkBecomesRgb)
{
    const auto image = platform::DecodeJpeg(ReadFileBytes(kFolder + "jpeg-cmyk.jpg"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 48);
    // Bands of cyan, magenta, yellow and black ink, sampled in their middles.
    const QRgb expected[] = {qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 0),
                             qRgb(0, 0, 0)};
    for (int band = 0; band < 4; ++band) {
        const QRgb got = image->pixel(band * 12 + 6, 16);
        EXPECT_NEAR(qRed(got), qRed(expected[band]), 6) << band;
        EXPECT_NEAR(qGreen(got), qGreen(expected[band]), 6) << band;
        EXPECT_NEAR(qBlue(got), qBlue(expected[band]), 6) << band;
    }
}

// The file with the frame header's height and width replaced.
std::string WithFrameSize(std::string jpeg, uint16_t width, uint16_t height)
{
    const size_t sof = jpeg.find("\xFF\xC0");
    jpeg[sof + 5] = char(height >> 8), jpeg[sof + 6] = char(height);
    jpeg[sof + 7] = char(width >> 8), jpeg[sof + 8] = char(width);
    return jpeg;
}

TEST(JpegDecoder, DamagedFilesAreNotPictures)
{
    const std::string good = ReadFileBytes(kFolder + "jpeg-baseline.jpg");
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a JPEG", "GIF89a" + good.substr(6)},
        {"cut inside the header", good.substr(0, 100)},
        {"65535 x 65535", WithFrameSize(good, 65535, 65535)},
        {"width 0", WithFrameSize(good, 0, 32)},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(platform::DecodeJpeg(c.bytes)) << c.name;

    // Image data cut short still gives the picture, its missing part filled in.
    const auto cut = platform::DecodeJpeg(good.substr(0, good.size() * 3 / 4));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->size(), QSize(48, 32));
}

} // namespace
