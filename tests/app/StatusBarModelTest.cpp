// The status bar's rules without a window: which panels fit and where they stand, the
// zoom slider's mapping and mouse, the progress meter and nested messages, the panel
// texts and hints.
#include "app/shell/statusbar/InstancesMessage.h"
#include "app/shell/statusbar/StatusBarPanels.h"
#include "app/shell/statusbar/StatusMessages.h"
#include "app/shell/statusbar/StatusPanelTexts.h"
#include "app/shell/statusbar/ZoomSlider.h"

#include "forms/HyperBoxMarkup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One bit per panel, from bit 0 up to bit kStatusPanelCount - 1. The shift is made on a TPanelSet,
// so that type must have more bits than there are panels.
constexpr TPanelSet kAllPanels = (TPanelSet(1) << kStatusPanelCount) - 1;

// The widths handed to FitPanels are the same table from which NeededWidth works out the expected
// limits, so a changed base width moves both sides together and the layout tests keep their
// meaning.
std::array<int32_t, kStatusPanelCount> BaseWidths()
{
    return kPanelBaseWidths;
}

// Widths alone, without separators; NeededWidth adds those.
int32_t SumOfWidths(TPanelSet panels)
{
    int32_t sum = 0;
    for (int panel = 0; panel < kStatusPanelCount; ++panel)
        if (panels & PanelBit(panel))
            sum += kPanelBaseWidths[panel];
    return sum;
}

// The fields for the bar's place in the frame keep their defaults here.
// RightGroupStandsAtTheRightEdgeAndPanelsFollowInOrder clears them to see both edges move in by a
// pixel.
TStatusBarFrame FrameOfWidth(int32_t width)
{
    TStatusBarFrame frame;
    frame.width = width;
    frame.height = 22;
    frame.separator = 1;
    return frame;
}

// The panels from 0 to 14 each take a separator besides their width.
int32_t NeededWidth(TPanelSet panels)
{
    // The bound is inclusive because spDraftView, panel 14, is the last one with a separator: the
    // full set needs its widths plus 15 pixels. The later panels stand against each other.
    int32_t needed = SumOfWidths(panels);
    for (int panel = 0; panel <= spDraftView; ++panel)
        if (panels & PanelBit(panel))
            ++needed;
    return needed;
}

// Panels give way one at a time from spWritingTarget (13) downwards. Each width tried is an exact
// fit or one pixel short of one, so a separator counted wrongly by a single pixel shows up as a
// wrong hidden set.
TEST(StatusBarLayoutTest, NarrowBarHidesFromTheWritingTargetDownAndNeverTheRightGroup)
{
    TStatusBarLayout layout;
    const int32_t all = NeededWidth(kAllPanels);
    EXPECT_TRUE(layout.FitPanels(FrameOfWidth(all + 10), kAllPanels, BaseWidths()) == false);
    EXPECT_EQ(layout.Hidden(), 0u) << "an exact or wider fit hides nothing";
    EXPECT_FALSE(layout.FitPanels(FrameOfWidth(all), kAllPanels, BaseWidths()));
    EXPECT_EQ(layout.Hidden(), 0u);

    // One pixel short of the exact fit is enough to lose a whole panel, and FitPanels now returns
    // true.
    EXPECT_TRUE(layout.FitPanels(FrameOfWidth(all - 1), kAllPanels, BaseWidths()));
    EXPECT_EQ(layout.Hidden(), PanelBit(spWritingTarget));

    // Hiding the writing target frees its width and also its separator, hence the extra 1. This is
    // the exact fit of the remaining panels, and one pixel less costs the next panel, the writing
    // speed.
    const int32_t withoutTarget = all - kPanelBaseWidths[spWritingTarget] - 1;
    layout.FitPanels(FrameOfWidth(withoutTarget - 1), kAllPanels, BaseWidths());
    EXPECT_EQ(layout.Hidden(), PanelBit(spWritingTarget) | PanelBit(spWritingSpeed));

    // A switched-off panel is passed over: panel 12 off, 13 and then 11 give way.
    const TPanelSet noSpeed = kAllPanels & ~PanelBit(spWritingSpeed);
    // Of the 2 taken off, one is the separator of the writing target and the other makes the bar a
    // pixel too narrow for what remains, so a second panel has to go.
    layout.FitPanels(FrameOfWidth(NeededWidth(noSpeed) - kPanelBaseWidths[spWritingTarget] - 2),
                     noSpeed, BaseWidths());
    EXPECT_EQ(layout.Hidden(), PanelBit(spWritingTarget) | PanelBit(spWritingTime));

    layout.FitPanels(FrameOfWidth(50), kAllPanels, BaseWidths());
    // Bit 14 less one leaves bits 0 to 13 set, which is every panel that may be hidden.
    const TPanelSet firstGroup = PanelBit(spDraftView) - 1;
    EXPECT_EQ(layout.Hidden(), firstGroup) << "panels 0 to 13 all gave way";
    for (int panel = spDraftView; panel < kStatusPanelCount; ++panel)
        EXPECT_FALSE(layout.GetPanelRect(panel).IsEmpty()) << panel;
}

