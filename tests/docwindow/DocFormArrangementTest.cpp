/*
 * Checks how a document window's pane is divided among rulers, scroll bars and text area. Each
 * test fills an input record from a common base, changes the few fields it is about, and compares
 * the arrangement that one call returns. No window is needed, as the call works on plain numbers
 * and rectangles. Visibility is decided from the option bytes, the view and zoom modes, full
 * screen and toolbar customising. The rectangles then follow from what is shown or allowed.
 */
#include "docwindow/DocFormArrangement.h"

#include "forms/ScrollBarExModel.h"

#include <gtest/gtest.h>

namespace {

// Ctrls bytes: horizontal ruler, vertical ruler, scroll bars, fourth switch.
constexpr uint32_t Ctrls(uint8_t ruler, uint8_t verRuler, uint8_t bars)
{
    // One byte per switch, lowest first: Ctrls(1, 1, 3) gives 0x01030101. In the scroll bar byte 1
    // is the horizontal bar, 2 the vertical one and 3 both. The top byte is 1 in every test.
    return ruler | (verRuler << 8) | (bars << 16) | (1u << 24);
}

// The common base: a pane of 400 x 300 at the origin with both bars having something to scroll, so
// a bar that is missing is missing because of the options a test sets.
DocFormArrangeInput Input(uint32_t ctrls)
{
    DocFormArrangeInput in;
    in.Pane = {0, 0, 400, 300};
    in.ViewControls = ctrls;
    in.RulerHeight = 24;
    in.VerRulerWidth = 24;
    in.HScrollHeight = 16;
    in.VScrollWidth = 16;
    in.ContentWidth = 1000; // wider than any text area here
    in.VerticalRangeNotEmpty = true;
    return in;
}

struct VisibilityCase
{
    const char *name;
    uint32_t ctrls;
    bool fullScreen;
    uint32_t fsGui;
    bool customizing;
    uint8_t viewMode;
    uint8_t zoomMode;
    bool ruler, verRuler, hBar, vBar;
    TRect textArea;
};

// The text area gives up room only to controls that show. With all on it runs from 24, 24 to 400 -
// 16 = 384 and 300 - 16 = 284, and a hidden control gives its strip back. The FS_GUI value counts
// only in full screen: 4 lets the rulers stay, 8 the scroll bars and 12 both, while 128 lets
// neither.
TEST(DocFormArrangement, ControlsForEveryCombinationOfOptions)
{
    // clang-format off
    const VisibilityCase cases[] = {
        // name                                   ctrls          full   FS_GUI cust.  view zoom  ruler  vruler hbar   vbar   text area
        {"all on, print layout",                 Ctrls(1, 1, 3), false, 128, false, 0, 0,  true,  true,  true,  true,  {24, 24, 384, 284}},
        {"nothing on",                           Ctrls(0, 0, 0), false, 128, false, 0, 0,  false, false, false, false, {0, 0, 400, 300}},
        {"horizontal bar only",                  Ctrls(0, 0, 1), false, 128, false, 0, 0,  false, false, true,  false, {0, 0, 400, 284}},
        {"vertical bar only",                    Ctrls(0, 0, 2), false, 128, false, 0, 0,  false, false, false, true,  {0, 0, 384, 300}},
        {"draft: no vertical ruler",             Ctrls(1, 1, 3), false, 128, false, 1, 0,  true,  false, true,  true,  {0, 24, 384, 284}},
        {"wrapped draft: no rulers",             Ctrls(1, 1, 3), false, 128, false, 2, 0,  false, false, true,  true,  {0, 0, 384, 284}},
        {"print layout fitted zoom: no h. bar",  Ctrls(1, 1, 3), false, 128, false, 0, 1,  true,  true,  false, true,  {24, 24, 384, 300}},
        {"draft fitted zoom keeps the h. bar",   Ctrls(0, 0, 3), false, 128, false, 1, 2,  false, false, true,  true,  {0, 0, 384, 284}},
        {"full screen, default FS_GUI hides all",Ctrls(1, 1, 3), true,  128, false, 0, 0,  false, false, false, false, {0, 0, 400, 300}},
        {"full screen allowing rulers",          Ctrls(1, 1, 3), true,  4,   false, 0, 0,  true,  true,  false, false, {24, 24, 400, 300}},
        {"full screen allowing scroll bars",     Ctrls(1, 1, 3), true,  8,   false, 0, 0,  false, false, true,  true,  {0, 0, 384, 284}},
        {"full screen allowing both",            Ctrls(1, 1, 3), true,  12,  false, 0, 0,  true,  true,  true,  true,  {24, 24, 384, 284}},
        {"customising toolbars hides all",       Ctrls(1, 1, 3), false, 128, true,  0, 0,  false, false, false, false, {0, 0, 400, 300}},
    };
    // clang-format on
    for (const VisibilityCase &c : cases) {
        // Names the row in each failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        DocFormArrangeInput in = Input(c.ctrls);
        in.FullScreen = c.fullScreen;
        in.FullScreenGui = c.fsGui;
        in.CustomizingToolbars = c.customizing;
        in.ViewMode = c.viewMode;
        in.ZoomMode = c.zoomMode;
        const DocFormArrangement out = ArrangeDocFormControls(in);
        EXPECT_EQ(out.RulerVisible, c.ruler);
        EXPECT_EQ(out.VerRulerVisible, c.verRuler);
        EXPECT_EQ(out.HScrollVisible, c.hBar);
        EXPECT_EQ(out.VScrollVisible, c.vBar);
        EXPECT_EQ(out.TextArea, c.textArea);
    }
}

TEST(DocFormArrangement, PlacesControlsAroundTheTextArea)
{
    DocFormArrangeInput in = Input(Ctrls(1, 1, 3));
    // A pane away from the origin shows that its left and top are added to every rectangle and
    // that its right and bottom are edges, not sizes.
    in.Pane = {10, 20, 410, 320};
    const DocFormArrangement out = ArrangeDocFormControls(in);
    EXPECT_EQ(out.Ruler, (TRect{10, 20, 394, 44}));
    EXPECT_EQ(out.VerRuler, (TRect{10, 44, 34, 304}));
    // The horizontal bar starts at the pane's edge, beneath the vertical ruler, and stops at 410 -
    // 16 = 394. The vertical bar keeps the corner and runs the full height.
    EXPECT_EQ(out.HScroll, (TRect{10, 304, 394, 320}));
    EXPECT_EQ(out.VScroll, (TRect{394, 20, 410, 320}));
    // The page is the bar's own length, 394 - 10 = 384, and not the 360 of the text area.
    EXPECT_EQ(out.HScrollPage, 384);
    EXPECT_EQ(out.VScrollPage, 300);
    EXPECT_EQ(out.TextArea, (TRect{34, 44, 394, 304}));
}

TEST(DocFormArrangement, HorizontalBarOnlyWhenTheContentIsWider)
{
    // The text area without the bar is 400 - 24 - 16 = 360 wide.
    const struct
    {
        int32_t content;
        bool shown;
    } cases[] = {{360, false}, {361, true}, {0, false}};
    // Content exactly as wide as the text area needs no bar; one unit more does.
    for (const auto &c : cases) {
        DocFormArrangeInput in = Input(Ctrls(1, 1, 3));
        in.ContentWidth = c.content;
        EXPECT_EQ(ArrangeDocFormControls(in).HScrollVisible, c.shown) << c.content;
    }
}

TEST(DocFormArrangement, EmptyVerticalRangeHidesTheBarButKeepsItsRoom)
{
    DocFormArrangeInput in = Input(Ctrls(1, 0, 3));
    in.VerticalRangeNotEmpty = false;
    const DocFormArrangement out = ArrangeDocFormControls(in);
    EXPECT_TRUE(out.VScrollAllowed);
    EXPECT_FALSE(out.VScrollVisible);
    // The ruler and the horizontal bar still leave the allowed bar's width free.
    EXPECT_EQ(out.Ruler.right, 384);
    EXPECT_EQ(out.HScroll.right, 384);
    // The text area goes by what is visible, so it reaches the pane's edge at 400 although the
    // ruler stops at 384. The horizontal bar still shows, hence the bottom at 284.
    EXPECT_EQ(out.TextArea, (TRect{0, 24, 400, 284}));
}

// The vertical bar ends in a box where the horizontal bar leaves the corner free, and
// carries the three browse buttons only when the general display flags ask for them.
TEST(DocFormArrangement, VerticalBarPartsFollowTheOtherBarAndTheBrowseOption)
{
    // The bar's parts are numbered, and this turns the end box's number into its bit in the mask.
    constexpr uint8_t kEndBox = BarPartBit(kBarEndBox);
    const struct
    {
        uint8_t bars;
        bool browse;
        uint8_t parts;
    } cases[] = {{3, false, kBarArrowsAndTrack | kEndBox},
                 {3, true, kBarArrowsAndTrack | kEndBox | kBarExtraButtons},
                 {2, true, kBarArrowsAndTrack | kBarExtraButtons},
                 {2, false, kBarArrowsAndTrack},
                 {1, true, 0}};
    // With both bars the end box is there whether or not browse buttons are wanted, and with the
    // vertical bar alone it is gone. Without a vertical bar there are no parts at all, even when
    // the buttons are asked for.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.bars) << " " << c.browse);
        DocFormArrangeInput in = Input(Ctrls(0, 0, c.bars));
        in.BrowseButtons = c.browse;
        EXPECT_EQ(ArrangeDocFormControls(in).VScrollParts, c.parts);
    }
}

} // namespace
