// The rules of the command bar and its band that need no window: where the controls of a
// command list go (rows, cells, separators, split buttons, combos, what is left for the
// overflow pop-up), the bar's height, the pop-up's timing on a hand-moved clock, the
// tooltip modes, the recoloured button faces and the band's arrangement with scrolling.
#include "app/shell/toolbars/CommandBarLayout.h"
#include "app/core/CommandIds.h"
#include "app/shell/toolbars/BandArrangement.h"
#include "app/shell/toolbars/BarOverflowTiming.h"
#include "app/shell/toolbars/ButtonFace.h"
#include "app/shell/toolbars/TToolbarSettings.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The 96-DPI normal metrics: icon 24, cell C = 30, gap G = 2, split P = 11; L = 1.
TBarLayoutContext Context(bool overflow = true)
{
    // The icon, cell and gap sizes are not set here, so every expected pixel in these tests rests
    // on the defaults of TBarLayoutContext being the metrics above. The callbacks stand in for
    // stored widths and measured text: 103 for the font combo, 46 for any other combo, 40 for a
    // name.
    TBarLayoutContext c;
    c.HasOverflow = overflow;
    c.ComboWidth = [](TCommandId command) { return command == kComboFont ? 103 : 46; };
    c.NameWidth = [](TCommandId) { return 40; };
    return c;
}

constexpr TCommandId kA = kCmdSaveDocument;
constexpr TCommandId kB = kCmdCopy;
constexpr TCommandId kC = kCmdItalic;
constexpr TCommandId kD = kCmdCut;
constexpr TCommandId kSplit = 100; // a split button: New
constexpr TCommandId kSep = kCmdToolbarSeparator;
// Unlike -1, -2 and 0, which leave no control behind, this command takes a slot of its own on a
// customizable bar: the cases below expect it at left 35, right after the first button.
constexpr TCommandId kBreak = kCmdToolbarRowBreak;

// A button takes C + 2G = 34 and the next starts G on: n buttons fit in 36 + 32 (n - 1).
constexpr int32_t kWidthForThree = 100;

// Takes the slots in layout order, arrow parts and separators included, so comparing the result
// with a full list also checks how many controls were placed.
std::vector<int32_t> Lefts(const TBarLayout &layout)
{
    std::vector<int32_t> lefts;
    for (const TBarControlSlot &slot : layout.Controls)
        lefts.push_back(slot.Bounds.left);
    return lefts;
}

// The first row of a top band starts at the gap, 2, and each further row 32 lower (C + G), which
// gives 2, 34, 66.
std::vector<int32_t> Tops(const TBarLayout &layout)
{
    std::vector<int32_t> tops;
    for (const TBarControlSlot &slot : layout.Controls)
        tops.push_back(slot.Bounds.top);
    return tops;
}