TEST(StatusBarLayoutTest, RightGroupStandsAtTheRightEdgeAndPanelsFollowInOrder)
{
    TStatusBarLayout layout;
    // Two panels of the left group and three of the right one, on a bar wide enough for a gap
    // between them. The panels left out take no room and get an empty rectangle.
    const TPanelSet shown = PanelBit(spPageAndSection) | PanelBit(spModified) |
                            PanelBit(spPrintLayoutView) | PanelBit(spZoom) | PanelBit(spColorMode);
    TStatusBarFrame frame = FrameOfWidth(600);
    layout.FitPanels(frame, shown, BaseWidths());

    const TRect page = layout.GetPanelRect(spPageAndSection);
    EXPECT_EQ(page.left, 0) << "the first separator lies outside a bar at the frame's left";
    EXPECT_EQ(page.top, frame.separator);
    EXPECT_EQ(page.bottom, frame.height);
    // The one pixel between the two is the separator of the second panel. The zoom and colour mode
    // panels below touch, as panels after 14 have none.
    EXPECT_EQ(layout.GetPanelRect(spModified).left, page.right + 1);
    EXPECT_TRUE(layout.GetPanelRect(spWords).IsEmpty());
    EXPECT_EQ(layout.GetPanelRect(spColorMode).right, frame.width);
    EXPECT_EQ(layout.GetPanelRect(spZoom).right, layout.GetPanelRect(spColorMode).left);

    // Away from the frame's left the first separator is inside the bar, so the first panel starts
    // at 1 instead of 0. A bar that does not span the frame also ends its last panel one pixel
    // early, at 599 of 600.
    frame.startsAtFrameLeft = false;
    frame.spansFrame = false;
    layout.FitPanels(frame, shown, BaseWidths());
    EXPECT_EQ(layout.GetPanelRect(spPageAndSection).left, 1);
    EXPECT_EQ(layout.GetPanelRect(spColorMode).right, frame.width - 1);

    // The rectangle in page comes from the first layout, where left was 0. Point 2 still falls in
    // the panel after the shift to 1. Point 597 is inside the right edge at 599, and 300 lies in
    // the gap between the groups.
    EXPECT_EQ(layout.PanelAt({page.left + 2, 5}), spPageAndSection);
    EXPECT_EQ(layout.PanelAt({frame.width - 3, 5}), spColorMode);
    EXPECT_EQ(layout.PanelAt({300, 5}), kNoPanel);
}

// The list holds plain panel numbers, so inserting or reordering panels breaks this test even if
// the rules stay the same. Panels 11 and 12, the writing time and speed, are among those that take
// no click.
TEST(StatusBarLayoutTest, ClickablePanels)
{
    std::vector<int> clickable;
    for (int panel = 0; panel < kStatusPanelCount; ++panel)
        if (IsClickablePanel(panel, false))
            clickable.push_back(panel);
    EXPECT_EQ(clickable,
              (std::vector<int>{0, 1, 3, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 18, 19, 20}));
    EXPECT_TRUE(IsClickablePanel(spModified, true));
}

TZoomGeometry Slider()
{
    // A 150-pixel panel with 16-pixel buttons: a track of 118, half 59.
    return ZoomGeometry({100, 1, 250, 23}, 16);
}

