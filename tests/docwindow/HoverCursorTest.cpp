// The pointer over what lies under the mouse: objects before text, the text's pointer by
// the mouse mode, links only with the keys the option asks for.
#include "docwindow/mouse/HoverCursor.h"
#include "document/shapes/TShapeProps.h"
#include "docwindow/THitTestInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The tests set the mouse mode as a plain number, so these must agree with the numbers
// ChooseHoverCursor knows.
constexpr int32_t kModeFormatBrush = 2;
constexpr int32_t kModeHighlight = 4;
constexpr int32_t kModePickFormat = 6;

// The starting point of the cases below: a hit with a valid text position and nothing else under
// the mouse. With default facts it gives crIBeam, so a different pointer comes from what a case
// changes.
THitTestInfo OnText()
{
    THitTestInfo info;
    info.CaretPos = {0, 3, 0, 0};
    info.CharPos = {0, 3, 0, 0};
    return info;
}

TEST(HoverCursorTest, ObjectsComeBeforeTheText)
{
    struct Case
    {
        const char *what;
        // Changes the hit, the facts or both, starting from the plain text hit.
        std::function<void(THitTestInfo &, HoverFacts &)> set;
        uint8_t cursor;
    };
    // The text position stays valid in these cases, so they show that an object wins over the text
    // beneath it. Handles on opposite corners share a pointer: 1 and 8 both give crSizeNwSe.
    const Case cases[] = {
        {"wrap point", [](THitTestInfo &i, HoverFacts &) { i.VertexIndex = 1; }, crMoveWrapPoint},
        {"Ctrl on a wrap point that may go",
         [](THitTestInfo &i, HoverFacts &f) {
             // Ctrl alone is not enough to delete; the point must also be marked as deletable. A
             // hit on the point without either flag gives the move pointer.
             i.VertexIndex = 1;
             f.ctrl = f.wrapPointDeletable = true;
         },
         crDeleteWrapPoint},
        {"wrap edge", [](THitTestInfo &i, HoverFacts &) { i.SegmentIndex = 2; }, crAddWrapPoint},
        {"anchor marker", [](THitTestInfo &i, HoverFacts &) { i.OnAnchorMarker = true; },
         crSelectPicture},
        {"top left handle", [](THitTestInfo &i, HoverFacts &) { i.ShapeHandle = 1; }, crSizeNwSe},
        {"top middle handle", [](THitTestInfo &i, HoverFacts &) { i.ShapeHandle = 2; }, crSizeNs},
        {"top right handle", [](THitTestInfo &i, HoverFacts &) { i.ShapeHandle = 3; }, crSizeNeSw},
        {"right middle handle", [](THitTestInfo &i, HoverFacts &) { i.ShapeHandle = 5; }, crSizeWe},
        {"bottom right handle", [](THitTestInfo &i, HoverFacts &) { i.ShapeHandle = 8; },
         crSizeNwSe},
        {"unselected shape", [](THitTestInfo &i, HoverFacts &) { i.ShapeUnder = 2; },
         crSelectPicture},
        {"selected shape",
         [](THitTestInfo &i, HoverFacts &f) {
             // Compared with the case before, the selection is the one difference: an unselected
             // shape offers to be selected, a selected one shows the arrow.
             i.ShapeUnder = 2;
             f.shapeSelected = true;
         },
         crArrow},
        {"table move handle", [](THitTestInfo &i, HoverFacts &) { i.OnTableMoveHandle = true; },
         crMoveTable},
        {"bottom border", [](THitTestInfo &i, HoverFacts &) { i.BorderKind = hbBottom; },
         crHorizontalSplit},
        {"right border", [](THitTestInfo &i, HoverFacts &) { i.BorderKind = hbRight; },
         crVerticalSplit},
        {"column selector with the Highlight",
         [](THitTestInfo &i, HoverFacts &f) {
             // The selector has pointer variants in consecutive numbers, and the Highlight uses
             // the one 2 above crSelectColumn. Renumbering the pointers would break this sum.
             i.OnColumnSelector = true;
             f.mouseMode = kModeHighlight;
         },
         crSelectColumn + 2},
        {"cell selector", [](THitTestInfo &i, HoverFacts &) { i.OnCellSelector = true; },
         crSelectCell},
    };
    for (const Case &c : cases) {
        // Hit and facts are made anew for each case, so no flag carries over to the next one.
        THitTestInfo info = OnText();
        HoverFacts facts;
        c.set(info, facts);
        EXPECT_EQ(ChooseHoverCursor(info, facts), c.cursor) << c.what;
    }
}

