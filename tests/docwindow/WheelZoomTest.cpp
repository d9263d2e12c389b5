// The mouse wheel over a document window on a real laid-out document: plain and Shift
// wheel scroll, Ctrl+wheel zooms by commands, and the Magnifying Glass step keeps the
// point it zooms at under the same pixel.
#include "ScrollingFixture.h"

#include "embedded/CommandIds.h"
#include "forms/TScrollBarEx.h"
#include "layout/PageArrangement.h"

namespace {

// Restores the desktop's wheel setting after a test changed it.
class WheelLines
{
public:
    WheelLines() : saved_(QApplication::wheelScrollLines()) {}
    ~WheelLines() { QApplication::setWheelScrollLines(saved_); }
    void Set(int lines) { QApplication::setWheelScrollLines(lines); }

private:
    int saved_;
};

} // namespace

TEST_F(ScrollingTest, WheelScrollsByLinesOrPages)
{
    MakeDocument(5);
    const int32_t page = (Form().TextArea.Height() * 9 + 5) / 10;
    struct Case
    {
        int delta;
        Qt::KeyboardModifiers modifiers;
        int lines;
        int32_t moved;
    };
    const Case cases[] = {
        {-120, {}, 3, 48},
        {120, {}, 3, -48},
        {-240, {}, 3, 96},
        {-120, Qt::ShiftModifier, 3, page},
        {120, Qt::ShiftModifier, 3, -page},
        {-120, {}, 20, page}, // 20 lines of 16 pixels reach past a page
        {-120, Qt::AltModifier, 3, 0},
        {-120, Qt::ControlModifier | Qt::ShiftModifier, 3, 0},
    };
    WheelLines lines;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta << " " << int(c.modifiers) << " " << c.lines);
        lines.Set(c.lines);
        doc->SetScrollPos({0, 1000});
        Wheel(c.delta, c.modifiers);
        EXPECT_EQ(ScrollY(), 1000 + c.moved);
        EXPECT_EQ(Form().VScrollBar->Position, ScrollY());
    }
    EXPECT_TRUE(commands.run.empty());
    EXPECT_EQ(commands.stamps, int(std::size(cases)));

    // A wheel set to a page per notch (the desktop cannot say so; the handler can).
    doc->SetScrollPos({0, 1000});
    Form().MouseWheel(0, 240, -1, 1);
    EXPECT_EQ(ScrollY(), 1000 + 2 * page);
}

// A fine-grained wheel sends parts of a notch: they add up to notches, and a turn back
// starts counting anew.
TEST_F(ScrollingTest, PartialNotchesAddUp)
{
    MakeDocument(3);
    WheelLines lines;
    lines.Set(3);
    doc->SetScrollPos({0, 1000});
    Wheel(-60);
    EXPECT_EQ(ScrollY(), 1000);
    Wheel(-60);
    EXPECT_EQ(ScrollY(), 1048);
    Wheel(-90);
    Wheel(60);
    Wheel(60);
    EXPECT_EQ(ScrollY(), 1000);
}

TEST_F(ScrollingTest, CtrlWheelRunsZoomCommandsAndNeverScrolls)
{
    MakeDocument(3);
    doc->SetScrollPos({0, 500});
    Wheel(120, Qt::ControlModifier);
    Wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(commands.run,
              (std::vector<int32_t>{kCmdIncreaseZoomFactor10, kCmdDecreaseZoomFactor10}));
    EXPECT_EQ(ScrollY(), 500);
}

// While toolbars are customised the wheel does nothing but note the user's action;
// otherwise it also drops a pending spotlight re-placement.
TEST_F(ScrollingTest, CustomizingToolbarsStopsTheWheel)
{
    MakeDocument(3);
    formHost.customizing = true;
    doc->SetStateFlag(sfSpotlightRecentre, true);
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ControlModifier})
        Wheel(-120, modifiers);
    EXPECT_EQ(ScrollY(), 0);
    EXPECT_TRUE(commands.run.empty());
    EXPECT_TRUE(doc->StateFlag(sfSpotlightRecentre));
    EXPECT_EQ(commands.stamps, 2);

    formHost.customizing = false;
    Wheel(-120);
    EXPECT_FALSE(doc->StateFlag(sfSpotlightRecentre));
}