TEST(ZoomSliderTest, PositionsGiveOneHundredAtTheCentreFivesBelowAndTensAbove)
{
    const TZoomGeometry slider = Slider();
    const int32_t centre = slider.track.left + slider.Half();
    EXPECT_EQ(slider.ZoomAt(centre), 100);
    EXPECT_EQ(slider.ZoomAt(centre - slider.snap), 100);
    EXPECT_EQ(slider.ZoomAt(centre + slider.snap), 100);
    EXPECT_EQ(slider.ZoomAt(slider.track.left), 10);
    EXPECT_EQ(slider.ZoomAt(slider.track.left - 20), 10) << "never below 10";
    EXPECT_EQ(slider.ZoomAt(slider.track.right + 20), 500) << "never above 500";
    // Walks the track pixel by pixel. 100 is a multiple of both 5 and 10, so the snap zone passes
    // on either side of the centre, and comparing with the previous pixel proves that the zoom
    // never falls on the way right.
    for (int32_t x = slider.track.left; x < slider.track.right; ++x) {
        const int32_t zoom = slider.ZoomAt(x);
        EXPECT_GE(zoom, 10);
        EXPECT_LE(zoom, 500);
        EXPECT_EQ(zoom % (x < centre ? 5 : 10), 0) << x;
        if (x > slider.track.left)
            EXPECT_GE(zoom, slider.ZoomAt(x - 1)) << "grows left to right at " << x;
    }
}

TEST(ZoomSliderTest, ThumbStandsWhereItsZoomIsReadBack)
{
    const TZoomGeometry slider = Slider();
    EXPECT_EQ(slider.ThumbCentre(100), slider.track.left + slider.Half());
    EXPECT_EQ(slider.ThumbCentre(10), slider.track.left);
    EXPECT_EQ(slider.ThumbCentre(500), slider.track.left + 2 * slider.Half());
    // The way back is only good to one zoom step. Above the centre 400 points share 59 pixels,
    // nearly 7 per pixel on average, so neither the pixel nor the rounded zoom can be exact.
    for (int32_t zoom : {20, 50, 75, 150, 200, 300, 400})
        EXPECT_NEAR(slider.ZoomAt(slider.ThumbCentre(zoom)), zoom, zoom < 100 ? 5 : 10) << zoom;
    // PartAt needs the current zoom because the thumb's place follows from it. At 100 the thumb
    // stands 59 pixels from the track's left end, so a point 2 pixels in is bare track.
    EXPECT_EQ(slider.PartAt({slider.minus.left + 1, 5}, 100), zpMinus);
    EXPECT_EQ(slider.PartAt({slider.plus.left + 1, 5}, 100), zpPlus);
    EXPECT_EQ(slider.PartAt({slider.ThumbCentre(100), 5}, 100), zpThumb);
    EXPECT_EQ(slider.PartAt({slider.track.left + 2, 5}, 100), zpTrack);
}

// The slider's mouse on a zoom it keeps, recording the Zoom dialogs it opened.
struct SliderMouse
{
    int32_t zoom = 100;
    int dialogs = 0;
    std::vector<int32_t> zooms;
    // The callbacks capture this, so a copied SliderMouse would still read and write the original.
    // The mouse is declared last, after the members its callbacks use.
    TZoomSliderMouse mouse{{[this] { return zoom; },
                            [this](int32_t z) {
                                zoom = z;
                                // Each call is recorded, even one that repeats the value, so the
                                // tests can tell a zoom that was set twice from one set once.
                                zooms.push_back(z);
                            },
                            [this] { ++dialogs; }}};
};

