/*
 * Checks a document window from outside: the arrangement of its controls, coordinates, painting,
 * scrolling, the caret, drag feedback, closing and activation. The tests set up recording fakes,
 * act on the window and then compare what the fakes noted with the window's state and pixels.
 * Painting takes two calls, since Invalidate collects a region and UpdateNow paints it. The caret
 * also takes two: gaining the focus or rebuilding it leaves it pending, and ShowCaret draws it.
 * Caret and feedback are drawn into the same surface as the page, so they have to be lifted before
 * the pixels under them change.
 */
#include "DocFormTestSupport.h"

#include "document/TOperationCode.h"
#include "document/undo/TOperation.h"
#include "docwindow/rulers/TRuler.h"
#include "forms/TScrollBarEx.h"
#include "platform/WindowCaret.h"
#include "platform/WindowMessage.h"
#include "tests/support/ManualClock.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

namespace {

using platform::Region;

TEST_F(DocFormTest, TextAreaLeavesRoomForTheVisibleControls)
{
    // Scroll bars on, no rulers; the content is narrower than the window.
    const int32_t bar = Form().VScrollBar->width();
    EXPECT_TRUE(Form().VScrollBar->isVisible());
    EXPECT_FALSE(Form().HScrollBar->isVisible());
    EXPECT_EQ(Form().TextArea, (TRect{0, 0, 400 - bar, 300}));
    EXPECT_EQ(Form().ClientWidth(), 400 - bar);

    formHost.controls = 0x01030101; // both rulers as well
    // Wider than the 400-pixel window, so the horizontal bar has to appear at the next
    // ArrangeControls.
    painting.contentWidth = 2000;
    Form().ArrangeControls();
    EXPECT_TRUE(Form().Ruler->isVisible());
    EXPECT_TRUE(Form().VerRuler->isVisible());
    EXPECT_TRUE(Form().HScrollBar->isVisible());
    // Each ruler takes 24 pixels, one at the left and one at the top, and the horizontal bar now
    // takes its height from the bottom.
    EXPECT_EQ(Form().TextArea, (TRect{24, 24, 400 - bar, 300 - Form().HScrollBar->height()}));
    // The vertical bar's end box fills the corner the horizontal bar leaves.
    const TScrollBarEx &vertical = *Form().VScrollBar;
    ASSERT_TRUE(vertical.IsVisible(kBarEndBox));
    const TRect &box = vertical.PartRects[kBarEndBox];
    // QRect's topRight is the last pixel inside the rectangle, so one more to the right is where
    // the box must begin. The box is in the bar's own coordinates and is mapped to the window
    // first.
    EXPECT_EQ(vertical.mapTo(&Form(), QPoint(box.left, box.top)),
              Form().HScrollBar->geometry().topRight() + QPoint(1, 0));
    EXPECT_EQ(box.bottom, vertical.height());
}

TEST_F(DocFormTest, CoordinatesFollowTheTextAreaAndScrollOrigin)
{
    formHost.controls = 0x01030101;
    Form().ArrangeControls();
    // Read from the document, so the test holds for whatever scroll origin it starts with.
    const TPoint scroll = doc.ScrollPos();
    const TPoint client{100, 80};
    const TPoint inDoc = Form().ClientToDoc(client);
    // The text area starts at 24, 24 beside the rulers, so client x 100 lies 76 pixels into the
    // text, and the scroll position is added to that.
    EXPECT_EQ(inDoc, (TPoint{100 + scroll.x - 24, 80 + scroll.y - 24}));
    EXPECT_EQ(Form().DocToClient(inDoc), client);
    // Right and bottom edges are exclusive: the first rectangle shares the single pixel 24, 24
    // with the text area, while the second ends just where the area begins.
    EXPECT_TRUE(Form().IntersectsTextArea({0, 0, 25, 25}));
    EXPECT_FALSE(Form().IntersectsTextArea({0, 0, 24, 300}));
}

TEST_F(DocFormTest, PaintingHandsTheUpdateRegionToTheDocument)
{
    // A QImage copy shares its data until one side is written to, so this one keeps the old pixels
    // when the window paints.
    const QImage before = Form().Surface();
    painting.color = RecordingPainting::kTint;
    Region update({10, 10, 50, 30});
    update.Unite(Region({200, 100, 220, 140}));
    Form().Invalidate(update);
    Form().UpdateNow();

    // Two separate rectangles arrive as one region in one call.
    ASSERT_EQ(painting.regions.size(), 1u);
    EXPECT_EQ(painting.regions[0], update);
    EXPECT_EQ(painting.textAreas[0], Form().TextArea);
    // Inside the region the new paint shows; outside nothing changed.
    EXPECT_EQ(Pixel(10, 10), 0xD0E0F0u);
    // The last pixel inside the second rectangle; 50, 10 below is the first one to the right of
    // the first rectangle.
    EXPECT_EQ(Pixel(219, 139), 0xD0E0F0u);
    EXPECT_EQ(Pixel(50, 10), before.pixel(50, 10) & 0xFFFFFF);
    // Nothing is pending any more: the widget's own paint only copies the image.
    const QImage shown = Form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(painting.regions.size(), 1u);
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0xD0E0F0u);
}