TEST(CommandBarLayoutTest, PlacementRowsAndOverflow)
{
    struct Case
    {
        const char *what;
        std::vector<int32_t> commands;
        int32_t width;
        int32_t maxRows;
        bool overflow;
        bool customizable;
        std::vector<int32_t> lefts;
        std::vector<int32_t> tops;
        int32_t rows;
        // An index into the command list, not into the placed controls; nullopt when nothing is
        // handed to the pop-up.
        std::optional<size_t> overflowFrom;
    };
    // Lefts start at L + G = 3 and step by 32. For the exact fit the third button spans 67 to 97,
    // and a gap of 2 and the line of 1 bring it to 100, so 99 is too narrow. At width 68 a row
    // holds two buttons, so two rows place four of seven commands; without a pop-up the other
    // three are neither placed nor reported through OverflowFrom.
    const Case cases[] = {
        {"an exact fit stays on the row",
         {kA, kB, kC},
         kWidthForThree,
         1,
         true,
         false,
         {3, 35, 67},
         {2, 2, 2},
         1,
         std::nullopt},
        {"one pixel less wraps the last into the pop-up",
         {kA, kB, kC},
         kWidthForThree - 1,
         1,
         true,
         false,
         {3, 35},
         {2, 2},
         1,
         2},
        {"-1 leaves a cell",
         {kA, -1, kB},
         kWidthForThree,
         1,
         true,
         false,
         {3, 67},
         {2, 2},
         1,
         std::nullopt},
        {"-2 breaks even past the row limit",
         {kA, -2, kB, -2, kC},
         kWidthForThree,
         1,
         true,
         false,
         {3, 3, 3},
         {2, 34, 66},
         3,
         std::nullopt},
        {"0 ends the list", {kA, 0, kB}, kWidthForThree, 1, true, false, {3}, {2}, 1, std::nullopt},
        {"a full row goes on in the next",
         {kA, kB, kC, kD},
         kWidthForThree,
         2,
         true,
         false,
         {3, 35, 67, 3},
         {2, 2, 2, 34},
         2,
         std::nullopt},
        {"one row without a pop-up grows without limit",
         {kA, kB, kC, kD},
         kWidthForThree,
         1,
         false,
         false,
         {3, 35, 67, 99},
         {2, 2, 2, 2},
         1,
         std::nullopt},
        {"two rows without a pop-up hide the rest",
         {kA, kB, kC, kD, kA, kB, kC},
         68,
         2,
         false,
         false,
         {3, 35, 3, 35},
         {2, 2, 34, 34},
         2,
         std::nullopt},
        {"150101 ends the row on a customizable bar",
         {kA, kBreak, kB},
         kWidthForThree,
         3,
         true,
         true,
         {3, 35, 3},
         {2, 2, 34},
         2,
         std::nullopt},
        {"150101 in the last row sends the rest to the pop-up",
         {kA, kBreak, kB},
         kWidthForThree,
         1,
         true,
         true,
         {3, 35},
         {2, 2},
         1,
         2},
        {"the first control of a row always stays", {kA, kB}, 10, 1, true, false, {3}, {2}, 1, 1},
    };
    for (const Case &c : cases) {
        // A context is built afresh for each case, so the customizable flag of one row cannot leak
        // into the next.
        TBarLayoutContext context = Context(c.overflow);
        context.Customizable = c.customizable;
        // The first 0 is the list index to start from, the second the build flags.
        const TBarLayout layout = LayoutCommandBar(c.commands, 0, c.width, c.maxRows, 0, context);
        EXPECT_EQ(Lefts(layout), c.lefts) << c.what;
        EXPECT_EQ(Tops(layout), c.tops) << c.what;
        EXPECT_EQ(layout.RowsFilled, c.rows) << c.what;
        EXPECT_EQ(layout.OverflowFrom, c.overflowFrom) << c.what;
    }
}

TEST(CommandBarLayoutTest, TheRestGoesIntoTheInnerBarAndListIndexesFollowTheList)
{
    const std::vector<int32_t> commands = {kA, kB, kC, kD, kA};
    // Width 68 is 36 + 32, room for two buttons, so the third command, index 2, is the first left
    // over.
    const TBarLayout outer = LayoutCommandBar(commands, 0, 68, 1, 0, Context());
    // Has to be an ASSERT: the index is dereferenced below, which must not happen on an empty
    // optional.
    ASSERT_EQ(outer.OverflowFrom, 2u);
    TBarLayoutContext inner = Context();
    // This flag is what drops the gap above the first row; without it the tops would be 2, 2, 34
    // as on an ordinary bar.
    inner.InOverflow = true;
    const TBarLayout rest =
        LayoutCommandBar(commands, *outer.OverflowFrom, 68, kUnlimitedRows, 0, inner);
    // The second pass gets the whole list and a start index rather than a cut copy. That is why
    // its slots still carry 2 and 4, the places in the full list, and an edit made through the
    // pop-up's controls can address the right command.
    ASSERT_EQ(rest.Controls.size(), 3u);
    EXPECT_EQ(rest.Controls[0].ListIndex, 2);
    EXPECT_EQ(rest.Controls[2].ListIndex, 4);
    // An inner bar of a top band starts right under the bar: no gap above its first row.
    EXPECT_EQ(Tops(rest), (std::vector<int32_t>{0, 0, 32}));
    EXPECT_EQ(rest.RowsFilled, 2);
    EXPECT_EQ(rest.Height, 2 * 32 + 1) << "its rows and the bottom line";
}

