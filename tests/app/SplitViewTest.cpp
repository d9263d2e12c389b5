// Split view on documents of a running session: the panes' view states through splits,
// swaps, switches and edits; the picture of the pane that is not live; and the panes'
// own mouse handling.
#include "editing/SplitView.h"
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/view/SplitViewPanes.h"
#include "docwindow/TDocForm.h"
#include "docwindow/splitview/TSVInactivePane.h"
#include "docwindow/splitview/TSVResizer.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/BoxQueries.h"
#include "layout/Pagination.h"
#include "layout/Spotlight.h"
#include "layout/TPage.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

class SplitViewTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }
    TDoc &Open(const std::string &body)
    {
        TDoc &doc = OpenRtf(dialogs_, "split" + std::to_string(++opened_) + ".rtf", body);
        Form(doc).resize(800, 600);
        QCoreApplication::processEvents();
        return doc;
    }
    static TDocForm &Form(TDoc &doc) { return *static_cast<TDocForm *>(doc.Window()); }
    static void Click(QWidget &widget, Qt::MouseButton button)
    {
        const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), button, button, {});
        QApplication::sendEvent(&widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), button, {}, {});
        QApplication::sendEvent(&widget, &release);
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

} // namespace

TEST_F(SplitViewTest, SwappingTwiceRestoresRatioAndLivePane)
{
    TDoc &doc = Open("One\\par Two");
    ToggleSplitView(doc);
    ASSERT_TRUE(doc.SplitView.On);
    doc.SplitView.Position = 3150;
    SwapSplitPanes(doc);
    EXPECT_EQ(doc.SplitView.Position, 6850);
    EXPECT_EQ(SplitViewPanesOf(doc).LivePane, 1);
    SwapSplitPanes(doc);
    EXPECT_EQ(doc.SplitView.Position, 3150);
    EXPECT_EQ(SplitViewPanesOf(doc).LivePane, 0);
}

TEST_F(SplitViewTest, SwitchingTakesTheOtherPanesViewAndKeepingTheCaretKeepsIt)
{
    TDoc &doc = Open("Alpha beta\\par Gamma delta\\par Epsilon");
    doc.Caret = {0, 2};
    doc.Selection().SetRange(0, 2, 0, 2);
    ToggleSplitView(doc);
    EXPECT_EQ(SplitViewPanesOf(doc).Inactive.Caret.Offset, 2)
        << "the new pane starts from the live one";

    // A jump moved the caret to a target; the other pane shows it.
    doc.Caret = {2, 3};
    doc.Selection().SetRange(2, 3, 2, 3);
    SwitchSplitPane(doc, true);
    EXPECT_EQ(SplitViewPanesOf(doc).LivePane, 1);
    EXPECT_EQ(doc.Caret.Par, 2);
    EXPECT_EQ(doc.Caret.Offset, 3);

    // Without keeping the caret, the pane left gets its own back.
    SwitchSplitPane(doc, false);
    EXPECT_EQ(SplitViewPanesOf(doc).LivePane, 0);
    EXPECT_EQ(doc.Caret.Par, 2);
    SwitchSplitPane(doc, false);
    EXPECT_EQ(doc.Caret.Par, 2) << "the pane that followed the link kept the target";
}

TEST_F(SplitViewTest, TypingAboveTheInactiveCaretKeepsItOnItsText)
{
    TDoc &doc = Open("Alpha beta\\par Gamma delta");
    doc.Caret = {0, 6};
    doc.Selection().SetRange(0, 6, 0, 6);
    ToggleSplitView(doc);
    doc.Caret = {0, 0};
    doc.Selection().SetRange(0, 0, 0, 0);
    Form(doc).TypeChar(u'X');
    Form(doc).TypeChar(u'Y');
    SwitchSplitPane(doc, false);
    EXPECT_EQ(doc.Caret.Par, 0);
    EXPECT_EQ(doc.Caret.Offset, 8) << "still before \"beta\"";
}

