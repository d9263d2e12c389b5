// The list preview: which items a box shows, the record of the complete preview, and the
// gallery's symbol-font bullets drawn as bullets.
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "platform/fonts/FontHandle.h"
#include "sideboard/lists/DrawListPreview.h"
#include "tests/sideboard/GalleryFixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kLine = 16;

TListPreviewFrame Frame(bool single, int32_t level, int32_t width, int32_t height,
                        int32_t content = 0)
{
    TListPreviewFrame frame;
    frame.SingleLevel = single;
    frame.Level = level;
    frame.LineHeight = kLine;
    frame.Width = width;
    frame.Height = height;
    frame.ContentWidth = content;
    return frame;
}

TEST(ListPreviewGeometryTest, ASingleLevelListInATallBoxShowsNineItemsOfLevelZero)
{
    const TListPreviewFrame frame = Frame(true, 4, 200, 600, 150);
    const TListPreviewGeometry g = ComputeListPreviewGeometry(frame);
    EXPECT_EQ(g.Shown, 9);
    EXPECT_EQ(g.First, 0);
    EXPECT_EQ(g.LastItem(), 8);
    // (600 - 288 - 14) div 18 = 16: 8 above and 8 below each line.
    EXPECT_EQ(g.GapAbove, 8);
    EXPECT_EQ(g.GapBelow, 8);
    EXPECT_EQ(g.Step, 32);
    EXPECT_EQ(g.LineCentre(0, 0), 7 + 8 + 8);
    EXPECT_EQ(g.LineCentre(1, 1), 7 + 64 + 32 + 8 + 8);
    const TListPreviewLayout layout = ComputeListPreviewLayout(frame, g);
    EXPECT_EQ(layout.Truncated, 0);
    EXPECT_EQ(layout.FullWidth, 200);
    EXPECT_EQ(layout.FullHeight, 600);
    EXPECT_EQ(layout.FirstShownOffset, 0);
}

TEST(ListPreviewGeometryTest, ANineLevelListInALowBoxShowsAWindowAroundTheCurrentLevel)
{
    struct Case
    {
        int32_t level, first;
    } cases[] = {{0, 0}, {1, 0}, {4, 2}, {6, 4}, {8, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        const TListPreviewFrame frame = Frame(false, c.level, 120, 170, 100);
        const TListPreviewGeometry g = ComputeListPreviewGeometry(frame);
        // (170 - 14) div 32 = 4 levels; (170 - 128 - 14) div 8 = 3 spare: 2 above, 1 below.
        EXPECT_EQ(g.Shown, 4);
        EXPECT_EQ(g.First, c.first);
        EXPECT_EQ(g.Step, 19);
        const TListPreviewLayout layout = ComputeListPreviewLayout(frame, g);
        EXPECT_EQ(layout.Truncated, 1);
        EXPECT_EQ(layout.FullWidth, 120 + 20);
        EXPECT_EQ(layout.FullHeight, 9 * 19 * 2 + 14);
        EXPECT_EQ(layout.FirstShownOffset, 19 * c.first * 2);
    }
}

TEST(ListPreviewGeometryTest, CrampedAndWideContentAreTruncated)
{
    // Too low for two lines of one item: two levels from the current one, lines packed.
    const TListPreviewFrame low = Frame(false, 3, 120, 40);
    const TListPreviewGeometry cramped = ComputeListPreviewGeometry(low);
    EXPECT_TRUE(cramped.Cramped);
    EXPECT_EQ(cramped.Shown, 2);
    EXPECT_EQ(cramped.First, 3);
    EXPECT_EQ(cramped.GapAbove + cramped.GapBelow, 0);
    EXPECT_EQ(ComputeListPreviewLayout(low, cramped).Truncated, 1);

    // A single-level list whose labels pass the right edge: the full width is the content's.
    const TListPreviewFrame narrow = Frame(true, 0, 80, 300, 130);
    const TListPreviewLayout layout =
        ComputeListPreviewLayout(narrow, ComputeListPreviewGeometry(narrow));
    EXPECT_EQ(layout.Truncated, 1);
    EXPECT_EQ(layout.FullWidth, 150);

    // A fixed count of levels shown, as the Bullets drop-down asks for one.
    TListPreviewFrame one = Frame(true, 0, 80, 300);
    one.LevelsShown = 1;
    EXPECT_EQ(ComputeListPreviewGeometry(one).Shown, 1);
}

class ListPreviewDrawingTest : public GalleryFixture
{
protected:
    ListPreviewDrawingTest()
    {
        gallery.Load(true);
        doc = NewDocumentWithoutWindow();
    }

    // Pixels that differ from the white background inside the area.
    static int32_t Ink(const QImage &image, const TRect &area)
    {
        int32_t ink = 0;
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    }

    std::unique_ptr<TDoc> doc;
};

TEST_F(ListPreviewDrawingTest, SymbolAndWingdingsBulletsDrawGlyphs)
{
    // The gallery's first bullets: Symbol 0xB7 and 0xB0, Wingdings 0xA7 and 0x71.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TAutoList &list = gallery.List(gallery.Lists()[i]);
        const TListLevel &level = list.Levels[0];
        ASSERT_EQ(level.LevelText.size(), 1u);
        platform::FontDescription face;
        face.face = i < 2 ? u"Symbol" : u"Wingdings";
        face.charSet = platform::kSymbolCharSet;
        face.height = -16;
        auto font = platform::FontHandle::Create(face);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font->GlyphIndex(level.LevelText[0]), 0u);

        QImage canvas(70, 70, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        TListPreviewLayout layout;
        TGenerateListPreviewOptions none;
        DrawListPreview({&list}, 0, *doc, 0xFFFFFF, &layout, none, lpLabelOnly, 1, {0, 0, 70, 70},
                        canvas);
        EXPECT_GT(Ink(canvas, {20, 20, 50, 50}), 4);
    }
}

TEST_F(ListPreviewDrawingTest, APreviewDrawsItsLabelsAndBarsAndFillsTheRecord)
{
    const TAutoList &outline = gallery.List(gallery.KindList(lkOutline)[1]);
    QImage canvas(120, 170, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    TListPreviewLayout layout;
    layout.ItemIndex = 5;
    TGenerateListPreviewOptions none;
    DrawListPreview({&outline}, 6, *doc, 0xFFFFFF, &layout, none, lpDefaultMark, kPreviewFitLevels,
                    {0, 0, 120, 170}, canvas);
    EXPECT_EQ(layout.Truncated, 1);
    EXPECT_EQ(layout.ItemIndex, 0);
    EXPECT_GT(layout.FirstShownOffset, 0);
    EXPECT_GT(Ink(canvas, {0, 0, 120, 170}), 200);
    // The kind's mark at the top right.
    EXPECT_GT(Ink(canvas, {105, 0, 120, 12}), 2);

    // No list and mixed lists draw their words instead.
    for (TPreviewedList nothing : {TPreviewedList{}, TPreviewedList{nullptr, true}}) {
        canvas.fill(Qt::white);
        DrawListPreview(nothing, 0, *doc, 0xFFFFFF, &layout, none, 0, kPreviewFitLevels,
                        {0, 0, 120, 170}, canvas);
        EXPECT_EQ(layout.FullWidth, 0);
        EXPECT_GT(Ink(canvas, {0, 70, 120, 100}), 10);
    }
}

} // namespace