TEST(CommandBarLayoutTest, SeparatorsSplitButtonsMenuButtonsAndCombosTakeTheirWidths)
{
    const std::vector<int32_t> commands = {kSplit, kSep, kComboFont, 4040};
    // Four commands give five controls, because the split button yields a slot for its arrow part
    // as well. At this width all stay on one row: button 3 to 33, arrow 33 to 44, separator 46 to
    // 57, combo 59 to 162, menu button from 164.
    const TBarLayout layout = LayoutCommandBar(commands, 0, 1000, 1, 0, Context());
    ASSERT_EQ(layout.Controls.size(), 5u);
    const TBarControlSlot &button = layout.Controls[0];
    const TBarControlSlot &arrow = layout.Controls[1];
    EXPECT_TRUE(button.HasArrowPart);
    EXPECT_EQ(arrow.Kind, bckArrowPart);
    EXPECT_EQ(arrow.Bounds.left, button.Bounds.right) << "the arrow part right of its button";
    EXPECT_EQ(arrow.Bounds.Width(), 11);
    const TBarControlSlot &separator = layout.Controls[2];
    EXPECT_EQ(separator.Kind, bckSeparator);
    EXPECT_EQ(separator.Bounds.left, 3 + 30 + 11 + 2) << "after the split button's C + P and G";
    EXPECT_EQ(separator.Bounds.Width(), 11);
    const TBarControlSlot &combo = layout.Controls[3];
    EXPECT_EQ(combo.Kind, bckCombo);
    EXPECT_EQ(combo.Bounds.left, separator.Bounds.right + 2);
    EXPECT_EQ(combo.Bounds.Width(), 103) << "the stored or table width";
    EXPECT_TRUE(layout.Controls[4].MenuButton);
    EXPECT_EQ(layout.Controls[4].Bounds.left, combo.Bounds.right + 2);

    // List mode: no arrow parts, a combo as wide as its name, the scroll bar and 5 grabs.
    const TBarLayout list = LayoutCommandBar(commands, 0, 1000, 1, kBuildListMode, Context());
    // Without the arrow slot there is one control for each command, so the combo moves from index
    // 3 to index 2. Its width is 40 for the name, 17 for the scroll bar and 10 for the grabs, 67
    // in all, and the 103 of ComboWidth plays no part.
    ASSERT_EQ(list.Controls.size(), 4u);
    EXPECT_FALSE(list.Controls[0].HasArrowPart);
    EXPECT_EQ(list.Controls[2].Bounds.Width(), 40 + 17 + 10);
}

TEST(CommandBarLayoutTest, BarHeightByBandAndFlags)
{
    // A row counts 32, the cell and one gap, and one more gap closes the bar: three rows give 98,
    // or 99 with the line under the band.
    TBarLayoutContext top = Context();
    EXPECT_EQ(CommandBarHeight(3, 0, top), 3 * 32 + 2) << "rows and the gap under them";
    top.LineUnderBand = true;
    EXPECT_EQ(CommandBarHeight(3, 0, top), 3 * 32 + 2 + 1);
    TBarLayoutContext vertical = Context();
    vertical.VerticalBand = true;
    // A vertical band adds 2 more, 68 for two rows. The compact frame flag takes these 2 off
    // again, and a bar with no rows has height 0 rather than just its margins.
    EXPECT_EQ(CommandBarHeight(2, 0, vertical), 2 * 32 + 2 + 2);
    EXPECT_EQ(CommandBarHeight(0, 0, vertical), 0);
    EXPECT_EQ(CommandBarHeight(2, kBuildCompactFrame, vertical), 2 * 32 + 2);
    // A fixed row count sizes the bar whatever it holds; an unlimited one by its rows.
    const TBarLayout fixed = LayoutCommandBar({kA}, 0, 100, 3, 0, Context());
    // One button fills one row, yet the height is 98 for the three rows asked for.
    EXPECT_EQ(fixed.Height, 3 * 32 + 2);
    const TBarLayout kept = LayoutCommandBar({kA}, 0, 100, 3, kBuildKeepSize, Context());
    // With the keep-size flag the layout returns no height at all, so a caller has to test the
    // optional before using it.
    EXPECT_FALSE(kept.Height.has_value());
}

// ---------------------------------------------------------------------------

TEST(BarOverflowTimingTest, OpensAfterRestingInsideAndClosesAfterLeaving)
{
    // One object lives through the whole sequence because it remembers the entry and leave times
    // between ticks; the clock and the state of mouse and pop-up come in with each tick.
    TOverflowTiming timing;
    TOverflowTick inside;
    // Both flags are needed: the bar's rectangle alone does not start the timing, as the last part
    // of the opening test below shows.
    inside.InBar = inside.InBarInset = true;
    inside.Now = 1000;
    EXPECT_EQ(timing.Tick(inside), TOverflowAction::None) << "the entry time starts";
    inside.Now = 1500;
    EXPECT_EQ(timing.Tick(inside), TOverflowAction::None) << "500 ms is not more than 500";
    inside.Now = 1501;
    EXPECT_EQ(timing.Tick(inside), TOverflowAction::Open);

    // A fresh tick has the mouse outside the bar. PopupOpen is set by hand, since Tick only
    // answers with an action and learns from its input whether the pop-up is showing.
    TOverflowTick outside;
    outside.PopupOpen = true;
    outside.Now = 2000;
    EXPECT_EQ(timing.Tick(outside), TOverflowAction::None) << "the leave time starts";
    outside.Now = 2200;
    EXPECT_EQ(timing.Tick(outside), TOverflowAction::None);
    // The closing delay is 200 ms and, like the opening one, has to be exceeded: 2200 - 2000 is
    // exactly 200 and does nothing, 201 closes.
    outside.Now = 2201;
    EXPECT_EQ(timing.Tick(outside), TOverflowAction::Close);
}

