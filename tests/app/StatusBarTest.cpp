// The status bar in a running session: the panels of a fixture document, their hints,
// the zoom slider under the mouse, the zoom and colour-mode commands the bar runs, and
// the Customize Status Bar dialog's live set.
#include "tests/app/ScriptedFileDialogs.h"
#include "tests/app/SessionDocuments.h"
#include "tests/app/SessionFixture.h"

#include "app/commands/tools/CustomizeStatusBar.h"
#include "app/commands/view/ColorModeCommands.h"
#include "app/commands/view/ViewCommands.h"
#include "app/core/ActivityClock.h"
#include "app/shell/MainTimers.h"
#include "app/shell/statusbar/ProgramStatusBar.h"
#include "app/shell/statusbar/StatusBarCounts.h"
#include "app/shell/statusbar/TStatusBar.h"
#include "app/shell/statusbar/ZoomCommand.h"
#include "app/shell/toolbars/TFloatingToolbar.h"
#include "app/wiring/DocumentSession.h"
#include "app/wiring/ProgramMainTimers.h"
#include "document/LayoutRebuild.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The step by which the test below moves its own clock on, so the upkeep timer sees a user idle
// for 300 ms without any real waiting.
constexpr int32_t kPaginationPauseMs = 300;
// A mask with one bit per panel, stored whole in the View options. spFileSize is not in it, and
// the first test relies on that to see a switched-off panel with no text and an empty rectangle.
constexpr TPanelSet kTextPanels = PanelBit(spPageAndSection) | PanelBit(spLineAndColumn) |
                                  PanelBit(spModified) | PanelBit(spInsertMode) |
                                  PanelBit(spWords) | PanelBit(spCharsWithSpaces) |
                                  PanelBit(spZoomSlider) | PanelBit(spZoom) | PanelBit(spColorMode);

// Runs each test in a started session with a known panel set. The panel set and the colour modes
// live in the program-wide options, so the fixture saves them in SetUp and puts them back in
// TearDown. Otherwise one test's choices would leak into the next.
class StatusBarTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        InstallViewCommands(GetCommandManager());
        // Saved before the override below. In the other order TearDown would "restore" the test's
        // own panel set.
        savedPanels_ = GetOptionsHolder().View.SBarPanels3;
        savedModes_ = GetOptionsHolder().ColorScheme.ColorModes;
        GetOptionsHolder().View.SBarPanels3 = int32_t(kTextPanels);
    }
    void TearDown() override
    {
        GetOptionsHolder().View.SBarPanels3 = savedPanels_;
        GetOptionsHolder().ColorScheme.ColorModes = savedModes_;
        // Runs after the saved modes are back, so the interface takes on the restored mode and not
        // the one a colour-mode test chose last, and before the base class ends the session.
        ApplyColorModeToUI();
        SessionFixture::TearDown();
    }

    // Opens two paragraphs with 3 + 2 = 5 words and 13 + 9 = 22 characters, spaces included and
    // paragraph ends left out. Those are the figures the count panels must show.
    TDoc &OpenFixture()
    {
        TDoc &doc = OpenRtf(dialogs_, "panels.rtf", "One two three\\par four five");
        // Counting is stepped by hand so the totals are there when the bar is first filled,
        // without waiting for a timer.
        StatusBarCounts().CountStep(doc);
        return doc;
    }

    // A bar as wide as a main window, refreshed from the active document.
    void ShowBar(TStatusBar &bar)
    {
        bar.resize(1200, bar.height());
        bar.show();
        // The state is gathered once per call, so a test that changes the document or its caret
        // calls ShowBar again before it reads the panels.
        bar.UpdatePanels(GatherStatusBarState(GetActiveDocument()));
    }

    // Meant for panels that are switched on. A switched-off one has an empty rectangle, whose
    // centre lies in no panel.
    QPoint CentreOf(const TStatusBar &bar, int panel) { return bar.PanelRect(panel).center(); }

    ScriptedFileDialogs dialogs_;

private:
    int32_t savedPanels_ = 0;
    TColorModeState savedModes_;
};

