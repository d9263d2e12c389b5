#include "tools/qmrtool/RenderCommand.h"
#include "CorpusSupport.h"
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class RenderCommandTest : public LoadTest
{
protected:
    void SetUp() override
    {
        FontRegistryEnvironment::Ensure();
        folder = std::filesystem::temp_directory_path() /
                 ("qm-render-test-" + std::to_string(::getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    RenderRequest Request(std::vector<int32_t> pages, int32_t zoom = 100,
                          const std::string &document = QM_TEST_DATA_DIR "/two-pages.rtf") const
    {
        RenderRequest request;
        request.Document = document;
        request.Pages = std::move(pages);
        request.Folder = folder;
        request.Zoom = zoom;
        return request;
    }

    // Dark pixels in the rectangle.
    static int32_t Ink(const QImage &image, const TRect &r)
    {
        int32_t ink = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    }

    std::string folder;
};

// US Letter at 96 DPI with one-inch margins: each page's line of 24-point text starts
// at (96, 96), and the rest of the page is blank.
TEST_F(RenderCommandTest, TwoPagesBecomeTwoPicturesWithTheTextWhereItWasPlaced)
{
    ASSERT_EQ(RenderCommand(Request({1, 2})), 0);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        QImage image(QString::fromStdString(folder + "/page-" + std::to_string(page) + ".png"));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(816, 1056));
        EXPECT_GT(Ink(image, {96, 96, 400, 96 + 40}), 100) << "the line";
        EXPECT_EQ(Ink(image, {0, 0, 816, 96}), 0) << "the top margin";
        EXPECT_EQ(Ink(image, {0, 200, 816, 1056}), 0) << "below the line";
        EXPECT_EQ(Ink(image, {0, 0, 90, 1056}), 0) << "the left margin";
    }
    // The zoom scales the picture.
    ASSERT_EQ(RenderCommand(Request({2}, 50)), 0);
    QImage half(QString::fromStdString(folder + "/page-2.png"));
    EXPECT_EQ(half.size(), QSize(408, 528));
    EXPECT_GT(Ink(half, {48, 48, 200, 48 + 20}), 20);
}

// A paragraph border asks the editing answers for the paragraph's border group, which
// the tool installs as the program does.
TEST_F(RenderCommandTest, ABorderedParagraphIsPaintedWithItsBorder)
{
    ASSERT_EQ(RenderCommand(Request({1}, 100, QM_TEST_DATA_DIR "/bordered-paragraph.rtf")), 0);
    QImage image(QString::fromStdString(folder + "/page-1.png"));
    ASSERT_FALSE(image.isNull());
    // Right of the text the border runs alone across the line's width.
    EXPECT_GT(Ink(image, {400, 100, 700, 130}), 250) << "the border";
    EXPECT_EQ(Ink(image, {400, 130, 700, 200}), 0) << "below the border";
}

// The pages come out as printed: a header and a footer in black, not in the grey that
// sets them apart on screen while the body is edited, on the pages of both sections.
TEST_F(RenderCommandTest, HeadersAndFootersArePaintedAsPrinted)
{
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/header.rtf";
    std::ofstream(file) << "{\\rtf1\\ansi {\\header\\pard\\plain\\fs24 Running head\\par}"
                           "{\\footer\\pard\\plain\\fs24 Foot\\par}a\\sect\\sectd b\\par}";
    ASSERT_EQ(RenderCommand(Request({1, 2}, 100, file)), 0);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        QImage image(QString::fromStdString(folder + "/page-" + std::to_string(page) + ".png"));
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(Ink(image, {96, 40, 400, 80}), 50) << "the header";
        EXPECT_GT(Ink(image, {96, 980, 400, 1030}), 20) << "the footer";
    }
}

TEST_F(RenderCommandTest, EveryCorpusDocumentRenders)
{
    const std::filesystem::path corpus = CorpusFolder("rtf");
    if (!CorpusPresent(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    const std::vector<std::filesystem::path> files = CorpusFiles(corpus, ".rtf");
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path &file : files) {
        std::filesystem::remove_all(folder);
        EXPECT_EQ(RenderCommand(Request({1}, 100, file.string())), 0) << file.filename();
        EXPECT_FALSE(QImage(QString::fromStdString(folder + "/page-1.png")).isNull())
            << file.filename();
    }
}

// The rectangles around the runs of rows that hold ink, top to bottom.
std::vector<QRect> InkBands(const QImage &image)
{
    std::vector<QRect> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                row |= QRect(x, y, 1, 1);
        }
        if (!row.isEmpty() && inBand)
            bands.back() |= row;
        else if (!row.isEmpty())
            bands.push_back(row);
        inBand = !row.isEmpty();
    }
    return bands;
}

// Chinese text in a face this machine lacks (the font table gives it the GB2312 character
// set) and in a Latin face without ideographs: both are laid out and drawn with a font
// that has the characters, each its own glyph at its full width, not the box of the
// missing glyph.
TEST_F(RenderCommandTest, ChineseTextIsDrawnWithAFontThatHasItsCharacters)
{
    ASSERT_EQ(RenderCommand(Request({1}, 100, QM_TEST_DATA_DIR "/chinese-in-missing-face.rtf")), 0);
    const QImage image(QString::fromStdString(folder + "/page-1.png"));
    ASSERT_FALSE(image.isNull());
    // Four lines: 中中中中 and 文文文文 in the missing face, then in the Latin face.
    const std::vector<QRect> lines = InkBands(image);
    ASSERT_EQ(lines.size(), 4u);
    constexpr int kEm = 48; // 36 points at 96 dpi
    for (const QRect &line : lines)
        EXPECT_GE(line.width(), 3 * kEm + kEm / 2) << "four ideographs a full em apart";
    EXPECT_NE(image.copy(lines[0]), image.copy(lines[1])) << "the missing face";
    EXPECT_NE(image.copy(lines[2]), image.copy(lines[3])) << "the Latin face";
}

TEST_F(RenderCommandTest, AMissingPageOrFileFails)
{
    EXPECT_EQ(RenderCommand(Request({3})), 1);
    RenderRequest request = Request({1});
    request.Document = folder + "/none.rtf";
    EXPECT_EQ(RenderCommand(request), 1);
}

TEST_F(RenderCommandTest, ArgumentsNameTheDocumentPagesFolderAndZoom)
{
    struct Case
    {
        std::vector<const char *> args;
        bool ok;
    } cases[] = {
        {{"a.rtf", "1", "3", "-o", "out", "--zoom", "150"}, true},
        {{"a.rtf", "-o", "out", "2"}, true},
        {{"a.rtf", "1"}, false},         // no folder
        {{"a.rtf", "-o", "out"}, false}, // no page
        {{"a.rtf", "0", "-o", "out"}, false},
        {{"a.rtf", "1", "-o", "out", "--zoom", "5"}, false},
    };
    for (const Case &c : cases) {
        std::vector<char *> argv;
        for (const char *arg : c.args)
            argv.push_back(const_cast<char *>(arg));
        RenderRequest request;
        EXPECT_EQ(ParseRenderArguments(int(argv.size()), argv.data(), request), c.ok)
            << c.args.size();
        if (c.ok) {
            EXPECT_EQ(request.Folder, "out");
        }
    }
}

} // namespace