TEST(HoverCursorTest, TextPointersFollowTheModeLinksAndTheSelection)
{
    struct Case
    {
        const char *what;
        std::function<void(THitTestInfo &, HoverFacts &)> set;
        uint8_t cursor;
    };
    // The cases pair up conditions to fix their order. A link shows the hand unless the option
    // wants Ctrl and it is up, or text is selected. Italic text takes the pointer numbered one
    // above the upright one, both for crIBeam and for crHighlightText.
    const Case cases[] = {
        {"plain text", [](THitTestInfo &, HoverFacts &) {}, crIBeam},
        {"Format Brush", [](THitTestInfo &, HoverFacts &f) { f.mouseMode = kModeFormatBrush; },
         crFormatBrushText},
        {"pick a format", [](THitTestInfo &, HoverFacts &f) { f.mouseMode = kModePickFormat; },
         crFormatPick},
        {"left margin", [](THitTestInfo &i, HoverFacts &) { i.LeftOfText = true; }, crSelLine},
        {"list label in the margin",
         [](THitTestInfo &i, HoverFacts &) { i.LeftOfText = i.OnListLabel = true; },
         crSelectBullet},
        {"margin with the Highlight",
         [](THitTestInfo &i, HoverFacts &f) {
             // The margin has its own pointer for the Highlight. The mode is looked at there too,
             // not just over the text.
             i.LeftOfText = true;
             f.mouseMode = kModeHighlight;
         },
         crHighlightLine},
        {"link, plain clicks follow", [](THitTestInfo &, HoverFacts &f) { f.onLink = true; },
         crLinkHand},
        {"link, Ctrl+click follows, Ctrl up",
         [](THitTestInfo &, HoverFacts &f) { f.onLink = f.ctrlFollowsLinks = true; }, crIBeam},
        {"link, Ctrl+click follows, Ctrl down",
         [](THitTestInfo &, HoverFacts &f) { f.onLink = f.ctrlFollowsLinks = f.ctrl = true; },
         crLinkHand},
        {"link while text is selected",
         [](THitTestInfo &, HoverFacts &f) { f.onLink = f.hasSelection = true; }, crIBeam},
        {"note reference", [](THitTestInfo &, HoverFacts &f) { f.onNote = true; }, crFootnote},
        {"italic text", [](THitTestInfo &, HoverFacts &f) { f.italicText = true; }, crIBeam + 1},
        {"italic text, Highlight",
         [](THitTestInfo &, HoverFacts &f) {
             // Mode and slant combine: the mode picks crHighlightText, and italic adds 1 to it.
             f.italicText = true;
             f.mouseMode = kModeHighlight;
         },
         crHighlightText + 1},
        {"italic text, selected",
         [](THitTestInfo &i, HoverFacts &f) {
             // Being in the selection wins over the slant, so this gives the arrow and not crIBeam
             // + 1.
             f.italicText = true;
             i.InSelection = true;
         },
         crArrow},
        {"selected text", [](THitTestInfo &i, HoverFacts &) { i.InSelection = true; }, crArrow},
        {"handle of a selected inline picture",
         [](THitTestInfo &i, HoverFacts &) {
             // Inside a selection the arrow would be due, but a resize handle comes first. Handle
             // 7 resizes up and down.
             i.InSelection = true;
             i.ObjectResizeHandle = 7;
         },
         crSizeNs},
        {"unselected inline picture", [](THitTestInfo &i, HoverFacts &) { i.OnObject = true; },
         crSelectPicture},
        {"address with Ctrl",
         [](THitTestInfo &i, HoverFacts &f) {
             // An address needs Ctrl although ctrlFollowsLinks is not set; that option matters for
             // links.
             i.OnAddress = true;
             f.ctrl = true;
         },
         crLinkHand},
        {"address without Ctrl", [](THitTestInfo &i, HoverFacts &) { i.OnAddress = true; },
         crIBeam},
        {"outside the spotlight", [](THitTestInfo &i, HoverFacts &) { i.OutsideSpotlight = true; },
         crSpotlightCaret},
        {"page gap",
         [](THitTestInfo &i, HoverFacts &) {
             // Both this case and the next have no text position. The gap flag is what separates
             // crHideWhitespace from the plain arrow.
             i.CaretPos.Par = kNoHitPosition;
             i.InPageGap = true;
         },
         crHideWhitespace},
        {"nothing", [](THitTestInfo &i, HoverFacts &) { i.CaretPos.Par = kNoHitPosition; },
         crArrow},
        {"Easy Hand, button down",
         [](THitTestInfo &, HoverFacts &f) {
             // The button is part of the case: panning is shown for mode 1 with the left button
             // held.
             f.mouseMode = 1;
             f.leftButton = true;
         },
         crEasyHandPanning},
    };
    for (const Case &c : cases) {
        THitTestInfo info = OnText();
        HoverFacts facts;
        c.set(info, facts);
        EXPECT_EQ(ChooseHoverCursor(info, facts), c.cursor) << c.what;
    }
}

// Ctrl deletes a wrap point only while the polygon keeps at least three points; a
// polygon the shape makes itself loses none that counts.
TEST(HoverCursorTest, AWrapPointOfAThreePointPolygonIsOnlyMoved)
{
    const struct
    {
        size_t points;
        bool deletable;
    } cases[] = {{0, true}, {3, false}, {4, true}};
    // An empty polygon counts as deletable, three points are the minimum to keep, and four leave
    // one to spare.
    for (const auto &c : cases) {
        TShapeProps props;
        // Makes a zigzag: (0, 0), (100, 100), (200, 0), (300, 100). With a count of 0 the polygon
        // stays empty.
        for (size_t i = 0; i < c.points; ++i)
            props.WrapPolygon.push_back({int32_t(i) * 100, int32_t(i % 2) * 100});
        EXPECT_EQ(WrapPointDeletable(props), c.deletable) << c.points << " points";
        THitTestInfo info = OnText();
        // Index 0 is a real vertex, so a hit has to be told from no hit by something other than
        // zero.
        info.VertexIndex = 0;
        HoverFacts facts;
        facts.ctrl = true;
        // ChooseHoverCursor does not see the polygon. The caller works out this fact first and
        // hands it over, so the test links the two functions the same way.
        facts.wrapPointDeletable = WrapPointDeletable(props);
        EXPECT_EQ(ChooseHoverCursor(info, facts),
                  c.deletable ? crDeleteWrapPoint : crMoveWrapPoint);
    }
}

} // namespace