TEST_F(StatusBarTest, PanelsOfAFixtureDocument)
{
    TDoc &doc = OpenFixture();
    TStatusBar bar(ProgramStatusBarHooks());
    ShowBar(bar);
    EXPECT_EQ(bar.PanelText(spPageAndSection), "Page 1/1   Sec 1/1");
    // rfind with position 0 can match at the very start only, so this checks a prefix. The text is
    // streamed to show what came instead, since the distance after "At " is not fixed here.
    EXPECT_EQ(bar.PanelText(spLineAndColumn).rfind("At ", 0), 0u) << bar.PanelText(spLineAndColumn);
    EXPECT_NE(bar.PanelText(spLineAndColumn).find("Line 1  Col 1"), AnsiString::npos);
    EXPECT_EQ(bar.PanelText(spModified), "");
    EXPECT_EQ(bar.PanelText(spInsertMode), "Ins");
    EXPECT_EQ(bar.PanelText(spWords), "Words: 5");
    EXPECT_EQ(bar.PanelText(spCharsWithSpaces), "Chars: 22");
    EXPECT_EQ(bar.PanelText(spZoom), std::to_string(doc.Zoom()) + "%");
    EXPECT_EQ(bar.PanelText(spFileSize), "") << "switched off";
    EXPECT_TRUE(bar.PanelRect(spFileSize).isEmpty());

    // Draft view drops the page number from the first panel and the "At" distance from the second.
    // The line and column then stand three spaces apart instead of two.
    doc.SetViewMode(vmDraft);
    doc.SetModified(true);
    ShowBar(bar);
    EXPECT_EQ(bar.PanelText(spPageAndSection), "Sec 1/1");
    EXPECT_EQ(bar.PanelText(spLineAndColumn), "Line 1   Col 1");
    EXPECT_EQ(bar.PanelText(spModified), "Modified");
    EXPECT_EQ(bar.State().viewPanel, spDraftView);
}

TEST_F(StatusBarTest, ThePagePanelFollowsTheCaret)
{
    TDoc &doc = OpenRtf(dialogs_, "pages.rtf", "First page\\par\\page Second page");
    // Lays out the whole document first. Without it the total could still be that of the first
    // pages only, as the next test shows.
    GetLayoutRebuild().PaginateAll(doc);
    TStatusBar bar(ProgramStatusBarHooks());
    ShowBar(bar);
    EXPECT_EQ(bar.PanelText(spPageAndSection), "Page 1/2   Sec 1/1");
    const int32_t last = doc.StoryLastPar(spMain);
    // Caret and anchor move together, so nothing gets selected. The end of the paragraph is used
    // because \page stands inside it, ahead of its text: the paragraph's start would still be
    // before the break.
    doc.Caret = doc.Anchor = {last, doc.ParagraphAt(last)->Length() - 1, 0, 0};
    ShowBar(bar);
    EXPECT_EQ(bar.PanelText(spPageAndSection), "Page 2/2   Sec 1/1");
}

// An opened document is paginated by the program's timers while the user pauses; the page
// panel then counts every page without the caret moving, and the interface is asked to
// show it.
TEST_F(StatusBarTest, ThePagePanelCountsThePagesPaginatedWhileTheUserPauses)
{
    int32_t now = 0;
    // Installed before the document opens, so the noted activity and the timer read the same
    // clock. The lambda refers to the local variable, which is why the source is reset at the end
    // of the test.
    SetTickSource([&now] { return now; });
    OpenRtf(dialogs_, "six.rtf",
            "One\\par\\page Two\\par\\page Three\\par\\page Four\\par\\page "
            "Five\\par\\page Six");
    const AnsiString paginated = "Page 1/6   Sec 1/1";
    TStatusBar bar(ProgramStatusBarHooks());
    ShowBar(bar);
    EXPECT_NE(bar.PanelText(spPageAndSection), paginated) << "opening lays out the first pages";
    SessionDocuments documents;
    ProgramMainTimers program;
    MainTimers timers(documents, program.Services());
    // Stamps the last activity at tick 0. Moving the clock to 300 afterwards is what makes the
    // pause.
    NoteActivity();
    // Cleared so that a set flag after the tick can come only from the timer's own work.
    MainPendingFlags().UIUpdatePending = false;
    now += kPaginationPauseMs; // background pagination waits for such a pause
    // The timer is called directly, without an event loop, and a single tick has to finish all six
    // pages.
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_TRUE(MainPendingFlags().UIUpdatePending);
    ShowBar(bar);
    EXPECT_EQ(bar.PanelText(spPageAndSection), paginated);
    SetTickSource({});
}

// A paragraph over three pages is laid out whole to locate the caret in it: the count
// that the panel shows includes those pages.
TEST_F(StatusBarTest, ThePagePanelCountsThePagesOfTheCaretsParagraph)
{
    OpenRtf(dialogs_, "one.rtf", "First page\\page Second page\\page Third page");
    TStatusBar bar(ProgramStatusBarHooks());
    // Neither PaginateAll nor a timer tick has run here, so the layout of the paragraph comes from
    // gathering the bar's state.
    ShowBar(bar);
    EXPECT_EQ(bar.PanelText(spPageAndSection), "Page 1/3   Sec 1/1");
}