TEST_F(SplitViewTest, TheInactivePaneIsADimmedPictureThatAClickMakesLive)
{
    int32_t &flags = GetOptionsHolder().View.Flags;
    const int32_t saved = flags;
    flags |= kViewFlagDimInactivePane;
    TDoc &doc = Open("Short");
    doc.SetViewMode(vmDraft);
    ToggleSplitView(doc);
    TDocForm &form = Form(doc);
    ASSERT_NE(form.InactivePane, nullptr);
    EXPECT_TRUE(form.SnapshotOutdated());
    form.PaintInactivePane();
    ASSERT_FALSE(form.SnapshotOutdated());
    const QRect pane = form.InactivePane->geometry();
    // Below the text of the draft view: white paper, dimmed.
    EXPECT_EQ(QColor(form.Snapshot().pixel(pane.left() + 100, pane.bottom() - 30)),
              QColor(212, 212, 212));

    // A right click only makes the pane live: no menu comes up.
    Click(*form.InactivePane, Qt::RightButton);
    EXPECT_EQ(SplitViewPanesOf(doc).LivePane, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    flags = saved;
}

TEST_F(SplitViewTest, TheBarStopsAtAFifthAndADoubleClickClosesTheSplit)
{
    TDoc &doc = Open("Short");
    ToggleSplitView(doc);
    TSVResizer &bar = *Form(doc).Resizer;
    bar.StartDrag(1);
    EXPECT_TRUE(bar.FeedbackShown());
    bar.DragTo(-5000);
    EXPECT_EQ(bar.Hint()->text(), "20%");
    bar.EndDrag();
    EXPECT_FALSE(bar.FeedbackShown());
    EXPECT_EQ(doc.SplitView.Position, 2000);
    bar.StartDrag(1);
    bar.DragTo(5000);
    bar.EndDrag();
    EXPECT_EQ(doc.SplitView.Position, 8000);

    // A lost capture ends a drag without a change.
    bar.StartDrag(1);
    bar.DragTo(-200);
    bar.CancelDrag();
    EXPECT_EQ(doc.SplitView.Position, 8000);

    const QPointF at(1, 1);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, bar.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&bar, &twice);
    EXPECT_FALSE(doc.SplitView.On);
}

// The snapshot of the pane that is not live shows its page without the spotlight that
// greys the live one around its caret line.
TEST_F(SplitViewTest, TheInactivePanesPictureHasNoSpotlight)
{
    TViewOptions &view = GetOptionsHolder().View;
    const TViewOptions saved = view;
    view.Flags &= ~kViewFlagDimInactivePane;
    view.Spotlight = int32_t(kSpotlightLevel4);
    TDoc &doc = Open("Short");
    doc.SetViewMode(vmDraft);
    ToggleSplitView(doc);
    doc.SetSpotlight(true);
    TDocForm &form = Form(doc);
    form.PaintInactivePane();
    const QRect pane = form.InactivePane->geometry();
    EXPECT_EQ(QColor(form.Snapshot().pixel(pane.left() + 100, pane.bottom() - 30)),
              QColor(Qt::white));
    EXPECT_TRUE(doc.Spotlight()) << "the live pane keeps it";
    view = saved;
}

// Draft wrapped to the window breaks lines at the pane's width: side by side a long
// paragraph takes more lines, and closing the split breaks them at the window's again.
TEST_F(SplitViewTest, ClosingASideBySideSplitInDraftWrappedRebreaksTheLines)
{
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word" + std::to_string(i) + " ";
    TDoc &doc = Open(words);
    doc.SetViewMode(vmDraftWrapped);
    QCoreApplication::processEvents();
    auto lines = [&doc] {
        Form(doc).repaint(); // the panes are laid out as they are painted
        QCoreApplication::processEvents();
        return CountLines(PageAt(doc, 0), kAllStories);
    };
    const int32_t whole = lines();
    ASSERT_GT(whole, 1);
    const bool savedSide = NewSplitSideBySide();
    NewSplitSideBySide() = true;
    ToggleSplitView(doc);
    ASSERT_TRUE(doc.SplitView.SideBySide);
    EXPECT_GT(lines(), whole);
    ToggleSplitView(doc);
    ASSERT_FALSE(doc.SplitView.On);
    EXPECT_EQ(lines(), whole);
    NewSplitSideBySide() = savedSide;
}