// The time that counts runs from one thumb release to the next: 1100 to 1300 is 200 ms, within the
// 400 allowed, while 1300 to 2700 is 1400 ms.
TEST(ZoomSliderTest, TwoQuickReleasesOfTheThumbOpenTheZoomDialog)
{
    SliderMouse s;
    constexpr int32_t kDoubleClick = 400;
    s.mouse.Press(zpThumb, 1000);
    s.mouse.Release(zpThumb, 100, 1100, kDoubleClick);
    EXPECT_EQ(s.dialogs, 0) << "a single release";
    s.mouse.Press(zpThumb, 1200);
    s.mouse.Release(zpThumb, 100, 1300, kDoubleClick);
    EXPECT_EQ(s.dialogs, 1);
    s.mouse.Press(zpThumb, 2000);
    s.mouse.Release(zpThumb, 100, 2000 + kDoubleClick + 300, kDoubleClick);
    EXPECT_EQ(s.dialogs, 1) << "too slow after the last release";
    // A click on the track between two thumb releases is no thumb release.
    s.mouse.Press(zpTrack, 3000);
    // Only 350 ms after the thumb release at 2700, so the time alone would allow a dialog; the
    // part released on rules it out. The zoom passed is the current 100, so the setter is not
    // called either.
    s.mouse.Release(zpTrack, 100, 3050, kDoubleClick);
    EXPECT_EQ(s.dialogs, 1);
    EXPECT_TRUE(s.zooms.empty()) << "nothing moved";
}

TEST(ZoomSliderTest, ButtonsStepOnceOrRepeatWhileHeldAndTheTrackJumps)
{
    SliderMouse s;
    s.mouse.Press(zpPlus, 0);
    // The second argument is the zoom under the mouse. It matters for a release on the track; a
    // button steps from the current zoom and ignores the 0 given here.
    s.mouse.Release(zpPlus, 0, 50, 400);
    EXPECT_EQ(s.zoom, 110);
    s.mouse.Press(zpMinus, 100);
    s.mouse.Release(zpTrack, 0, 150, 400);
    EXPECT_EQ(s.zoom, 110) << "released away from the button";

    s.mouse.Press(zpMinus, 1000);
    s.mouse.Repeat(1300);
    EXPECT_EQ(s.zoom, 110) << "the first repeat waits 350 ms";
    // Three calls but only two steps, 110 to 100 to 90: the times passed in pace the repeat, not
    // the number of calls.
    s.mouse.Repeat(1350);
    s.mouse.Repeat(1380);
    s.mouse.Repeat(1400);
    EXPECT_EQ(s.zoom, 90);
    EXPECT_EQ(s.mouse.RepeatCount(), 2);
    s.mouse.Release(zpMinus, 0, 1410, 400);
    EXPECT_EQ(s.zoom, 90) << "a held button that changed the zoom does not step again";

    // A full step of 10 would lead to 5, so the lower limit decides the result.
    s.zoom = 15;
    s.mouse.Press(zpMinus, 2000);
    s.mouse.Release(zpMinus, 0, 2010, 400);
    EXPECT_EQ(s.zoom, 10) << "kept at 10 %";

    s.mouse.Press(zpTrack, 3000);
    s.mouse.Release(zpTrack, 250, 3010, 400);
    EXPECT_EQ(s.zoom, 250);

    s.mouse.Press(zpThumb, 4000);
    // The thumb is not released in this part, so the zooms recorded were applied during the drag
    // itself.
    s.mouse.Move(300);
    s.mouse.Move(300);
    s.mouse.Move(320);
    EXPECT_EQ(s.zooms.back(), 320);
    EXPECT_EQ(std::count(s.zooms.begin(), s.zooms.end(), 300), 1) << "applied when it changes";
}

// SetProgressPosition returns whether the number of filled cells changed, which is the caller's
// cue to repaint. Positions 50 and 60 of 1000 both fill one cell, so the second returns false
// although the position moved.
TEST(StatusMessagesTest, ProgressMeterRepaintsOnlyWhenItsCellsChangeAndEndsFull)
{
    TStatusMessages messages;
    messages.BeginProgress(1000, u"Loading");
    EXPECT_EQ(messages.Mode(), smProgress);
    EXPECT_EQ(messages.FilledCells(), 0);
    EXPECT_FALSE(messages.SetProgressPosition(20)) << "still no cell";
    EXPECT_TRUE(messages.SetProgressPosition(50));
    EXPECT_EQ(messages.FilledCells(), 1);
    EXPECT_FALSE(messages.SetProgressPosition(60));
    EXPECT_TRUE(messages.SetProgressPosition(5000)) << "clamped to the maximum";
    EXPECT_EQ(messages.Position(), 1000);
    EXPECT_EQ(messages.FilledCells(), kProgressCells);
    messages.SetProgressPosition(-5);
    EXPECT_EQ(messages.Position(), 0);

    // The position is 0 at this point, so the full meter comes from FillProgress and not from the
    // position.
    messages.FillProgress();
    EXPECT_EQ(messages.FilledCells(), kProgressCells);
    messages.EndProgress();
    EXPECT_EQ(messages.Mode(), smPanels);
    EXPECT_TRUE(messages.Text().empty());

    // A maximum of 0 must be caught before the share is worked out, or it would divide by zero.
    messages.BeginProgress(0, u"Nothing to do");
    EXPECT_EQ(messages.FilledCells(), 0) << "an empty range fills nothing";
}