TEST_F(StatusBarTest, HintsOverThePanels)
{
    OpenFixture();
    TStatusBar bar(ProgramStatusBarHooks());
    ShowBar(bar);
    EXPECT_EQ(bar.HintAt(CentreOf(bar, spInsertMode)),
              "Insert or overwrite mode. Click to switch between them.");
    // Position 0 means the hint begins with these words. What follows them is left open.
    EXPECT_EQ(bar.HintAt(CentreOf(bar, spWords)).find("Words in the document"), 0u);
    EXPECT_EQ(bar.HintAt(CentreOf(bar, spColorMode)), "Color mode");
    const TZoomGeometry slider = bar.ZoomSliderGeometry();
    EXPECT_EQ(bar.HintAt(QPoint(slider.minus.left + 2, slider.minus.top + 2)), "Zoom out");
    EXPECT_EQ(bar.HintAt(QPoint(slider.track.left + slider.Half(), slider.track.top + 2)), "Zoom");
    // One pixel from the left end the hint names the value of that end, 10%. A click on the same
    // spot sets that zoom in the next test.
    EXPECT_EQ(bar.HintAt(QPoint(slider.track.left + 1, slider.track.top + 2)), "Zoom 10%");

    bar.BeginProgress(10, u"Working");
    EXPECT_EQ(bar.HintAt(CentreOf(bar, spInsertMode)), "") << "no panel hints under a meter";
    bar.EndProgress(true);
}

TEST_F(StatusBarTest, TwoQuickReleasesOfTheThumbAskForTheZoomDialog)
{
    OpenFixture();
    int dialogs = 0;
    std::vector<int32_t> zooms;
    // These hooks only record. No command changes the document's zoom, so the thumb stays where it
    // is between the clicks.
    TStatusBarHooks hooks;
    hooks.showZoomDialog = [&dialogs] { ++dialogs; };
    hooks.setZoom = [&zooms](int32_t zoom) { zooms.push_back(zoom); };
    TStatusBar bar(hooks);
    ShowBar(bar);
    const TZoomGeometry slider = bar.ZoomSliderGeometry();
    // The horizontal position comes from the zoom the bar itself shows, so the click hits the
    // thumb whatever zoom the document opened with.
    const QPoint thumb(slider.ThumbCentre(bar.State().facts.zoom),
                       (slider.track.top + slider.track.bottom) / 2);
    // Each mouseClick is a press and a release. The first release alone asks for nothing, and the
    // second, coming right after it, opens the dialog.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, thumb);
    EXPECT_EQ(dialogs, 0);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, thumb);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(zooms.empty()) << "the thumb did not move";

    const QPoint nearLeft(slider.track.left + 1, (slider.track.top + slider.track.bottom) / 2);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, nearLeft);
    EXPECT_EQ(zooms, std::vector<int32_t>{10}) << "a click on the track jumps there";
}

TEST_F(StatusBarTest, ZoomCommandKeepsItsRangeAndTheSliderFollows)
{
    TDoc &doc = OpenFixture();
    TStatusBar bar(ProgramStatusBarHooks());
    ShowBar(bar);
    // Pairs of requested and resulting zoom: 5 is raised to 10 and 900 cut to 500. The last pair
    // puts the document back at 100, from which the plus button below reaches 110.
    for (const auto &[asked, got] :
         std::vector<std::pair<int32_t, int32_t>>{{150, 150}, {5, 10}, {900, 500}, {100, 100}}) {
        TZoomRecord record{asked, zmPercent};
        ExecuteCommandWithParam(kCmdZoom, &record);
        EXPECT_EQ(doc.Zoom(), got) << asked;
    }
    // The plus button steps by 10 through the same command.
    const TZoomGeometry slider = bar.ZoomSliderGeometry();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(slider.plus.left + 2, slider.plus.top + 2));
    EXPECT_EQ(doc.Zoom(), 110);
}

TEST_F(StatusBarTest, ColorModeCommandsChooseTheModeAndCheckIt)
{
    OpenFixture();
    ExecuteCommand(kCmdDarkColorMode);
    // A reference into the options, not a copy, so the last check sees what the second command
    // wrote.
    const TColorModeState &state = GetOptionsHolder().ColorScheme.ColorModes;
    EXPECT_EQ(state.Current, kDarkColorMode);
    // Picking a mode by hand also turns off following the system's mode.
    EXPECT_EQ(state.FollowSystem, 0);
    EXPECT_EQ(GetCommandState(kCmdDarkColorMode), 1);
    EXPECT_EQ(GetCommandState(kCmdLightColorMode), 0);
    ExecuteCommand(kCmdLightColorMode);
    EXPECT_EQ(state.Current, kLightColorMode);
}