TEST_F(DocFormTest, WidthChangeInWrappedDraftLaysTheTextOutAroundTheCaret)
{
    FakeDocumentLayout layout;
    const struct
    {
        uint8_t viewMode;
        bool relaidOut;
    } cases[] = {{vmDraftWrapped, true}, {vmPrintLayout, false}};
    // Grows by 50 for each case, so that every resize is a real change of width.
    int32_t width = 400;
    for (const auto &c : cases) {
        doc.SetViewMode(c.viewMode);
        layout.calls.clear();
        Form().resize(width += 50, 300);
        // Lets whatever the resize has queued run before the recorded calls are read.
        QApplication::processEvents();
        // The pages go with the text width they were made for.
        const std::vector<std::string> relayout = {"ClearAllLineLayouts", "ResetLayout",
                                                   "LocatePosition", "ApplyCaretState"};
        // The order counts as well as the names: the line layouts are cleared before the reset,
        // and the caret is located and applied after it.
        EXPECT_EQ(layout.calls == relayout, c.relaidOut) << int(c.viewMode);
        EXPECT_EQ(Form().TextArea.right, width - Form().VScrollBar->width());
    }
}

TEST_F(DocFormTest, DuringAPrintRunTheWindowShowsTheSnapshot)
{
    QImage snapshot(Form().size(), QImage::Format_RGB32);
    snapshot.fill(QColor(0x12, 0x34, 0x56));
    // The host holds a pointer, so the image has to live until the paint is done.
    formHost.snapshot = &snapshot;
    Form().Invalidate(Region({0, 0, 40, 40}));
    Form().UpdateNow();
    EXPECT_TRUE(painting.regions.empty());
    // The snapshot is as large as the window, yet only the invalidated 40 by 40 pixels take its
    // colour. The last pixel inside has it, and the first one outside is still white.
    EXPECT_EQ(Pixel(39, 39), 0x123456u);
    EXPECT_EQ(Pixel(40, 40), 0xFFFFFFu);
}