TEST(BarOverflowTimingTest, WhatKeepsThePopUpOpenAndWhatClosesItAtOnce)
{
    struct Case
    {
        const char *what;
        TOverflowTick tick;
        TOverflowAction after;
    };
    // Builds a tick with the pop-up open and the mouse away, which would close after the delay,
    // and then changes one condition, so the outcome of a case depends on that condition alone.
    auto outside = [](auto change) {
        TOverflowTick t;
        t.PopupOpen = true;
        change(t);
        return t;
    };
    const Case cases[] = {
        {"a control holds the capture", outside([](TOverflowTick &t) { t.CaptureHeld = true; }),
         TOverflowAction::None},
        {"the focus is inside", outside([](TOverflowTick &t) { t.FocusInPopup = true; }),
         TOverflowAction::None},
        {"the mouse over the pop-up", outside([](TOverflowTick &t) { t.OverPopup = true; }),
         TOverflowAction::None},
        {"a menu of this bar is open", outside([](TOverflowTick &t) { t.OwnMenuOpen = true; }),
         TOverflowAction::None},
        {"a foreign menu closes it at once",
         outside([](TOverflowTick &t) { t.ForeignMenuOpen = true; }), TOverflowAction::Close},
        {"an unusable bar closes it", outside([](TOverflowTick &t) { t.Usable = false; }),
         TOverflowAction::Close},
    };
    for (const Case &c : cases) {
        TOverflowTiming timing;
        TOverflowTick first = c.tick;
        first.Now = 100;
        // The first action other than None decides the case. If the tick at 100 gives none, a
        // second one 99900 ms later follows, far beyond the closing delay, so None as the result
        // means the condition really holds the pop-up open.
        const TOverflowAction at = timing.Tick(first);
        TOverflowTick later = c.tick;
        later.Now = 100000;
        const TOverflowAction action = at != TOverflowAction::None ? at : timing.Tick(later);
        EXPECT_EQ(action, c.after) << c.what;
    }
}

TEST(BarOverflowTimingTest, OpeningWaitsForForeignMenusCaptureAndTracking)
{
    // Pointers to members let one body run for all three blocking flags, each time with a new
    // timing object.
    for (auto block : {&TOverflowTick::ForeignMenuOpen, &TOverflowTick::CaptureHeld,
                       &TOverflowTick::DocumentTracking}) {
        TOverflowTiming timing;
        TOverflowTick tick;
        tick.InBar = tick.InBarInset = true;
        tick.*block = true;
        tick.Now = 0;
        // This tick starts the entry time although opening is blocked. The clock reads 0 here, so
        // an entry time of 0 has to count as a real one and not as "not started".
        timing.Tick(tick);
        tick.Now = 5000;
        EXPECT_EQ(timing.Tick(tick), TOverflowAction::None);
        // Once the block is gone, the wait is measured from 0, not from 5000 or 5050. Were it
        // restarted by the blocked tick, only 50 ms would have passed and the answer would be
        // None.
        tick.*block = false;
        tick.Now = 5050;
        EXPECT_EQ(timing.Tick(tick), TOverflowAction::Open) << "the entry time was kept";
    }
    // Only the inset rectangle starts the timing.
    TOverflowTiming timing;
    TOverflowTick edge;
    edge.InBar = true;
    edge.Now = 0;
    timing.Tick(edge);
    edge.Now = 5000;
    EXPECT_EQ(timing.Tick(edge), TOverflowAction::None);
}

TEST(BarOverflowTimingTest, TooltipModes)
{
    // Mode 0: brief only; 1: the advanced hint after 500 ms only; 2: brief, then advanced
    // after 3000 ms.
    EXPECT_TRUE(ToolbarBriefHintAllowed(0));
    EXPECT_FALSE(ToolbarAdvancedHintUsed(0));
    EXPECT_FALSE(ToolbarBriefHintAllowed(1));
    EXPECT_TRUE(ToolbarAdvancedHintUsed(1));
    // The delay is asked only for modes 1 and 2, the ones that use the advanced hint.
    EXPECT_EQ(ToolbarAdvancedHintDelay(1), 500u);
    EXPECT_TRUE(ToolbarBriefHintAllowed(2));
    EXPECT_TRUE(ToolbarAdvancedHintUsed(2));
    EXPECT_EQ(ToolbarAdvancedHintDelay(2), 3000u);
}

