// Inline pictures and horizontal rules on a rendered page: a picture takes its scaled
// size on the line, a rule spans the text width in its fill colour.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"
#include "tools/qmrtool/RenderCommand.h"

#include "foundation/pictures/TPNGImage.h"

#include <QImage>

#include <filesystem>
#include <fstream>

namespace {

// Renders the first page of small RTF documents to an image and measures what was drawn by its
// colour. RedPng makes a picture, Hex turns its bytes into the digits an RTF picture group holds,
// Render writes the document and runs RenderCommand on it, and BoxOf finds the extent of the red
// pixels on the page. At zoom 100 a pixel is 15 twips, which is how the expected positions follow
// from the RTF values.
std::string Hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // The bytes are read as unsigned because a signed char of 0x89 would shift to a negative
    // index; this way it gives "89".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string RedPng(int32_t width, int32_t height)
{
    TPNGImage png(TBitmap(width, height, TPixelFormat::Bits24));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            png.SetPixelColor(x, y, 0xFF0000);
    return png.SaveToBytes();
}

// The bounding box of the pixels of one colour.
TRect BoxOf(const QImage &image, QRgb color)
{
    // The box starts inside out so that the first match sets all four sides. Right and bottom lie
    // one past the last matching pixel, which makes the width right minus left. Without a match
    // the box stays inside out and fails the size checks.
    TRect box{INT32_MAX, INT32_MAX, -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

class PictureRenderTest : public LoadTest
{
protected:
    void SetUp() override
    {
        FontRegistryEnvironment::Ensure();
        folder = std::filesystem::temp_directory_path() /
                 ("qm-picture-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    QImage Render(const std::string &rtf)
    {
        const std::string path = folder + "/doc.rtf";
        // The stream is a temporary, so the document is flushed and closed before RenderCommand
        // opens it.
        std::ofstream(path, std::ios::binary) << rtf;
        RenderRequest request;
        request.Document = path;
        request.Pages = {1};
        request.Folder = folder;
        request.Zoom = 100;
        EXPECT_EQ(RenderCommand(request), 0);
        // An image that cannot be loaded is null, which the tests check before they measure.
        return QImage(QString::fromStdString(folder + "/page-1.png"));
    }

    std::string folder;
};

TEST_F(PictureRenderTest, APictureTakesItsScaledSizeAtTheStartOfItsLine)
{
    // 20 x 10 pixels at 200 % across and 100 % down: 40 x 10 on the page.
    const QImage page = Render("{\\rtf1\\paperw12240\\paperh15840\\margl1440\\margt1440"
                               "{\\pict\\pngblip\\picscalex200\\picwgoal300\\pichgoal150 " +
                               Hex(RedPng(20, 10)) + "}\\par}");
    ASSERT_FALSE(page.isNull());
    const TRect box = BoxOf(page, qRgb(255, 0, 0));
    // 300 twips are 20 pixels, doubled by the 200 % to 40; 150 twips down are 10. The left margin
    // of 1440 twips puts the edge at 96. The top is only held to a range, since it depends on the
    // height of the line.
    EXPECT_EQ(box.Width(), 40);
    EXPECT_EQ(box.Height(), 10);
    EXPECT_EQ(box.left, 96);
    EXPECT_GE(box.top, 96);
    EXPECT_LT(box.top, 120);
}

TEST_F(PictureRenderTest, ARuleSpansTheTextWidthInItsFillColour)
{
    const QImage page = Render("{\\rtf1\\paperw12240\\paperh15840\\margl1440\\margr1440"
                               "\\margt1440 above\\par{\\pict{\\*\\picprop{\\sp{\\sn fillColor}"
                               "{\\sv 255}}{\\sp{\\sn dxHeightHR}{\\sv 60}}{\\sp{\\sn fHorizRule}"
                               "{\\sv 1}}}}\\par below\\par}");
    ASSERT_FALSE(page.isNull());
    const TRect rule = BoxOf(page, qRgb(255, 0, 0));
    // The page is 12240 / 15 = 816 pixels wide with margins of 96, so the rule runs from 96 to
    // 720. The fill value 255 comes out as pure red, a colour the text above and below does not
    // have, and 60 twips are 4 pixels.
    EXPECT_EQ(rule.left, 96);
    EXPECT_EQ(rule.right, 816 - 96);
    EXPECT_EQ(rule.Height(), 4) << "60 twips";
}

} // namespace
