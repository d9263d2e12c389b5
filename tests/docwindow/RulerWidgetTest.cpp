// The rulers of a shown document window on a real laid-out document: what makes them
// draw again, and presses, drags and clicks reaching the document as operations.
#include "HitTestFixture.h"

#include "document/TSection.h"
#include "docwindow/rulers/TRuler.h"
#include "editing/FormatOperationHandlers.h"
#include "foundation/TTabManager.h"
#include "layout/PaintPalette.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QLabel>

namespace {

using platform::VK_DOWN;
using platform::VK_ESCAPE;
using platform::VK_RIGHT;

// Sends synthetic Qt mouse events and caret keys to a shown document window and checks what its
// rulers make of them: paint counts, drag state, paragraph and section attributes, and recorded
// commands. A test switches the rulers on in formHost, builds a laid-out document and calls
// RefreshRulers, then mostly takes the points to press from the ruler's own Layout(). Expected
// distances rest on 15 twips to a pixel, so 96 pixels are 1440 twips or one inch.
constexpr uint32_t kBothRulers = 0x0101;

class RulerWidgetTest : public MouseTest
{
protected:
    // Declaring this static hides the base class's, and GoogleTest runs only the one it finds
    // here, so the base's setup is called explicitly. The format handlers serve the tests that
    // expect a drag or click to end up in the document's attributes.
    static void SetUpTestSuite()
    {
        MouseTest::SetUpTestSuite();
        RegisterFormatOperationHandlers();
    }

    // The ruler bits go in before the document is made, or-ed so that other controls the host
    // shows stay on. With pagePerText each text gets its own page.
    void Show(std::initializer_list<std::u16string> texts, bool pagePerText = false)
    {
        formHost.controls |= kBothRulers;
        MakeTextDocument(texts, pagePerText);
        Form().RefreshRulers();
    }

    TRuler &Ruler() { return *Form().Ruler; }