TEST_F(DocFormTest, DragStatusSaysWhereTheDropWouldGo)
{
    const WideString move = u"Move to where?   Hold the Ctrl key down to copy.";
    // A text drag chooses its wording by dfsDragCopies, but an OLE drag goes by the facts about
    // the drop target: the last row has the flag set and still reads as a move. Only text drags
    // raise the start event.
    struct Case
    {
        const char *name;
        uint32_t flags;
        DropTargetFacts target;
        const char16_t *status;
        bool startEvent;
    } cases[] = {
        {"text drag", dfsDragDrop, {}, move.c_str(), true},
        {"text drag with Ctrl", dfsDragDrop | dfsDragCopies, {}, u"Copy to where?", true},
        {"OLE drag from outside", dfsOleDragOver, {true, true}, u"Insert to where?", false},
        {"OLE drag copying", dfsOleDragOver, {false, true}, u"Copy to where?", false},
        {"OLE drag moving", dfsOleDragOver | dfsDragCopies, {false, false}, move.c_str(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        formHost.events.clear();
        Form().StateFlags = c.flags;
        Form().DropTarget = c.target;
        Form().ShowDragStatus();
        Form().ShowDragStatus(); // the event fires on the first call only
        EXPECT_EQ(formHost.status, c.status);
        EXPECT_EQ(formHost.events,
                  c.startEvent ? std::vector<int32_t>{10000} : std::vector<int32_t>{});
    }
}

TEST_F(DocFormTest, ScrollingMovesThePixelsAndPaintsWhatWasUncovered)
{
    painting.color = RecordingPainting::kTint;
    Form().Invalidate(Region({0, 100, 50, 110}));
    Form().UpdateNow(); // a tinted band at y 100..109
    painting.regions.clear();
    // White from here on, so a tinted pixel found later can only have been moved there, not
    // painted again.
    painting.color = kWhite;

    Form().ScrollContents(0, 30); // the view moves down: the pixels move up
    Form().UpdateNow();
    const TRect area = Form().TextArea;
    ASSERT_EQ(painting.regions.size(), 1u);
    // Only the 30 rows uncovered at the bottom are painted.
    EXPECT_EQ(painting.regions[0], Region({area.left, area.bottom - 30, area.right, area.bottom}));
    // The band moved from rows 100 to 109 up to rows 70 to 79, so row 75 is tinted and row 105 no
    // longer is.
    EXPECT_EQ(Pixel(5, 75), 0xD0E0F0u);
    EXPECT_EQ(Pixel(5, 105), 0xFFFFFFu);
}

TEST_F(DocFormTest, CaretIsShownByTheWindowAndLeavesNoPixels)
{
    SendFocus(Form(), QEvent::FocusIn);
    // Gaining the focus makes the caret's shape once but draws nothing yet.
    EXPECT_EQ(painting.shapes, 1);
    EXPECT_TRUE(Form().StateFlags & dfsCaretPending); // shown at the idle step
    EXPECT_FALSE(Form().Caret().IsDrawn());
    const QImage clean = Form().Surface();

    Form().ShowCaret();
    // The painting gives the caret's place in document coordinates; the pixel checks need it in
    // the window's.
    const TPoint at = Form().DocToClient(painting.caretPoint);
    EXPECT_TRUE(Form().StateFlags & dfsCaretShown);
    EXPECT_FALSE(Form().StateFlags & dfsCaretPending);
    EXPECT_EQ(Form().Caret().Rect(), (TRect{at.x, at.y, at.x + 2, at.y + 18}));
    // The caret is drawn by inverting the pixels under it. It is 2 pixels wide, so the column at x
    // + 2 is the first that must be untouched.
    EXPECT_EQ(Pixel(at.x, at.y), (~clean.pixel(at.x, at.y)) & 0xFFFFFF);
    EXPECT_EQ(Pixel(at.x + 2, at.y), clean.pixel(at.x + 2, at.y) & 0xFFFFFF);

    // A paint under the caret lifts it and puts it back over the new pixels.
    painting.color = RecordingPainting::kTint;
    Form().Invalidate(Region({0, 0, 100, 100}));
    Form().UpdateNow();
    EXPECT_TRUE(Form().Caret().IsDrawn());
    EXPECT_EQ(Pixel(at.x, at.y), 0x2F1F0Fu); // the inverse of the new 0xD0E0F0
    EXPECT_EQ(Pixel(at.x - 1, at.y), 0xD0E0F0u);

    Form().HideCaret();
    // Hiding must uncover the new tint, not the pixels that were there when the caret was first
    // drawn.
    EXPECT_EQ(Pixel(at.x, at.y), 0xD0E0F0u);
    SendFocus(Form(), QEvent::FocusOut);
    EXPECT_FALSE(Form().Caret().Exists());
}

TEST_F(DocFormTest, CaretBlinksByItsTimer)
{
    // The flash time is a whole cycle, on and off, so 40 ms gives a blink of 20 ms.
    QGuiApplication::styleHints()->setCursorFlashTime(40);
    const int32_t half = platform::WindowCaret::BlinkTime();
    ASSERT_EQ(half, 20);
    // Whatever phase the blink is in, hiding restores every pixel.
    for (int32_t halves : {3, 4}) {
        ManualClock clock;
        SendFocus(Form(), QEvent::FocusIn);
        Form().ShowCaret();
        ASSERT_TRUE(Form().Caret().IsDrawn());
        // The caret starts drawn, so three half cycles leave it off and four leave it on.
        // HideCaret is thus tried in both phases; inverting once more while the caret is off would
        // leave a black mark.
        for (int32_t i = 0; i < halves; ++i) {
            clock.Advance(half - 1);
            EXPECT_EQ(Form().Caret().IsDrawn(), i % 2 == 0) << "not before half a cycle";
            clock.Advance(1);
            EXPECT_EQ(Form().Caret().IsDrawn(), i % 2 != 0) << "turned over after " << i + 1;
        }
        Form().HideCaret();
        EXPECT_EQ(clock.RunningTimers(), 0) << "a hidden caret does not blink";
        const TRect caret = Form().Caret().Rect();
        for (int32_t y = caret.top; y < caret.bottom; ++y)
            for (int32_t x = caret.left; x < caret.right; ++x)
                ASSERT_EQ(Pixel(x, y), 0xFFFFFFu) << x << "," << y << " after " << halves;
        SendFocus(Form(), QEvent::FocusOut);
    }
    // The style hints belong to the whole application, so the short blink must not stay for later
    // tests.
    QGuiApplication::styleHints()->setCursorFlashTime(1000);
}

TEST_F(DocFormTest, CaretOnlyWhereItIsAllowed)
{
    struct Case
    {
        const char *name;
        uint32_t stateFlags;
        bool customizing;
        bool spotlight;
        uint32_t spotlightOptions;
        bool shown;
    } cases[] = {
        {"plain", 0, false, false, 0, true},
        {"a text drag", dfsDragDrop, false, false, 0, false},
        {"a shape move", 0x01000000, false, false, 0, false},
        {"drag selection alone", dfsDragSelect, false, false, 0, true},
        {"customising toolbars", 0, true, false, 0, false},
        {"spotlight hiding the caret", 0, false, true, 0x100, false},
        {"spotlight keeping it", 0, false, true, 0x40, true},
    };
    // The window has the focus in all the cases, so only the state set by each row decides.
    SendFocus(Form(), QEvent::FocusIn);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a hidden caret, so one shown by the previous row cannot count for
        // this one.
        Form().HideCaret();
        Form().StateFlags = c.stateFlags;
        formHost.customizing = c.customizing;
        formHost.spotlight = c.spotlightOptions;
        doc.SetSpotlight(c.spotlight);
        Form().RecreateCaret();
        // RecreateCaret leaves the pending flag set only where a caret is allowed, so the idle
        // step is imitated just for those cases.
        if (Form().StateFlags & dfsCaretPending)
            Form().ShowCaret(); // the idle step
        EXPECT_EQ(Form().Caret().IsVisible(), c.shown);
    }
    Form().StateFlags = 0;
    SendFocus(Form(), QEvent::FocusOut);
    EXPECT_FALSE(Form().CaretAllowed());
    // A window with a set view size gets no caret even when it has the focus.
    Form().SetViewSize(100, 100); // an off-screen preview
    SendFocus(Form(), QEvent::FocusIn);
    EXPECT_FALSE(Form().CaretAllowed());
}

TEST_F(DocFormTest, FeedbackIsRemovedWithoutLeftovers)
{
    SendFocus(Form(), QEvent::FocusIn);
    // Taken while the caret is still only pending, so the image holds neither caret nor feedback.
    const QImage clean = Form().Surface();
    QImage dropCaret(2, 16, QImage::Format_RGB32);
    dropCaret.fill(Qt::white);

    Form().ToggleDropCaret(dropCaret, {60, 60});
    Form().Feedback().ToggleFrames(FeedbackItem::ResizeFrame, {{20, 20, 120, 90}});
    Form().Feedback().ToggleFrames(FeedbackItem::ShapeMove, {{30, 30, 80, 70}, {50, 50, 150, 99}});
    Form().DrawAutoScrollOrigin({200, 150});
    EXPECT_NE(Form().Surface(), clean);
    EXPECT_TRUE(Form().StateFlags & dfsDropCaret);

    // Drawing an item again erases it.
    Form().Feedback().ToggleFrames(FeedbackItem::ResizeFrame, {});
    EXPECT_FALSE(Form().Feedback().IsDrawn(FeedbackItem::ResizeFrame));

    SendFocus(Form(), QEvent::FocusOut); // losing the focus mid-drag
    // The three items left are removed by the loss of focus. They overlap, and the resize frame
    // was taken out from among them, yet every pixel must be as before.
    EXPECT_EQ(Form().Surface(), clean);
    EXPECT_FALSE(Form().StateFlags & (dfsDropCaret | dfsAutoScrollMark));
}

TEST_F(DocFormTest, PaintRemovesFeedbackFirst)
{
    // The right and bottom edges are exclusive, so the frame's last column is 299 and its last row
    // 199.
    Form().Feedback().ToggleFrames(FeedbackItem::TableDrag, {{10, 10, 300, 200}});
    EXPECT_EQ(Pixel(11, 199), 0u); // dots of the frame's bottom and right edges
    EXPECT_EQ(Pixel(299, 11), 0u);
    painting.color = RecordingPainting::kTint;
    // Covers only a corner of the frame, but the frame has to go as a whole: a part left behind
    // could not be erased by drawing it again.
    Form().Invalidate(Region({0, 0, 100, 100}));
    Form().UpdateNow();
    EXPECT_FALSE(Form().Feedback().IsDrawn(FeedbackItem::TableDrag));
    // The frame's edges outside the paint are back to the page; inside, the paint shows.
    EXPECT_EQ(Pixel(11, 199), 0xFFFFFFu);
    EXPECT_EQ(Pixel(299, 11), 0xFFFFFFu);
    EXPECT_EQ(Pixel(10, 50), 0xD0E0F0u);
}

TEST_F(DocFormTest, CancelModeEndsMouseModesAndRebuildsTheCaret)
{
    SendFocus(Form(), QEvent::FocusIn);
    Form().StateFlags |= dfsDragDrop | 0x02000000 | 0x80;
    Form().Feedback().ToggleFrames(FeedbackItem::ShapeResize, {{5, 5, 50, 50}});
    // Gaining the focus has already made a shape, so the count is compared with this and not with
    // zero.
    const int shapesBefore = painting.shapes;
    platform::SendWindowMessage(&Form(), platform::WM_CANCELMODE);
    EXPECT_EQ(Form().StateFlags & (dfsDragDrop | 0x02000000 | 0x80), 0u);
    EXPECT_FALSE(Form().Feedback().IsDrawn(FeedbackItem::ShapeResize));
    EXPECT_EQ(painting.shapes, shapesBefore + 1);
    EXPECT_TRUE(Form().StateFlags & dfsCaretPending);
}

TEST_F(DocFormTest, CloseQueryAsksOnlyAboutChangesThatMatter)
{
    // A refusal while customising comes before any question, even for an unmodified document. In
    // the unmodified and drive-removed rows the answer is Cancel, so a question asked by mistake
    // would also show as a refused close.
    struct Case
    {
        const char *name;
        bool modified;
        bool customizing;
        bool driveRemoved;
        TSaveAnswer answer;
        bool saveSucceeds;
        bool canClose;
        int questions;
        int saves;
    } cases[] = {
        {"unmodified", false, false, false, TSaveAnswer::Cancel, true, true, 0, 0},
        {"customising refuses", false, true, false, TSaveAnswer::Yes, true, false, 0, 0},
        {"drive removed", true, false, true, TSaveAnswer::Cancel, true, true, 0, 0},
        {"yes saves", true, false, false, TSaveAnswer::Yes, true, true, 1, 1},
        {"failed save keeps it", true, false, false, TSaveAnswer::Yes, false, false, 1, 1},
        {"no discards", true, false, false, TSaveAnswer::No, true, true, 1, 0},
        {"cancel keeps it", true, false, false, TSaveAnswer::Cancel, true, false, 1, 0},
    };
    doc.SetPath(u"/docs/letter.rtf");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by all rows, so its records are emptied to count each close alone.
        formHost.questions.clear();
        formHost.saves = 0;
        doc.SetModified(c.modified);
        formHost.customizing = c.customizing;
        formHost.driveRemoved = c.driveRemoved;
        formHost.answer = c.answer;
        formHost.saveSucceeds = c.saveSucceeds;
        // Starts as true; FormCloseQuery has to set it to false to refuse.
        bool canClose = true;
        Form().FormCloseQuery(canClose);
        EXPECT_EQ(canClose, c.canClose);
        EXPECT_EQ(static_cast<int>(formHost.questions.size()), c.questions);
        EXPECT_EQ(formHost.saves, c.saves);
    }
}