// The order matters: suspend before the nested BeginProgress, which takes over text, maximum and
// position, and resume only after the nested EndProgress. Resuming also empties the parked place.
TEST(StatusMessagesTest, SuspendedMeterComesBackAfterANestedOne)
{
    TStatusMessages messages;
    messages.BeginProgress(200, u"Saving");
    messages.SetProgressPosition(100);
    messages.SuspendProgress();
    messages.BeginProgress(10, u"Downloading");
    messages.SetProgressPosition(10);
    messages.EndProgress();
    messages.ResumeProgress();
    EXPECT_EQ(messages.Mode(), smProgress);
    EXPECT_EQ(messages.Text(), u"Saving");
    EXPECT_EQ(messages.Maximum(), 200);
    EXPECT_EQ(messages.Position(), 100);
    EXPECT_FALSE(messages.ProgressParked());
}

// Saves are counted but only the first one stores a message, so "inner" is never kept. Depth goes
// 1, 2, then back to 1 with nothing restored, and to 0 with "outer" restored. The extra restore
// leaves the depth at 0 instead of below it.
TEST(StatusMessagesTest, NestedSavesKeepOnlyTheOutermostMessage)
{
    TStatusMessages messages;
    messages.SetMessage(smMessage, u"outer");
    messages.SaveStatusMessage();
    messages.SetMessage(smMessage, u"inner");
    messages.SaveStatusMessage();
    messages.SetMessage(smMessage, u"innermost");
    EXPECT_FALSE(messages.RestoreStatusMessage()) << "the inner restore puts nothing back";
    EXPECT_EQ(messages.Text(), u"innermost");
    EXPECT_TRUE(messages.RestoreStatusMessage());
    EXPECT_EQ(messages.Text(), u"outer");
    EXPECT_EQ(messages.Mode(), smMessage);
    EXPECT_FALSE(messages.RestoreStatusMessage()) << "an unmatched restore is ignored";
    EXPECT_EQ(messages.SavedDepth(), 0);
}

// Returned by value, so each test changes its own copy. Fields not set here, such as the file size
// and the writing target, keep their defaults, and the tests rely on those giving empty panels.
TStatusFacts PageViewFacts()
{
    TStatusFacts f;
    f.pageView = true;
    f.page = 3;
    f.pageCount = 12;
    f.section = 1;
    f.sectionCount = 2;
    f.verticalPosition = "2.5\"";
    f.line = 7;
    f.column = 15;
    f.counts = {12345, 15000, 2500};
    f.zoom = 120;
    return f;
}

TEST(StatusPanelTextsTest, TextsOfAPageView)
{
    TStatusFacts f = PageViewFacts();
    EXPECT_EQ(StatusPanelText(spPageAndSection, f), "Page 3/12   Sec 1/2");
    EXPECT_EQ(StatusPanelText(spLineAndColumn, f), "At 2.5\"  Line 7  Col 15");
    EXPECT_EQ(StatusPanelText(spModified, f), "");
    EXPECT_EQ(StatusPanelText(spInsertMode, f), "Ins");
    EXPECT_EQ(StatusPanelText(spCharsWithoutSpaces, f), "Chars: 12 345");
    EXPECT_EQ(StatusPanelText(spWords, f), "Words: 2 500");
    EXPECT_EQ(StatusPanelText(spFileSize, f), "") << "no file";
    EXPECT_EQ(StatusPanelText(spZoom, f), "120%");
    EXPECT_EQ(StatusPanelText(spWritingTarget, f), "") << "no target";

    // Outside the page view the page number and the vertical position drop out, and the remaining
    // parts stay.
    f.pageView = false;
    f.modified = true;
    f.overwrite = true;
    f.fileSize = 2048;
    EXPECT_EQ(StatusPanelText(spPageAndSection, f), "Sec 1/2");
    EXPECT_EQ(StatusPanelText(spLineAndColumn, f), "Line 7   Col 15");
    EXPECT_EQ(StatusPanelText(spModified, f), "Modified");
    EXPECT_EQ(StatusPanelText(spInsertMode, f), "Ovr");
    EXPECT_EQ(StatusPanelText(spFileSize, f), "2 048 bytes");
}