    // button is the one that changed and buttons those held after the event, so a move passes
    // NoButton and a release an empty set. sendEvent delivers straight to the ruler before
    // returning: results can be checked on the next line, and points beyond the ruler's edge still
    // arrive.
    void Mouse(TRuler &ruler, QEvent::Type type, TPoint p, Qt::MouseButton button,
               Qt::MouseButtons buttons)
    {
        const QPointF at(p.x, p.y);
        QMouseEvent event(type, at, ruler.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&ruler, &event);
    }
    void Press(TPoint p)
    {
        Mouse(Ruler(), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    }
    void MoveTo(TPoint p) { Mouse(Ruler(), QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void Release(TPoint p) { Mouse(Ruler(), QEvent::MouseButtonRelease, p, Qt::LeftButton, {}); }
    void Click(TPoint p)
    {
        Press(p);
        Release(p);
    }

    TPoint Middle(const TRect &r) const { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

TEST_F(RulerWidgetTest, DrawsAgainOnlyWhenWhatItShowsChanges)
{
    Show({u"Alpha beta", u"Gamma", u"Delta"}, false);
    // Changed behind the layout's back, after Show has already paginated, hence the second
    // Paginate.
    doc->ParagraphAt(1)->Attrs().LeftIndent = 720;
    Paginate(*doc, 0, kAllPages);
    ASSERT_TRUE(Ruler().isVisible());
    ASSERT_TRUE(Form().VerRuler->isVisible());
    ASSERT_GT(Ruler().PaintCount(), 0);
    Form().CaretKeyDown(0, VK_RIGHT); // the caret's paragraph format is gathered
    Form().RefreshRulers();
    // The baseline is taken after one caret move and refresh, so the repaint that first gathers
    // the paragraph format is not counted below.
    const int drawn = Ruler().PaintCount();

    Form().CaretKeyDown(0, VK_RIGHT);
    Form().CaretKeyDown(0, VK_RIGHT);
    Form().RefreshRulers();
    EXPECT_EQ(Ruler().PaintCount(), drawn) << "the caret moved within one paragraph";

    // Moves from paragraph 0 with no left indent to paragraph 1 with 720, which has to cost
    // exactly one repaint.
    Form().CaretKeyDown(0, VK_DOWN);
    Form().RefreshRulers();
    EXPECT_EQ(Ruler().PaintCount(), drawn + 1) << "a paragraph with another left indent";
    EXPECT_EQ(int32_t(Ruler().State().ParAttrs.LeftIndent), 720);
}

TEST_F(RulerWidgetTest, AnotherPageDrawsBothRulersAgain)
{
    Show({u"One", u"Two"}, true);
    const int drawn = Ruler().PaintCount();
    const int drawnVertical = Form().VerRuler->PaintCount();
    // Each text has its own page, so one line down goes from page index 0 to 1.
    Form().CaretKeyDown(0, VK_DOWN);
    Form().RefreshRulers();
    EXPECT_EQ(Ruler().State().PageIndex, 1);
    EXPECT_EQ(Ruler().PaintCount(), drawn + 1);
    EXPECT_EQ(Form().VerRuler->PaintCount(), drawnVertical + 1);
}

TEST_F(RulerWidgetTest, DraftViewsShowNoMarginColour)
{
    Show({u"Alpha beta"});
    const uint32_t margin = GetPaintPalette().PaletteColor(csRulerMargin);
    const uint32_t background = GetPaintPalette().PaletteColor(csRulerBackground);
    // With equal colours the two pixel checks could not tell margin from background.
    ASSERT_NE(margin, background);
    // Repacks a Qt pixel with red in the lowest byte, the order palette colours use: red 0x12,
    // green 0x34, blue 0x56 becomes 0x563412.
    auto shownAt = [this](TPoint p) {
        const QRgb rgb = Ruler().Picture().pixel(p.x, p.y);
        return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
    };
    TRulerState state = Ruler().State();
    Ruler().PaintState(state);
    const TPoint inMargin{Ruler().Layout().LeftMarginRect.left + 2,
                          Ruler().Layout().BandRect.top + 1};
    // A margin scrolled off to the left would put the probe outside the picture.
    ASSERT_GE(inMargin.x, 0);
    EXPECT_EQ(shownAt(inMargin), margin);
    state.ViewMode = 1;
    state.DraftGap = 20;
    Ruler().PaintState(state);
    // Read from the layout again, since painting with a draft gap may have moved the margin
    // rectangle.
    const TPoint inGap{Ruler().Layout().LeftMarginRect.left + 2, Ruler().Layout().BandRect.top + 1};
    EXPECT_EQ(shownAt(inGap), background);
}

TEST_F(RulerWidgetTest, DraggingTheLeftIndentBoxIndentsTheParagraph)
{
    Show({u"Alpha beta"});
    const TPoint box = Middle(Ruler().Layout().Markers.Box);
    Press(box);
    ASSERT_TRUE(Ruler().Dragging());
    // 96 pixels at 15 twips each are 1440 twips, which the hint shows as 1".
    MoveTo({box.x + 96, box.y});
    EXPECT_TRUE(Form().Feedback().IsDrawn(FeedbackItem::RulerLines));
    ASSERT_NE(Ruler().ValueHint(), nullptr);
    EXPECT_EQ(Ruler().ValueHint()->text().toStdString(), "1\"");
    EXPECT_EQ(int32_t(doc->ParagraphAt(0)->Attrs().LeftIndent), 0) << "nothing before the release";
    Release({box.x + 96, box.y});
    EXPECT_FALSE(Ruler().Dragging());
    EXPECT_FALSE(Form().Feedback().IsDrawn(FeedbackItem::RulerLines));
    EXPECT_EQ(int32_t(doc->ParagraphAt(0)->Attrs().LeftIndent), 1440);
    EXPECT_EQ(int32_t(doc->ParagraphAt(0)->Attrs().FirstIndent), 0);
}

TEST_F(RulerWidgetTest, ADragPastTheRulersEndScrollsTheView)
{
    Show({u"Alpha beta"}); // the page is wider than the window
    const TPoint box = Middle(Ruler().Layout().Markers.Box);
    Press(box);
    MoveTo({Ruler().width() + 30, box.y});
    EXPECT_TRUE(Form().AutoScrollRunning());
    // Runs an auto-scroll step directly instead of waiting for the real timer.
    Form().WMTimer(3);
    EXPECT_GT(doc->ScrollPos().x, 0);
    EXPECT_TRUE(Ruler().Dragging()) << "the drag goes on at the kept point";
    Release({Ruler().width() + 30, box.y});
    EXPECT_FALSE(Form().AutoScrollRunning());
}

TEST_F(RulerWidgetTest, EscapeEndsADragWithoutChangingTheDocument)
{
    Show({u"Alpha beta"});
    const TPoint box = Middle(Ruler().Layout().Markers.Box);
    Press(box);
    MoveTo({box.x + 96, box.y});
    // The key goes to the window, not to the ruler that holds the drag.
    Form().WMKeyDown(VK_ESCAPE);
    EXPECT_FALSE(Ruler().Dragging());
    EXPECT_FALSE(Form().Feedback().IsDrawn(FeedbackItem::RulerLines));
    // The button still comes up after the cancel; this late release must not apply the 96-pixel
    // move.
    Release({box.x + 96, box.y});
    EXPECT_EQ(int32_t(doc->ParagraphAt(0)->Attrs().LeftIndent), 0);
    EXPECT_EQ(Ruler().Layout().Markers.Box, Ruler().Layout().Markers.Box);
    EXPECT_EQ(Middle(Ruler().Layout().Markers.Box).x, box.x) << "the markers are back";
}

TEST_F(RulerWidgetTest, AClickOnTheTextAreaAddsAStopOfTheSelectorKind)
{
    Show({u"Alpha beta"});
    Click(Middle(Ruler().Layout().TabSelector));
    EXPECT_EQ(RulerTabKind(), ttCentre);
    Click({Ruler().Layout().Origin + 96, Ruler().Layout().BandRect.top + 2});
    // The selector kind is shared and outlives the test, so it is put back before the ASSERT
    // below, which would leave the test early on failure.
    RulerTabKind() = ttLeft;
    const TTabTable &tabs = TabManager().Table(doc->ParagraphAt(0)->Attrs().TabTable);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(UnpackTabWord(tabs[0]).Position, 1440);
    EXPECT_EQ(UnpackTabWord(tabs[0]).Type, ttCentre);
}

TEST_F(RulerWidgetTest, ThePreviewFollowsTheMouseWhileNoButtonIsDown)
{
    Show({u"Alpha beta"});
    const TPoint over{Ruler().Layout().Origin + 96, Ruler().Layout().BandRect.top + 2};
    Mouse(Ruler(), QEvent::MouseMove, over, Qt::NoButton, {});
    EXPECT_EQ(Ruler().TabPreviewPos(), 1440);
    // No press came first, so this is no drag; the held button alone clears the preview.
    Mouse(Ruler(), QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Ruler().TabPreviewPos(), 0) << "not while the button is down";
    // Brings the preview back, so that the leave event has something to clear.
    Mouse(Ruler(), QEvent::MouseMove, over, Qt::NoButton, {});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Ruler(), &leave);
    EXPECT_EQ(Ruler().TabPreviewPos(), 0);
}

TEST_F(RulerWidgetTest, MarginAndColumnDragsChangeTheSection)
{
    formHost.controls |= kBothRulers;
    MakeTextDocument({u"Alpha beta"});
    doc->ParagraphAt(0)->Attrs().LeftIndent = 720; // the markers away from the margin edge
    // The caret does not move here, so the selection's format is filled in by hand for the ruler
    // to show the new indent.
    doc->SelectionParFormat = doc->ParagraphAt(0)->Attrs();
    doc->Sections().front()->Format.ColumnCount = 2;
    Paginate(*doc, 0, kAllPages);
    Form().RefreshRulers();
    ASSERT_EQ(Ruler().Layout().Gaps.size(), 1u);

    // One pixel left of the text, on the margin's side of the boundary.
    const int32_t edge = Ruler().Layout().TextRect.left - 1;
    const int32_t y = Ruler().Layout().BandRect.top + 5;
    Press({edge, y});
    ASSERT_EQ(Ruler().Drag().DragMode, rdMargin);
    MoveTo({edge + 48, y});
    Release({edge + 48, y});
    // 48 pixels are 720 twips, added to the 1440 the margin started with.
    EXPECT_EQ(doc->Sections().front()->PageSetup.LeftMargin, 1440 + 720);

    // The new margin shifts the columns, so the rulers are refreshed before the gap's place is
    // read.
    Form().RefreshRulers();
    // Copied rather than referenced, because the drag that follows can change the layout.
    const TRect gap = Ruler().Layout().Gaps[0].Rect;
    Press({gap.left, y});
    ASSERT_EQ(Ruler().Drag().DragMode, rdColumnEdge);
    MoveTo({gap.left - 24, y});
    Release({gap.left - 24, y});
    const TSectionFormat &format = doc->Sections().front()->Format;
    EXPECT_EQ(format.ColumnCount, 2);
    EXPECT_GT(format.ColumnGap, 720) << "the gap grew to the left";
    // The gap lands on a step of 90 twips, or 6 pixels.
    EXPECT_EQ(format.ColumnGap % 90, 0);
}

TEST_F(RulerWidgetTest, RightClicksOpenTheRulerMenusAndDoubleClicksRunDialogs)
{
    Show({u"Alpha beta"});
    Mouse(Ruler(), QEvent::MouseButtonPress, {300, 10}, Qt::RightButton, Qt::RightButton);
    TRuler &vertical = *Form().VerRuler;
    Mouse(vertical, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(commands.popupMenus.size(), 2u);
    // rfind with position 0 finds a match only at the start, so this checks the menu name and
    // ignores what follows it.
    EXPECT_EQ(commands.popupMenus[0].rfind("RULER ", 0), 0u);
    EXPECT_EQ(commands.popupMenus[1].rfind("VRULER ", 0), 0u);

    const TPoint marker = Middle(Ruler().Layout().Markers.Right);
    Mouse(Ruler(), QEvent::MouseButtonDblClick, marker, Qt::LeftButton, Qt::LeftButton);
    Mouse(vertical, QEvent::MouseButtonDblClick, {10, 2}, Qt::LeftButton, Qt::LeftButton);
    // In the order of the double clicks: the right indent marker, then the vertical ruler. The
    // right clicks before them run no command.
    EXPECT_EQ(commands.run, (std::vector<int32_t>{9000, 260}));
}

} // namespace
