// A three-line drop cap read from RTF: its letter stands in a frame box of its own, the
// next three lines of the paragraph beside the frame and the rest below it, and the page
// image shows the letter there.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"
#include "tools/qmrtool/RenderCommand.h"

#include <QImage>

namespace {

constexpr int32_t kFrameHeight = 791; // the \sl of the fixture's frame paragraph

class DropCapLayoutTest : public LoadTest
{
protected:
    void SetUp() override
    {
        FontRegistryEnvironment::Ensure();
        services = std::make_unique<HeadlessDocumentServices>();
        doc = NewDocumentWithoutWindow();
        ASSERT_TRUE(OpenForRendering(*doc, std::string(QM_TEST_DATA_DIR) + "/drop-cap.rtf"));
        PaginateAll(*doc);
    }

    std::unique_ptr<HeadlessDocumentServices> services;
    std::unique_ptr<TDoc> doc; // freed before the services
};

// The lines' left edges and tops in the paragraph box's text area, twips.
int32_t LeftOf(const TLine &line)
{
    return (line.Flags & kLineInFlow) ? line.FlowX : 0;
}

TEST_F(DropCapLayoutTest, LetterInAFrameAndThreeLinesBesideIt)
{
    const TPar &par = *doc->ParagraphAt(0);
    ASSERT_NE(doc->DropCapOfPar(0), kNoHandle);
    ASSERT_GE(par.LineCount(), 5);
    const TLine &letter = *par.Lines()[0];
    ASSERT_TRUE(letter.Flags & kLineDropCap);
    EXPECT_EQ(letter.Length, 1);
    ASSERT_NE(letter.Box, nullptr);
    const TBox &frame = *letter.Box;
    EXPECT_TRUE(frame.Flags & kBoxDropCapFrame);
    EXPECT_EQ(frame.Height(), kFrameHeight);
    const TBox &box = *frame.Parent;
    const int32_t frameRight = frame.Bounds.right - box.InnerMargins.left;
    const int32_t frameBottom = frame.Bounds.bottom - box.InnerMargins.top;
    EXPECT_GT(frameRight, 72) << "as wide as the letter and the distance from the text";
    for (int32_t i = 1; i < par.LineCount(); ++i) {
        const TLine &line = *par.Lines()[size_t(i)];
        ASSERT_EQ(line.Box, &box) << "line " << i;
        const bool beside = i <= 3;
        EXPECT_EQ(line.Top < frameBottom, beside) << "line " << i;
        if (beside)
            EXPECT_GE(LeftOf(line), frameRight) << "line " << i;
        else
            EXPECT_EQ(LeftOf(line), 0) << "line " << i;
    }
}

TEST_F(DropCapLayoutTest, PageImageShowsTheLetterInItsFrame)
{
    QImage image;
    ASSERT_TRUE(PaintPageImage(*doc, 0, image));
    const TLine &letter = *doc->ParagraphAt(0)->Lines()[0];
    const TBox &frame = *letter.Box;
    // The frame's page rectangle in pixels: the page origin of its box plus its bounds.
    int32_t left = frame.Bounds.left;
    int32_t top = frame.Bounds.top;
    for (const TBox *b = frame.Parent; b && b->Kind != bkPage; b = b->Parent) {
        left += b->Bounds.left;
        top += b->Bounds.top;
    }
    const QRect rect(doc->TwipsToPixelsX(left), doc->TwipsToPixelsY(top),
                     doc->TwipsToPixelsX(frame.Width()), doc->TwipsToPixelsY(frame.Height()));
    int32_t dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            dark += image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 96;
    // A 55-point W covers a good part of its frame.
    EXPECT_GT(dark, rect.width() * rect.height() / 8);
}

// Below a heading the frame starts lower in the box; the page still ends after the
// paragraph, not after the letters.
TEST_F(DropCapLayoutTest, TheRestStaysBesideTheFrameBelowOtherParagraphs)
{
    doc = NewDocumentWithoutWindow();
    ASSERT_TRUE(
        OpenForRendering(*doc, std::string(QM_TEST_DATA_DIR) + "/drop-cap-and-contents.rtf"));
    PaginateAll(*doc);
    const int32_t par = 2;
    ASSERT_NE(doc->DropCapOfPar(par), kNoHandle);
    const TPar &dropped = *doc->ParagraphAt(par);
    ASSERT_GE(dropped.LineCount(), 3);
    const TBox &frame = *dropped.Lines()[0]->Box;
    const TBox &box = *frame.Parent;
    EXPECT_GT(frame.Bounds.top, box.InnerMargins.top);
    EXPECT_EQ(dropped.Lines()[1]->Box, &box);
    EXPECT_TRUE(dropped.Lines()[1]->Flags & kLineInFlow);
    EXPECT_EQ(PageCount(*doc), 2) << "the page break before the last heading only";
}

} // namespace