TEST(StatusPanelTextsTest, PageCountOfAStoppedPaginationEndsInPlus)
{
    // The flag, not the number, adds the plus. With it set, a count below the limit is raised to
    // it, so 400 reads as 1000+.
    EXPECT_EQ(PageCountText(12, false), "12");
    EXPECT_EQ(PageCountText(1000, true), "1000+");
    EXPECT_EQ(PageCountText(400, true), "1000+") << "repaginating: at least the limit";
    TStatusFacts f = PageViewFacts();
    f.pageCount = 1000;
    f.pagesLimited = true;
    EXPECT_EQ(StatusPanelText(spPageAndSection, f), "Page 3/1000+   Sec 1/2");
}

TEST(StatusPanelTextsTest, WritingTimeSpeedAndTarget)
{
    TStatusFacts f;
    // 7,384,999 ms: the last 999 are cut off and not rounded up, or the panel would show 02:03:05.
    f.writingTimeMs = (2 * 3600 + 3 * 60 + 4) * 1000 + 999;
    EXPECT_EQ(StatusPanelText(spWritingTime, f), "02:03:04");
    // One millisecond short of the limit, with characters already typed, so only the time rule can
    // empty the panel. Further down, no typed characters empty it after a full minute.
    f.writingTimeMs = 14999;
    f.typedChars = 100;
    EXPECT_EQ(StatusPanelText(spWritingSpeed, f), "") << "before 15 s of writing";
    f.writingTimeMs = 60000;
    EXPECT_EQ(StatusPanelText(spWritingSpeed, f), "100 chars/min");
    f.typedChars = 0;
    EXPECT_EQ(StatusPanelText(spWritingSpeed, f), "");

    f.targetAmount = 500;
    f.targetKind = wtWords;
    f.targetProgress = 120;
    EXPECT_EQ(StatusPanelText(spWritingTarget, f), "   120 of 500 words   ");
    f.targetKind = wtCharsWithSpaces;
    // This value is a marker and not an amount. The panel then shows the target itself as the
    // progress, 500 of 500.
    f.targetProgress = kWritingTargetReached;
    EXPECT_EQ(StatusPanelText(spWritingTarget, f), "   500 of 500 chars   ");
}

TEST(StatusPanelTextsTest, WritingSpeedOfALongSessionDoesNotOverflow)
{
    // 50,000 characters in an hour: the product passes 32 bits.
    EXPECT_EQ(WritingSpeed(50000, 3600000), 833);
    // 3,000,000 times 60,000 is 180,000,000,000, too much for an unsigned 32-bit product as well;
    // divided by 36,000,000 ms it gives 5000.
    EXPECT_EQ(WritingSpeed(3000000, 36000000), 5000);
    EXPECT_EQ(WritingSpeed(10, 0), 0);
}