TEST_F(ScrollingTest, MagnifyAtHandsTheZoomCommandItsPoint)
{
    MakeDocument(3);
    doc->SetScrollPos({20, 1200});
    struct Case
    {
        uint32_t keyFlags;
        int32_t step;
    };
    for (const Case &c :
         {Case{0x0, 25}, Case{0x8, 10}, Case{0x9, 10}, Case{0x4, 100}, Case{0xC, 10}}) {
        SCOPED_TRACE(c.keyFlags);
        commands.zoomAt.clear();
        formHost.events.clear();
        Form().MagnifyAt(kMagnifyAtCentre, 0, c.keyFlags, c.keyFlags != 0x4);
        ASSERT_EQ(commands.zoomAt.size(), 1u);
        EXPECT_EQ(commands.zoomAt[0].Step, c.step);
        EXPECT_EQ(formHost.events, (std::vector<int32_t>{c.keyFlags != 0x4 ? 10120 : 10100}));
    }
    const TRect &area = Form().TextArea;
    const TZoomAtRecord &centre = commands.zoomAt[0];
    EXPECT_EQ(centre.Enlarge, 1);
    EXPECT_EQ(centre.X, area.Width() / 2);
    EXPECT_EQ(centre.Y, area.Height() / 2);
    const TRect page = GetPageRect(*doc, centre.Page);
    EXPECT_EQ(centre.DocX, 20 + area.Width() / 2 - page.left);
    EXPECT_EQ(centre.DocY, 1200 + area.Height() / 2 - page.top);
    EXPECT_GE(centre.DocY, 0);
    EXPECT_LT(centre.DocY, page.Height());

    commands.zoomAt.clear();
    Form().MagnifyAt(area.left + 50, area.top + 60, 0, false);
    ASSERT_EQ(commands.zoomAt.size(), 1u);
    EXPECT_EQ(commands.zoomAt[0].Enlarge, 0);
    EXPECT_EQ(commands.zoomAt[0].X, 50);
    EXPECT_EQ(commands.zoomAt[0].Y, 60);
}

// Ctrl+wheel routed as the program routes it: the zoom-factor commands step the zoom by
// 10 % at the centre of the text area, which keeps showing the same place.
TEST_F(ScrollingTest, CtrlWheelZoomsAroundTheWindowCentre)
{
    MakeDocument(4);
    commands.onCommand = [this](int32_t id) {
        Form().MagnifyAt(kMagnifyAtCentre, 0, 9, id == kCmdIncreaseZoomFactor10);
    };
    commands.onZoomAt = [this](const TZoomAtRecord &record) { ApplyZoomStep(*doc, record); };
    doc->SetScrollPos({40, 1500});
    Wheel(120, Qt::ControlModifier);
    ASSERT_EQ(doc->Zoom(), 110);
    Wheel(120, Qt::ControlModifier);
    ASSERT_EQ(doc->Zoom(), 120);
    Wheel(-120, Qt::ControlModifier);
    ASSERT_EQ(doc->Zoom(), 110);

    ASSERT_EQ(commands.zoomAt.size(), 3u);
    const TZoomAtRecord &before = commands.zoomAt[0];
    Form().MagnifyAt(kMagnifyAtCentre, 0, 9, true);
    const TZoomAtRecord &after = commands.zoomAt.back();
    EXPECT_EQ(after.Page, before.Page);
    EXPECT_NEAR(after.DocX, before.DocX * 110 / 100, 2);
    EXPECT_NEAR(after.DocY, before.DocY * 110 / 100, 2);
}

TEST_F(ScrollingTest, ZoomStepsStayWithinTheLimits)
{
    MakeDocument(2);
    struct Case
    {
        int32_t zoom;
        bool enlarge;
        int32_t step;
        int32_t result;
    };
    for (const Case &c :
         {Case{495, true, 10, 500}, Case{500, true, 25, 500}, Case{15, false, 10, 10},
          Case{10, false, 25, 10}, Case{100, false, 100, 10}, Case{100, true, 100, 200}}) {
        SCOPED_TRACE(testing::Message() << c.zoom << (c.enlarge ? " + " : " - ") << c.step);
        doc->SetZoomMode(zmPercent);
        doc->SetZoom(c.zoom);
        doc->SetZoomMode(zmWholePage);
        TZoomAtRecord record;
        record.Enlarge = c.enlarge;
        record.Step = c.step;
        EXPECT_EQ(ApplyZoomStep(*doc, record), c.result != c.zoom);
        EXPECT_EQ(doc->Zoom(), c.result);
        EXPECT_EQ(doc->ZoomMode(), c.result != c.zoom ? zmPercent : zmWholePage);
    }
}
