// SVG pictures through Qt SVG: the natural size from the root's width and height, drawing
// scaled onto white, and links that would reach outside the picture's bytes dropped.
#include "GuiAppFixture.h"

#include "platform/SvgDocument.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a whole SVG text around the given root attributes and content. The xlink namespace is
// declared because the image test links through xlink:href, and a prefix without a declaration is
// not well-formed XML.
std::string Svg(const std::string &rootAttributes, const std::string &content = "")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
           rootAttributes + ">" + content + "</svg>";
}

// Each side is worked out by itself: a plain or px number counts with its fraction dropped, so
// 120.9 gives 120 and 33.99 gives 33. Other units, percentages, zero, negative and absent values
// give 100. A viewBox alone does not set the size.
TEST(SvgDocument, NaturalSizeFromTheRootsWidthAndHeight)
{
    const struct
    {
        const char *attributes;
        int32_t width, height;
    } cases[] = {
        {"", 100, 100},
        {"width=\"120.9\" height=\"40\"", 120, 40},
        {"width=\"64px\"", 64, 100},
        {"height=\" 33.99 \"", 100, 33},
        {"width=\"5cm\" height=\"50%\"", 100, 100},
        {"width=\"0\" height=\"-4\"", 100, 100},
        {"viewBox=\"0 0 400 300\"", 100, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto svg = platform::SvgDocument::Parse(Svg(c.attributes));
        ASSERT_TRUE(svg);
        EXPECT_EQ(svg->NaturalWidth(), c.width);
        EXPECT_EQ(svg->NaturalHeight(), c.height);
    }
}

// Covers empty input, text that is not XML, a root element left unclosed and the signature of a
// PNG file.
TEST(SvgDocument, NotSvgGivesNoDocument)
{
    for (const std::string &bytes : {std::string(), std::string("plain text"),
                                     std::string("<svg xmlns=\"http://www.w3.org/2000/svg\">"),
                                     std::string("\x89PNG\r\n\x1a\n", 8)})
        EXPECT_FALSE(platform::SvgDocument::Parse(bytes)) << bytes;
}

// Renders the SVG and returns one pixel without its alpha byte, so white reads 0xFFFFFF. A text
// that does not parse gives 0, which is black and matches none of the colours the tests expect.
QRgb Drawn(const std::string &svg, int x, int y, QSize size = QSize(40, 20))
{
    const auto document = platform::SvgDocument::Parse(svg);
    if (!document)
        return 0;
    // A new QImage has undefined pixels, so the white that the tests find must come from Render.
    QImage image(size, QImage::Format_RGB32);
    document->Render(image);
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(SvgDocument, DrawsScaledToTheImageOnWhite)
{
    EnsureGuiApp();
    // A 10 × 10 picture whose left half is red, drawn into 40 × 20.
    const std::string half =
        Svg("width=\"10\" height=\"10\"", "<rect x=\"0\" y=\"0\" width=\"5\" height=\"10\" "
                                          "fill=\"#FF0000\"/>");
    // Ten units over 40 pixels make 4 pixels a unit, so the red half ends at x = 20: 5 lies inside
    // it and 35 outside.
    EXPECT_EQ(Drawn(half, 5, 10), 0xFF0000u);
    EXPECT_EQ(Drawn(half, 35, 10), 0xFFFFFFu);
    // Without a size the picture is 100 × 100 user units.
    const std::string corner =
        Svg("", "<rect x=\"50\" y=\"50\" width=\"50\" height=\"50\" fill=\"#0000FF\"/>");
    // Here 50 units fall on x = 20 and y = 10, so the blue corner holds (30, 15) but not (10, 5).
    EXPECT_EQ(Drawn(corner, 30, 15), 0x0000FFu);
    EXPECT_EQ(Drawn(corner, 10, 5), 0xFFFFFFu);
}

TEST(SvgDocument, NothingIsFetchedFromOutsideThePicture)
{
    EnsureGuiApp();
    QTemporaryDir folder;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("red.png"));
    // The file has to exist, or the white results below would prove nothing.
    ASSERT_TRUE(red.save(path));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");

    const auto image = [](const std::string &href) {
        return Svg("width=\"8\" height=\"8\"", "<image x=\"0\" y=\"0\" width=\"8\" height=\"8\" "
                                               "xlink:href=\"" +
                                                   href + "\"/>");
    };
    // White means the link was dropped; a loaded file would give red, with a bare path or a file
    // URL.
    EXPECT_EQ(Drawn(image(path.toStdString()), 4, 4, QSize(8, 8)), 0xFFFFFFu);
    EXPECT_EQ(Drawn(image("file://" + path.toStdString()), 4, 4, QSize(8, 8)), 0xFFFFFFu);
    // The same picture carried inside the SVG is drawn, which shows that the white above is not
    // due to images failing in general.
    EXPECT_EQ(
        Drawn(image("data:image/png;base64," + png.toBase64().toStdString()), 4, 4, QSize(8, 8)),
        0xFF0000u);
}

} // namespace
