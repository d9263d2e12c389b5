// The mouse modes and pointers of a shown window: Easy Hand pans the view with the left
// button; the middle button scrolls towards the mouse, resting near where it went down;
// the text pointer slants over italic text while the option asks for it.
#include "HitTestFixture.h"

#include "document/selection/SelectionQueries.h"
#include "docwindow/mouse/ClickSelection.h"
#include "docwindow/mouse/HoverCursor.h"
#include "docwindow/mouse/MiddleButtonScroll.h"

#include <algorithm>

namespace {

constexpr int32_t kEasyHandCapture = 10040;
constexpr int32_t kEasyHandRelease = 10060;
// Taking this bit out of 0x7FFFFFFF leaves 0x7FFFDFFF, the value the last test uses for the option
// switched off.
constexpr uint32_t kItalicPointersOption = 0x2000; // General/FlagsDOn

// The twentieth is cut towards zero: 399 gives 19, and 17 still gives 0 although it lies outside
// the rest zone.
TEST(MiddleButtonScroll, StepsRestWithin16PixelsAndMoveATwentiethBeyond)
{
    const struct
    {
        int32_t distance, step;
    } steps[] = {{0, 0}, {16, 0}, {-16, 0}, {17, 0}, {40, 2}, {-40, -2}, {399, 19}};
    for (const auto &s : steps)
        EXPECT_EQ(MiddleScrollStep(s.distance), s.step) << s.distance;
    const TPoint origin{100, 100};
    // The pointer follows the offset of the mouse from the origin, each axis resting by itself:
    // {100, 60} is 40 up with no sideways part. Where the view cannot scroll sideways the
    // horizontal offset is ignored, so {150, 150} shows the plain down pointer.
    const struct
    {
        TPoint mouse;
        bool sideways;
        uint8_t cursor;
    } pointers[] = {
        {{100, 100}, true, 34},  // WHLSCL11: resting
        {{116, 84}, true, 34},   // 16 pixels is still rest
        {{100, 60}, true, 31},   // WHLSCL01: up
        {{150, 150}, true, 38},  // WHLSCL22: down and right
        {{50, 100}, true, 33},   // WHLSCL10: left
        {{150, 150}, false, 37}, // WHLSCL21: a view that cannot scroll sideways
    };
    for (const auto &p : pointers)
        EXPECT_EQ(MiddleScrollCursor(p.mouse, origin, p.sideways), p.cursor)
            << p.mouse.x << "," << p.mouse.y;
}

using MouseModesTest = MouseTest;

TEST_F(MouseModesTest, EasyHandPansTheViewWithTheMouse)
{
    MakeDocument(6);
    mouseMode.mode = kMouseModeEasyHand;
    Hover({100, 200});
    EXPECT_TRUE(ShowsCursor(crEasyHand));
    const TPoint scroll = doc->ScrollPos();
    Send(QEvent::MouseButtonPress, {100, 200}, {});
    EXPECT_TRUE(ShowsCursor(crEasyHandPanning));
    Move({100, 120});
    EXPECT_EQ(doc->ScrollPos().y, scroll.y + 80) << "the page follows the hand";
    // 50 pixels below the press would put the view 50 above its start, so it stops at the starting
    // position.
    Move({100, 250});
    EXPECT_EQ(doc->ScrollPos().y, scroll.y) << "not above the top";
    // The pan is measured from the press, not from the previous move: 200 - 150 gives 50, whereas
    // counting from 250 would give 100.
    Move({100, 150});
    Send(QEvent::MouseButtonRelease, {100, 150}, {});
    EXPECT_EQ(doc->ScrollPos().y, scroll.y + 50);
    EXPECT_FALSE(Form().StateFlags & dfsEasyHand);
    const auto capture =
        std::find(formHost.events.begin(), formHost.events.end(), kEasyHandCapture);
    ASSERT_NE(capture, formHost.events.end());
    // The search starts at the capture event, so a release recorded only before it would not
    // count.
    EXPECT_NE(std::find(capture, formHost.events.end(), kEasyHandRelease), formHost.events.end());
    EXPECT_FALSE(HasSelection(*doc)) << "the hand selects nothing";
    mouseMode.mode = 0;
}

TEST_F(MouseModesTest, TheMiddleButtonScrollsUntilItGoesUp)
{
    MakeDocument(6);
    SendButton(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton);
    EXPECT_TRUE(Form().StateFlags & dfsMiddleScroll);
    EXPECT_TRUE(Form().StateFlags & dfsAutoScrollMark) << "the origin shows";
    EXPECT_TRUE(ShowsCursor(34));
    // The mouse is 100 pixels below the press with no sideways offset, so the resting pointer
    // changes to the down one.
    Hover({100, 200});
    EXPECT_TRUE(ShowsCursor(37)) << "pointing down";
    SendButton(QEvent::MouseButtonRelease, {100, 200}, Qt::MiddleButton);
    // The mask covers both bits, so the check fails if either the scroll state or its mark
    // survives the release.
    EXPECT_FALSE(Form().StateFlags & (dfsMiddleScroll | dfsAutoScrollMark));
}

TEST_F(MouseModesTest, ThePointerSlantsOverItalicTextWhileTheOptionIsOn)
{
    MakeDocument({{u"upright words"}, {u"slanted words", false, 0, 0, false, true}});
    const struct
    {
        int32_t par;
        bool option;
        uint8_t cursor;
    } cases[] = {{0, true, crIBeam}, {1, true, crIBeam + 1}, {1, false, crIBeam}};
    // The last two rows hover over the same point of the italic paragraph, so only the option can
    // account for their different pointers.
    for (const auto &c : cases) {
        documentHost.options.FlagsDOn = c.option ? 0x7FFFFFFF : 0x7FFFFFFF & ~kItalicPointersOption;
        Hover(PointAt(c.par, 5));
        EXPECT_TRUE(ShowsCursor(c.cursor)) << c.par << " " << c.option;
    }
    documentHost.options.FlagsDOn = 0x7FFFFFFF;
}

} // namespace