// The facts pile up from step to step, so the order of the checks matters: a later flag has to win
// over earlier ones that are still set.
TEST(StatusPanelTextsTest, HintsFollowTheDocumentsState)
{
    TStatusFacts f = PageViewFacts();
    const THintPlace nowhere;
    EXPECT_EQ(StatusPanelHint(spPageAndSection, f, nowhere),
              "Caret position. Click to go to a page or section.");
    f.hasBookmarks = true;
    EXPECT_NE(StatusPanelHint(spLineAndColumn, f, nowhere).find("bookmark"), AnsiString::npos);
    // The document still has bookmarks, but while a header or footer is edited the hint no longer
    // mentions them.
    f.editingHeaderFooter = true;
    EXPECT_EQ(StatusPanelHint(spLineAndColumn, f, nowhere).find("bookmark"), AnsiString::npos);

    EXPECT_EQ(StatusPanelHint(spWords, f, nowhere).find("Words in the document"), 0u);
    f.severalDocuments = true;
    EXPECT_EQ(StatusPanelHint(spWords, f, nowhere).find("Words in the selected documents"), 0u);
    // severalDocuments is still true here, so this shows that a counted selection takes
    // precedence.
    f.selectionCounted = true;
    EXPECT_EQ(StatusPanelHint(spWords, f, nowhere).find("Words in the selection"), 0u);
    EXPECT_EQ(StatusPanelHint(spFileSize, f, nowhere).find("Total size"), 0u);

    f.targetProgress = -3;
    EXPECT_NE(StatusPanelHint(spWritingTarget, f, nowhere).find("shorter"), AnsiString::npos);
    f.writingTimeMs = 1000;
    EXPECT_NE(StatusPanelHint(spWritingSpeed, f, nowhere).find("15 seconds"), AnsiString::npos);
    f.writingTimeMs = 20000;
    EXPECT_EQ(StatusPanelHint(spWritingSpeed, f, nowhere).find("15 seconds"), AnsiString::npos);

    THintPlace track;
    track.zoomPart = zpTrack;
    track.zoomUnderMouse = 150;
    EXPECT_EQ(StatusPanelHint(spZoomSlider, f, track), "Zoom 150%");
    // The zoom under the mouse is still 150, yet over a button the hint names the action instead
    // of a percentage.
    track.zoomPart = zpMinus;
    EXPECT_EQ(StatusPanelHint(spZoomSlider, f, track), "Zoom out");
    EXPECT_EQ(StatusPanelHint(spColorMode, f, nowhere), "Color mode");

    THintPlace icon;
    icon.statusIcon = 2;
    EXPECT_EQ(StatusPanelHint(spStatusIcons, f, icon), "") << "not encrypted";
    // The icons shown are a bit set, while the hint place holds an icon's index: index 2 is the
    // bit of value 4.
    f.statusIcons = 4;
    EXPECT_EQ(StatusPanelHint(spStatusIcons, f, icon), "This document is encrypted.");
}

} // namespace

namespace {

// How many links of the number the mark-up opens.
int HyperLinkCount(const QString &markup, int32_t number)
{
    // Counts only the start of a link, three characters and the digits of its number, so the text
    // shown for the link does not matter.
    return int(
        markup.count(MakeHyperLinkMarkup(number, "").left(3 + QString::number(number).size())));
}

TEST(InstancesMessageTest, ShownForSeveralInstancesOrASearchUnderWay)
{
    // A single instance gets no message once the search is over. While searching with nothing
    // found yet, the third fact decides: 2 is still too early and 3 shows the message.
    for (const auto &[facts, shown] :
         std::vector<std::pair<TInstancesFacts, bool>>{{{1, false, 0, false}, false},
                                                       {{2, false, 0, false}, true},
                                                       {{0, true, 2, false}, false},
                                                       {{0, true, 3, false}, true}})
        EXPECT_EQ(InstancesMessageShown(facts), shown) << facts.count << " " << facts.searching;
}

TEST(InstancesMessageTest, TextLinksTheCountAndItsActions)
{
    const QString done = InstancesMessageText({2345, false, 0, false});
    EXPECT_TRUE(done.contains(MakeHyperLinkMarkup(ilSelectAll, "2 345"))) << done.toStdString();
    EXPECT_TRUE(done.contains("instances of the selected text in the document"));
    EXPECT_FALSE(done.contains("so far"));
    // Exactly one link each: a missing action and a doubled one both fail.
    for (int32_t link : {ilOptions, ilHelp, ilClose})
        EXPECT_EQ(HyperLinkCount(done, link), 1) << link;

    const QString searching = InstancesMessageText({12, true, 5, true});
    EXPECT_TRUE(searching.contains("header/footer so far")) << searching.toStdString();
    EXPECT_TRUE(searching.contains("..."));
    // Only the third fact differs, 5 against 6, so it alone drives the dots.
    EXPECT_NE(searching, InstancesMessageText({12, true, 6, true})) << "the dots move";
}

} // namespace