// ---------------------------------------------------------------------------

QRgb Recolored(QRgb pixel, const TButtonFaceLook &look, int x = 0, int y = 0)
{
    // The face has one colour throughout, so a difference between two pixels can come only from
    // the hatch. RGB32 pixels read back as opaque, which lets them compare equal to qRgb values.
    QImage face(8, 8, QImage::Format_RGB32);
    face.fill(pixel);
    RecolorButtonFace(face, look);
    return face.pixel(x, y);
}

TEST(ButtonFaceTest, RecolouredPixelsForEachState)
{
    struct Case
    {
        const char *what;
        QRgb in;
        TButtonFaceLook look;
        int x, y;
        QRgb out;
    };
    // The looks below are copies of this one with the fields of one state changed. Brightness 4
    // leaves colours alone, so each expected pixel shows that state's effect by itself.
    TButtonFaceLook enabled;
    enabled.Brightness = 4; // e = 0: the colours unchanged
    TButtonFaceLook dim = enabled;
    // Each channel goes a fifth of its distance to 255: 0 becomes 51, 100 becomes 100 + 31 = 131,
    // and 255 stays.
    dim.Brightness = 2; // e = 2: 20 % towards white
    TButtonFaceLook disabled = enabled;
    disabled.LooksEnabled = false; // e = 3
    TButtonFaceLook checked = enabled;
    // For white the hatch gives its base colour 200, 223, 247. Black loses 255 * 2 / 3 = 170 from
    // each channel: 30, 53, 77.
    checked.Hatch = fhAll;
    TButtonFaceLook mixed = enabled;
    mixed.Hatch = fhStripes;
    TButtonFaceLook dark = enabled;
    dark.Dark = true;
    TButtonFaceLook tinted = enabled;
    // The tint has red in its low byte, the reverse of QRgb, where the same number would be blue.
    tinted.Tint = 0x0000FF; // red
    TButtonFaceLook pressed = enabled;
    // Hover is set too, yet the pixel is expected darker, so pressed goes before hover. The
    // expected values fit c - (255 - c) / 2, rounded: 200 - 27 = 173, 100 - 77 = 23, and 255
    // stays.
    pressed.FramelessHover = pressed.FramelessPressed = true;
    TButtonFaceLook hovered = enabled;
    // The expected values fit c * 10 / 9 capped at 255: 90 becomes 100, 200 becomes 222.
    hovered.FramelessHover = true;
    const Case cases[] = {
        {"enabled, full brightness", qRgb(10, 100, 200), enabled, 0, 0, qRgb(10, 100, 200)},
        {"brightness 2 lightens", qRgb(0, 100, 255), dim, 0, 0, qRgb(51, 131, 255)},
        // e = 3: 0 -> 76; a = 76; t = 0 with a white tint; grey = 76 + 179 / 3.
        {"disabled greys", qRgb(0, 0, 0), disabled, 0, 0, qRgb(135, 135, 135)},
        // Hatched: base - (255 - c) * 2 / 3.
        {"checked hatches every pixel", qRgb(255, 255, 255), checked, 3, 5, qRgb(200, 223, 247)},
        {"checked, black", qRgb(0, 0, 0), checked, 0, 0, qRgb(30, 53, 77)},
        {"mixed hatches the stripes", qRgb(255, 255, 255), mixed, 1, 0, qRgb(200, 223, 247)},
        {"mixed leaves the others", qRgb(255, 255, 255), mixed, 2, 0, qRgb(255, 255, 255)},
        // Lift = ((765 - 0) / 4) * 10 / 6 = 318: white.
        {"the dark scheme lifts black", qRgb(0, 0, 0), dark, 0, 0, qRgb(255, 255, 255)},
        {"the dark scheme keeps white", qRgb(255, 255, 255), dark, 0, 0, qRgb(255, 255, 255)},
        // t = 1 * (1 - 255 / 765) = 2/3 on white: 2/3 of the way to red.
        {"the tint pulls light pixels", qRgb(255, 255, 255), tinted, 0, 0, qRgb(255, 85, 85)},
        {"the tint leaves black", qRgb(0, 0, 0), tinted, 0, 0, qRgb(0, 0, 0)},
        {"frameless pressed darkens", qRgb(200, 100, 255), pressed, 0, 0, qRgb(173, 23, 255)},
        {"frameless hover brightens", qRgb(90, 200, 255), hovered, 0, 0, qRgb(100, 222, 255)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Recolored(c.in, c.look, c.x, c.y), c.out)
            << c.what << ": got " << std::hex << Recolored(c.in, c.look, c.x, c.y);
}

TEST(ButtonFaceTest, TheRingHatchOfTheDocumentBarKeepsTheMiddle)
{
    TButtonFaceLook ring;
    ring.Hatch = fhRing;
    // The arguments after the look are the pixel's x and y, then the face's width and height. The
    // predicate is asked directly, so no image is needed.
    EXPECT_TRUE(IsFacePixelHatched(ring, 1, 10, 30, 30)) << "the second column always";
    EXPECT_TRUE(IsFacePixelHatched(ring, 0, 0, 30, 30)) << "a stripe in the ring";
    EXPECT_FALSE(IsFacePixelHatched(ring, 0, 3, 30, 30)) << "between stripes";
    EXPECT_FALSE(IsFacePixelHatched(ring, 15, 15, 30, 30)) << "inside the ring";
}

TEST(ButtonFaceTest, TheColourBarUnderTheGlyph)
{
    QImage face(24, 24, QImage::Format_RGB32);
    face.fill(Qt::white);
    // The colour has its red in the low byte, as the tint does, while the pixels read back below
    // are QRgb.
    DrawFaceColorBar(face, 0, 0, 24, 0x0000FF, 1); // red
    EXPECT_EQ(face.pixel(2, 18), qRgb(0xE2, 0xE2, 0xE2)) << "its frame";
    EXPECT_EQ(face.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(face.pixel(10, 22), qRgb(255, 255, 255)) << "below the bar";
    // Drawn over the red bar on the same image, so the "no colour" bar has to paint the white
    // between its stripes as well as the stripes. The stripe colour is the hatch's on white.
    DrawFaceColorBar(face, 0, 0, 24, kFaceNoColor, 1);
    EXPECT_EQ(face.pixel(4, 20), qRgb(200, 223, 247)) << "none: stripes";
    EXPECT_EQ(face.pixel(6, 20), qRgb(255, 255, 255));
}

// ---------------------------------------------------------------------------

TBandArrangeInput Band(uint32_t visible, int32_t along)
{
    // Bit n of the mask stands for toolbar n. Scroll position, reveal request and direction keep
    // their defaults unless a test sets them.
    TBandArrangeInput in;
    in.Visible = visible;
    in.Along = along;
    in.ScrollButtonSize = 24;
    // Hidden toolbars get the size as well, so a test that wrongly counted one would show up in
    // the positions.
    for (int32_t &size : in.Sizes)
        size = 100;
    return in;
}

TEST(BandArrangementTest, OneToolbarWiderThanTheBandIsCutWithoutScrolling)
{
    // A single toolbar has nothing to scroll to, so its 100 are cut to the 80 there are instead of
    // spending room on buttons.
    TBandArrangeInput in = Band(1u << 3, 80);
    const TBandArrangement out = ArrangeBand(in);
    EXPECT_FALSE(out.Scrolled);
    EXPECT_TRUE(out.Shown[3]);
    EXPECT_EQ(out.Size[3], 80);
    EXPECT_EQ(out.LastShown, 3);
}

TEST(BandArrangementTest, ToolbarsOverlapByALineAndTheHelpToolbarTakesTheRest)
{
    // Neighbours share a border line, so each toolbar advances by 99, and n of them take 1 + 99 n.
    const TBandArrangement out = ArrangeBand(Band(0b111u | (1u << 30), 1000));
    EXPECT_FALSE(out.Scrolled);
    EXPECT_EQ(out.Position[0], 0);
    EXPECT_EQ(out.Position[1], 99);
    EXPECT_EQ(out.Position[2], 198);
    // Total 1 + 4 * 99 = 397: the Help toolbar widens by 603 and its controls move right.
    EXPECT_EQ(out.Position[30], 297);
    EXPECT_EQ(out.HelpShift, 603);
    EXPECT_EQ(out.Position[30] + out.Size[30], 1000) << "its buttons at the band's right end";
}

TEST(BandArrangementTest, TwoToolbarsTooWideScrollWithBackDisabledAtTheStart)
{
    // Two toolbars need 199 of 150, so scrolling starts. The two buttons of 24 leave 102, enough
    // for one toolbar of 100.
    const TBandArrangement out = ArrangeBand(Band(0b11u, 150));
    EXPECT_TRUE(out.Scrolled);
    EXPECT_FALSE(out.BackEnabled);
    EXPECT_TRUE(out.ForwardEnabled);
    EXPECT_TRUE(out.Shown[0]);
    EXPECT_EQ(out.Position[0], 24) << "after the back button";
    EXPECT_FALSE(out.Shown[1]) << "150 - 48 leaves room for one";
}

TEST(BandArrangementTest, ScrollingPastTheLastFillsTheWindowBackwards)
{
    // Five bars of 100 in 48 + 250: two fit (1 + 2 * 99 = 199), a third does not.
    TBandArrangeInput in = Band(0b11111u, 298);
    in.FirstShown = 4; // the forward button went past the last but one
    const TBandArrangement out = ArrangeBand(in);
    // Starting at 4 would show one toolbar and leave room unused, so the start goes back to 3.
    // Going on to 2 would need 1 + 3 * 99 = 298, more than the 250 between the buttons.
    EXPECT_EQ(out.FirstShown, 3);
    EXPECT_TRUE(out.Shown[3]);
    EXPECT_TRUE(out.Shown[4]);
    EXPECT_FALSE(out.Shown[2]);
    EXPECT_TRUE(out.BackEnabled);
    EXPECT_FALSE(out.ForwardEnabled);
    EXPECT_EQ(out.LastShown, 4);
}

TEST(BandArrangementTest, RevealBringsAScrolledOutToolbarIntoView)
{
    TBandArrangeInput in = Band(0b11111u, 298);
    // Two toolbars fit at a time: a start of 0 ends with toolbar 1, a start of 1 with toolbar 2,
    // so 2 is the first start that reaches toolbar 3.
    in.Reveal = 3;
    const TBandArrangement out = ArrangeBand(in);
    EXPECT_TRUE(out.Shown[3]);
    EXPECT_EQ(out.FirstShown, 2) << "the smallest start that still shows it";
    in.FirstShown = 4;
    in.Reveal = 0;
    EXPECT_EQ(ArrangeBand(in).FirstShown, 0) << "backwards too";
}

TEST(BandArrangementTest, AnEmptySetShowsNothingAndMarksNoBar)
{
    // No bit is set, so there is no last toolbar either: LastShown is -1 and must be checked
    // before it is used as an index.
    const TBandArrangement out = ArrangeBand(Band(0, 500));
    EXPECT_FALSE(out.Scrolled);
    EXPECT_EQ(out.LastShown, -1);
    for (bool shown : out.Shown)
        EXPECT_FALSE(shown);
}

TEST(BandArrangementTest, AVerticalBandStacksWithoutTheHelpWidening)
{
    TBandArrangeInput in = Band(0b11u | (1u << 30), 1000);
    // The Help toolbar's bit is set and 1000 - 298 is left over, but in this direction it keeps
    // its size of 100.
    in.Vertical = true;
    const TBandArrangement out = ArrangeBand(in);
    EXPECT_EQ(out.Position[1], 99);
    EXPECT_EQ(out.HelpShift, 0);
    EXPECT_EQ(out.Size[30], 100);
    // Scrolled, the buttons take their size and a line at each end.
    in.Along = 250;
    // The three toolbars need 298 of 250, so they scroll. The first starts at 24 + 1 = 25, where a
    // horizontal band would put it at 24.
    const TBandArrangement scrolled = ArrangeBand(in);
    EXPECT_TRUE(scrolled.Scrolled);
    EXPECT_EQ(scrolled.Position[0], 25);
}

} // namespace

namespace {

TEST(CustomizeDropTest, TheDropPlaceIsBeforeOrAfterTheNearestControl)
{
    // Three controls in a row, list indexes 4, 5 and 7 (6 is in another row).
    const std::vector<TDropSlot> row = {{3, 33, 4}, {35, 65, 5}, {67, 97, 7}};
    struct Case
    {
        int32_t x;
        // A list index to insert before, and the position of the drop mark. The mark lies half the
        // gap of 2 from the control's edge: 3 - 1 = 2, 35 - 1 = 34, 97 + 1 = 98. kUnlimitedRows as
        // the index means the end of the list.
        TDropPlace place;
    };
    const Case cases[] = {
        {0, {4, 2}},                // left of the first: before it
        {10, {4, 2}},               // its left half
        {30, {5, 34}},              // its right half: before the next
        {34, {5, 34}},              // in the gap, nearer the second: its left edge
        {90, {kUnlimitedRows, 98}}, // the last's right half: appended
        {500, {kUnlimitedRows, 98}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindDropPlace(row, c.x, 2), c.place) << c.x;
    // An empty row has no edge to measure from, so the mark is at 0 and the index is the fallback,
    // the end of the list unless the fourth argument names another. The parentheses around
    // TDropPlace keep the macro from splitting at the comma in the braces.
    EXPECT_EQ(FindDropPlace({}, 10, 2), (TDropPlace{kUnlimitedRows, 0}));
    EXPECT_EQ(FindDropPlace({}, 10, 2, 9), (TDropPlace{9, 0})) << "before the pop-up's first";
}

TEST(CustomizeDropTest, MovesInsertsAndRemovalsEditTheCommandList)
{
    const std::vector<int32_t> list = {10, 11, 12, 13};
    // The target is a place in front of an item, counted before the move. In front of itself and
    // in front of its successor are therefore both where item 1 already stands.
    for (int32_t target : {1, 2}) {
        std::vector<int32_t> same = list;
        MoveToolbarCommand(same, 1, target);
        EXPECT_EQ(same, list) << "its own place or the one after it change nothing";
    }
    std::vector<int32_t> moved = list;
    // Target 3 means in front of 13. Taking 11 out first shifts 13 to index 2, so the item ends up
    // at 2, not at 3; a move to the left, as in the next one, needs no such correction.
    MoveToolbarCommand(moved, 1, 3);
    EXPECT_EQ(moved, (std::vector<int32_t>{10, 12, 11, 13})) << "two places right: one on";
    moved = list;
    MoveToolbarCommand(moved, 3, 0);
    EXPECT_EQ(moved, (std::vector<int32_t>{13, 10, 11, 12}));
    moved = list;
    MoveToolbarCommand(moved, 0, kUnlimitedRows);
    EXPECT_EQ(moved, (std::vector<int32_t>{11, 12, 13, 10}));

    std::vector<int32_t> edited = list;
    InsertToolbarCommand(edited, 99, 2);
    // kUnlimitedRows appends here too, so an index from FindDropPlace can be passed on unchanged.
    InsertToolbarCommand(edited, 98, kUnlimitedRows);
    EXPECT_EQ(edited, (std::vector<int32_t>{10, 11, 99, 12, 13, 98}));
    RemoveToolbarCommand(edited, 0);
    RemoveToolbarCommand(edited, 40); // out of range: nothing
    EXPECT_EQ(edited, (std::vector<int32_t>{11, 99, 12, 13, 98}));
}

// The narrowest toolbar holds its widest control: a cell 30, a split button 30 + 11, the
// font combo 103; plus 2 gaps and 2. A stored width below that grows when a control is
// dropped in; the default width (0) stays.
TEST(ToolbarMinWidthTest, TheWidestControlDecidesAndADropRaisesAStoredWidth)
{
    struct Case
    {
        const char *name;
        std::vector<int32_t> commands;
        // The toolbar's number, also its index in ToolbarWidths. Number 31 gets 100 whatever its
        // commands are.
        int type;
        int32_t expected;
    };
    const Case cases[] = {
        {"buttons", {kA, kB, kSep, kC}, 3, 30 + 4 + 2},
        {"a split button", {kA, kSplit}, 3, 41 + 4 + 2},
        {"the font combo", {kA, kComboFont, kSplit}, 3, 103 + 4 + 2},
        {"read up to the first 0", {kA, 0, kComboFont}, 3, 36},
        {"empty", {}, 3, 36},
        {"the document bar's toolbar", {kA}, 31, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The widest control counts, not the sum: with a split button it is 30 + 11 = 41, plus 4
        // and 2, so 47. An empty list still gets the 36 of one cell.
        EXPECT_EQ(ToolbarMinWidth(c.commands, c.type, Context()), c.expected);
    }
    TToolbarSettings settings;
    // 80 is less than the 109 needed for the font combo, so it is raised, while the later call
    // with 50 must not shrink it. Toolbar 4 is left at its initial 0, which means the default
    // width and is not taken as a width below the minimum.
    settings.ToolbarWidths[3] = 80;
    RaiseToMinimumWidth(settings, 3, 109);
    EXPECT_EQ(settings.ToolbarWidths[3], 109);
    RaiseToMinimumWidth(settings, 3, 50);
    EXPECT_EQ(settings.ToolbarWidths[3], 109) << "a wider one stays";
    RaiseToMinimumWidth(settings, 4, 109);
    EXPECT_EQ(settings.ToolbarWidths[4], 0) << "the default width stays the default";
}

} // namespace