TEST_F(DocFormTest, QuestionNamesTheDocumentAndTheCloseLeavesTheWindowToTheDocument)
{
    doc.SetPath(u"/docs/letter.rtf");
    doc.SetModified(true);
    // The answer No lets the close go on without a save.
    formHost.answer = TSaveAnswer::No;
    Form().close();
    ASSERT_EQ(formHost.questions.size(), 1u);
    EXPECT_EQ(formHost.questions[0],
              u"Document \"/docs/letter.rtf\" has been modified. Save changes?");
    EXPECT_EQ(formHost.activations, 1);
    // The host is told of the close exactly once.
    EXPECT_EQ(formHost.closed, 1);
    EXPECT_TRUE(Form().isVisible()); // freed by the document, not hidden by the close
}

TEST_F(DocFormTest, SmallHistoryStepsCloseWithoutAsking)
{
    struct Case
    {
        const char *name;
        std::vector<TOperationName> done;
        int32_t savedMarker;
        bool silent;
    } cases[] = {
        {"only a header and footer edit", {onHeaderAndFooter}, -1, true},
        {"fast navigation since saving", {onTextInput, onFastNavigation}, 0, true},
        {"lock selection since saving", {onTextInput, onLockSelection}, 0, true},
        {"fast navigation and more", {onFastNavigation, onTextInput}, -1, false},
        {"two steps since saving", {onTextInput, onFastNavigation}, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for every row, as the steps of one history would add up. It is marked
        // modified, so a silent close can come only from what the history holds.
        TDoc edited(false);
        edited.SetModified(true);
        for (TOperationName name : c.done)
            edited.History().Append(std::make_unique<TOperation>(&edited, name));
        // The marker is the index of the last saved step, with -1 for none. With 0 only the second
        // step is unsaved, so text input followed by fast navigation closes silently; with -1 the
        // text input counts too and the question is needed.
        edited.History().SavedMarker = c.savedMarker;
        EXPECT_EQ(MayCloseWithoutAsking(edited), c.silent);
    }
}

TEST_F(DocFormTest, ActivationMakesTheDocumentActiveAndRemembersItsViewMode)
{
    documentHost.options.RememberViewMode = true;
    Form().WMMDIActivate(true);
    EXPECT_EQ(formHost.active, &doc);
    // Activation stores a default view mode under one of the two keys only; the other must stay
    // without an entry.
    EXPECT_EQ(documentHost.defaultViewModes.count(false), 1u);
    EXPECT_EQ(documentHost.defaultViewModes.count(true), 0u);
    Form().WMMDIActivate(false);
    EXPECT_EQ(formHost.active, nullptr);
}

} // namespace