TEST(CustomizeStatusBarTest, NotificationsStayLockedAndCancelRestoresTheSet)
{
    int32_t set = int32_t(PanelBit(spWords) | PanelBit(spZoom) | PanelBit(spNotifications));
    const int32_t before = set;
    int applied = 0;
    // The model works on the caller's variable, so the checks can read each change from it
    // directly.
    TCustomizeStatusBarModel model(set, [&applied] { ++applied; });
    EXPECT_TRUE(model.Locked(spNotifications));
    model.SetChecked(spWords, false);
    EXPECT_EQ(set & int32_t(PanelBit(spWords)), 0) << "applied at once";
    EXPECT_EQ(applied, 1);
    model.SetChecked(spNotifications, false);
    EXPECT_TRUE(model.Checked(spNotifications)) << "cannot be unchecked";
    model.SetAll(false);
    EXPECT_EQ(uint32_t(set), PanelBit(spNotifications)) << "unchecking all leaves notifications";
    model.SetAll(true);
    EXPECT_TRUE(model.AllChecked());
    // Shifting the notifications bit up by one and subtracting 1 sets that bit and all below it: a
    // bit of 8 would give 15. The check therefore needs notifications to be the highest panel.
    EXPECT_EQ(uint32_t(set), (PanelBit(spNotifications) << 1) - 1);
    // Goes back to the set the model was created with, undoing all the steps above at once.
    model.Cancel();
    EXPECT_EQ(set, before);
}

TEST(CustomizeStatusBarTest, TheViewChecksTheListAndGreysNotifications)
{
    EnsureGuiApp();
    // The notifications bit is missing on purpose of the check: the list must show that panel as
    // on, and the model report it so, whatever the set says.
    int32_t set = int32_t(PanelBit(spZoom));
    TCustomizeStatusBarModel model(set, {});
    TCustomizeStatusBarForm form(model);
    // Rows are looked up by panel number, and item() returns null for a row that does not exist,
    // so a wrong count must end the test here.
    ASSERT_EQ(form.ChkLstBx->count(), kStatusPanelCount);
    EXPECT_EQ(form.ChkLstBx->item(spWords)->text(), "Words");
    EXPECT_EQ(form.ChkLstBx->item(spZoom)->checkState(), Qt::Checked);
    QListWidgetItem *notifications = form.ChkLstBx->item(spNotifications);
    EXPECT_EQ(notifications->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(notifications->flags() & Qt::ItemIsUserCheckable);
    // Changing the item reaches the model through the list's change signal, the way a user's click
    // does.
    form.ChkLstBx->item(spWords)->setCheckState(Qt::Checked);
    EXPECT_TRUE(model.Checked(spWords));
    EXPECT_TRUE(model.Checked(spNotifications));
}

} // namespace

namespace {

// With 23-pixel buttons and a gap of 1, seven buttons give 1 + 7 × 24 + 2 = 171 by 51. In the
// second example the longer second row decides: 2 + 3 × 12 = 38 by 28, without the 2 extra that
// belong to the first row.
TEST(FloatingToolbarTest, TwoRowsOfBrowseObjectsSizedToTheWiderRow)
{
    const std::vector<std::vector<TCommandId>> rows = FloatingToolbarRows(0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              (std::vector<TCommandId>{kCmdFind4230, 4232, 4236, 4238, 4240, kCmdTable, 4234}));
    EXPECT_EQ(rows[1].size(), 6u);
    // Seven buttons of 23 with a gap of 1 each, and the first row's 2 more.
    EXPECT_EQ(FloatingToolbarClientSize(rows, 23, 1), QSize(1 + 7 * 24 + 2, 2 * 24 + 1 + 2));
    // A longer second row is the wider one.
    EXPECT_EQ(FloatingToolbarClientSize({{1}, {1, 2, 3}}, 10, 2), QSize(2 + 3 * 12, 2 * 12 + 4));
}

TEST(FloatingToolbarTest, TheWindowTakesItsSizeAndAnyKeyClosesIt)
{
    EnsureGuiApp();
    CreateCommandManager(); // the buttons show their commands' states
    TFloatingToolbar toolbar(0, nullptr);
    EXPECT_EQ(toolbar.windowTitle(), "Select object");
    // The 7 buttons of the first row and the 6 of the second.
    EXPECT_EQ(toolbar.findChildren<QToolButton *>().size(), 13);
    toolbar.show();
    // Without this, a toolbar that never appeared would pass the closing check below.
    ASSERT_TRUE(toolbar.isVisible());
    QTest::keyClick(&toolbar, Qt::Key_A);
    EXPECT_FALSE(toolbar.isVisible());
    FreeCommandManager();
}

} // namespace
