// The view commands of the running program: the zoom-factor steps (also what Ctrl+wheel
// over a document window runs), the zoom step with its record, the zoom presets, the view
// modes, the view flags, the scroll bars, the status bar and full screen.
#include "SessionFixture.h"

#include "app/commands/tools/OptionsDialogCommands.h"
#include "app/commands/view/ViewCommands.h"
#include "app/core/CommandNames.h"
#include "app/core/TCommandManager.h"
#include "app/core/TargetViewControls.h"
#include "app/wiring/MainWindowHosts.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/TDocForm.h"
#include "docwindow/ZoomStep.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/PageArrangement.h"
#include "services/dialogs/TSpotlightForm.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "tests/support/WhenModalShown.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QWheelEvent>

namespace {

// Runs the view commands by id against a live session and reads the result back from three places:
// the document (zoom, mode, page size, scroll position), the shared view options, and the checked
// or enabled state of the menu items. The fixture starts the session, installs the commands and
// opens one document, which the tests then drive through doc. Option flags and control bytes are
// bound by reference, so a command's write shows up in the test without reading them again. Tests
// that plant a callback or pair two documents undo that before they end. The preset test works on
// plain values and needs no session.
class NoDialogs : public DocumentFileDialogs
{
public:
    bool ChooseFilesToOpen(const WideString &, TOpenDialogChoice &) override { return false; }
    bool ChooseSaveName(TSaveDialogRequest &) override { return false; }
    bool ChooseFile(const AnsiString &, const WideString &, WideString &) override { return false; }
};

class ViewCommandsTest : public SessionFixture
{
protected:
    // The order counts: the session has to run before its command manager can take the view
    // commands, and Document(0) exists only once the create command has run.
    void SetUp() override
    {
        StartSession(dialogs_);
        InstallViewCommands(GetCommandManager());
        ExecuteCommand(kCmdCreateANewDocument);
        doc = Dispatcher().Document(0);
    }

    // Held but not deleted here. It goes on meaning the first document when a test opens more,
    // although the newest one is then the active one.
    TDoc *doc = nullptr;

private:
    NoDialogs dialogs_;
};

} // namespace

TEST_F(ViewCommandsTest, ZoomFactorCommandsStepByTenPercent)
{
    // Starting from a fitted mode makes the first step prove two things: the number grows by 10,
    // and the mode falls back to a plain percentage. The start value is read after the mode is
    // set, because fitting to the page can change it.
    doc->SetZoomMode(zmPageWidth);
    const int32_t start = doc->Zoom();
    ExecuteCommand(kCmdIncreaseZoomFactor10);
    EXPECT_EQ(doc->Zoom(), start + 10);
    EXPECT_EQ(doc->ZoomMode(), zmPercent);
    // From start + 10 this goes to start + 20, then back by two steps to start. The sum comes out
    // even only while no step is cut at the limits of 10 and 500.
    ExecuteCommand(kCmdIncreaseZoomFactor10);
    ExecuteCommand(kCmdDecreaseZoomFactor10);
    ExecuteCommand(kCmdDecreaseZoomFactor10);
    EXPECT_EQ(doc->Zoom(), start);
}

TEST_F(ViewCommandsTest, CtrlWheelOverTheWindowZooms)
{
    const int32_t start = doc->Zoom();
    auto *form = dynamic_cast<TDocForm *>(doc->Window());
    ASSERT_NE(form, nullptr);
    const QPointF at(50, 50);
    // Qt counts wheel angles in eighths of a degree, so 120 is one notch of 15 degrees. Ctrl
    // travels inside the event, so no key has to be pressed, and sendEvent delivers at once, so
    // the zoom can be read on the next line.
    QWheelEvent event(at, form->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form, &event);
    EXPECT_EQ(doc->Zoom(), start + 10);
}

TEST_F(ViewCommandsTest, ZoomStepStopsAtTheLimits)
{
    // 480 + 25 would be 505 and is cut to 500; the second step has nowhere to go. Then 500 - 1000
    // would be negative and is raised to 10.
    doc->SetZoom(480);
    TZoomAtRecord record;
    // Enlarge gives the direction and Step the amount, so a step down is written with a positive
    // Step and Enlarge 0.
    record.Enlarge = 1;
    record.Step = 25;
    ExecuteCommandWithParam(kCmdZoomByStep, &record);
    EXPECT_EQ(doc->Zoom(), 500);
    ExecuteCommandWithParam(kCmdZoomByStep, &record);
    EXPECT_EQ(doc->Zoom(), 500);
    record.Enlarge = 0;
    record.Step = 1000;
    ExecuteCommandWithParam(kCmdZoomByStep, &record);
    EXPECT_EQ(doc->Zoom(), 10);
}

TEST_F(ViewCommandsTest, ViewModeCommandsSwitchTheModeAndCheckTheirItem)
{
    const struct
    {
        TCommandId id;
        int32_t mode;
    } cases[] = {{kCmdDraftView, vmDraft},
                 {kCmdDraftViewWrapToWindow, vmDraftWrapped},
                 {kCmdPrintLayoutView, vmPrintLayout}};
    for (const auto &c : cases) {
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id;
        ExecuteCommand(c.id);
        EXPECT_EQ(doc->ViewMode(), c.mode) << c.id;
        // The three items behave like radio buttons: after the wrapped draft command, for
        // instance, that item reports 1 and the other two report 0.
        for (TCommandId other : {kCmdDraftView, kCmdPrintLayoutView, kCmdDraftViewWrapToWindow})
            EXPECT_EQ(GetCommandState(other), other == c.id ? 1 : 0) << c.id << " " << other;
    }
}

TEST_F(ViewCommandsTest, StatusBarCommandHidesAndShowsTheStatusBar)
{
    QStatusBar &bar = StatusBar();
    bar.show(); // as the main window shows it
    // isHidden tells whether the bar itself was hidden; isVisible would also depend on its parent
    // window being on screen.
    ASSERT_FALSE(bar.isHidden());
    EXPECT_EQ(GetCommandState(kCmdStatusBar), 1);
    ExecuteCommand(kCmdStatusBar);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(GetCommandState(kCmdStatusBar), 0);
    EXPECT_EQ(TargetViewControls().Ctrls[3], 0) << "kept in the view options";
    ExecuteCommand(kCmdStatusBar);
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(GetCommandState(kCmdStatusBar), 1);
}

namespace {

TEST(ZoomPresets, PassTheirValuesToTheZoomCommand)
{
    // A preset travels as one number: 0x10000 and its multiples in this table name a fitted mode,
    // while a small number is the percentage itself. So 0x20000 becomes zmTextWidth with Percent
    // 100, and 100 becomes zmPercent with Percent 100.
    const struct
    {
        TCommandId id;
        int32_t value;
        uint8_t kind;
        int32_t percent;
    } cases[] = {
        {kCmdZoomPageWidth, 0x10000, zmPageWidth, 100},
        {kCmdZoomTextWidth, 0x20000, zmTextWidth, 100},
        {kCmdZoomWholePage, 0x30000, zmWholePage, 100},
        {kCmdZoomTwoPages, 0x40000, zmTwoPages, 100},
        {kCmdZoom100, 100, zmPercent, 100},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ZoomPresetValue(c.id), c.value) << c.id;
        const TZoomRecord record = ZoomRecordOfValue(c.value);
        EXPECT_EQ(record.Kind, c.kind) << c.id;
        EXPECT_EQ(record.Percent, c.percent) << c.id;
    }
    EXPECT_EQ(ZoomRecordOfValue(250).Percent, 250);
}

TEST_F(ViewCommandsTest, ZoomPresetsAndTheZoomCommandsLimits)
{
    // A fitted mode comes first, so that the 100 percent preset has to change the mode as well as
    // the number.
    ExecuteCommand(kCmdZoomWholePage);
    EXPECT_EQ(doc->ZoomMode(), zmWholePage);
    ExecuteCommand(kCmdZoom100);
    EXPECT_EQ(doc->ZoomMode(), zmPercent);
    EXPECT_EQ(doc->Zoom(), 100);
    // One request below the range and one above: 5 is raised to 10 and 900 is cut to 500, the same
    // limits that the step command keeps.
    for (const auto &[asked, got] : {std::pair{5, 10}, std::pair{900, 500}}) {
        TZoomRecord record{asked, zmPercent};
        ExecuteCommandWithParam(kCmdZoom, &record);
        EXPECT_EQ(doc->Zoom(), got) << asked;
    }
}

// Both bars: the horizontal command leaves the vertical one, the vertical command then
// hides all; each step is what the item shows checked.
TEST_F(ViewCommandsTest, ScrollBarCommandsSwitchTheirOwnBar)
{
    uint8_t &bars = TargetViewControls().Ctrls[2];
    // The expected values below are absolute, so both bars have to be on at the start. Bit 0 is
    // the horizontal bar and bit 1 the vertical one: 3 loses bit 0 and gives 2, loses bit 1 and
    // gives 0, then gets them back as 2 and 3.
    bars = 3;
    const struct
    {
        TCommandId id;
        uint8_t after;
    } steps[] = {{kCmdHorizontalScrollbar, 2},
                 {kCmdVerticalScrollbar, 0},
                 {kCmdVerticalScrollbar, 2},
                 {kCmdHorizontalScrollbar, 3}};
    for (const auto &step : steps) {
        ExecuteCommand(step.id);
        EXPECT_EQ(bars, step.after) << step.id;
        EXPECT_EQ(GetCommandState(kCmdHorizontalScrollbar), step.after & 1);
        EXPECT_EQ(GetCommandState(kCmdVerticalScrollbar), (step.after >> 1) & 1);
    }
}

TEST_F(ViewCommandsTest, ViewFlagCommandsToggleTheirFlag)
{
    const struct
    {
        TCommandId id;
        int32_t flag;
    } cases[] = {{kCmdSpecialSymbols, 0x40},
                 {kCmdPageMarginBorders, 0x20},
                 {kCmdStatusBarMaximumWidth, 0x20000}};
    int32_t &flags = GetOptionsHolder().View.Flags;
    for (const auto &c : cases) {
        const int32_t before = flags;
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id;
        ExecuteCommand(c.id);
        // The exclusive or also proves that no other flag moved. With 0x60 before, the 0x40
        // command leaves 0x20, and its second run gives 0x60 again, so the starting flags don't
        // matter.
        EXPECT_EQ(flags, before ^ c.flag) << c.id;
        EXPECT_EQ(GetCommandState(c.id), (flags & c.flag) != 0 ? 1 : 0);
        ExecuteCommand(c.id);
        EXPECT_EQ(flags, before) << c.id;
    }
}

// Hide White Space compacts the pages and checks its item; Header and Footer shows the
// white space again before it edits the header on whole pages.
TEST_F(ViewCommandsTest, HiddenWhiteSpaceShowsAgainForHeaderEditing)
{
    int32_t &flags = GetOptionsHolder().View.Flags;
    // The flag must be clear here, or the rectangle taken below as the whole page would already be
    // the compacted one.
    ASSERT_EQ(flags & 0x8, 0);
    ASSERT_TRUE(IsCommandEnabled(kCmdHideShowWhiteSpace));
    const TRect whole = GetPageRect(*doc, 0);
    ExecuteCommand(kCmdHideShowWhiteSpace);
    EXPECT_EQ(flags & 0x8, 0x8);
    EXPECT_EQ(GetCommandState(kCmdHideShowWhiteSpace), 1);
    EXPECT_EQ(GetPageRect(*doc, 0).top, 3);
    EXPECT_LT(GetPageRect(*doc, 0).Height(), whole.Height());

    ExecuteCommand(kCmdHeaderFooter);
    EXPECT_EQ(flags & 0x8, 0);
    EXPECT_NE(doc->EditedHeaderFooter, kNoHandle);
    EXPECT_EQ(GetPageRect(*doc, 0), whole);
    // The same command ends the editing, and the handle returning to kNoHandle is the sign of it.
    ExecuteCommand(kCmdHeaderFooter);
    EXPECT_EQ(doc->EditedHeaderFooter, kNoHandle);
}

// Every window gets its own place and state back, the active one included.
TEST_F(ViewCommandsTest, FullScreenInAndOutRestoresEveryWindow)
{
    ExecuteCommand(kCmdCreateANewDocument);
    ExecuteCommand(kCmdCreateANewDocument);
    // Creation order stays put when another window is activated, so each index below keeps meaning
    // the same window.
    const QList<QMdiSubWindow *> subs = area_.subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 3);
    for (QMdiSubWindow *sub : subs)
        sub->showNormal();
    // Three different places and sizes, so that a mix-up between windows on the way back would
    // show.
    subs[0]->setGeometry(10, 20, 300, 200);
    subs[1]->setGeometry(60, 40, 320, 240);
    subs[2]->setGeometry(5, 5, 250, 150);
    subs[0]->showMinimized();
    // Activated last, so that minimising the first window has no say in which one is active.
    area_.setActiveSubWindow(subs[2]);
    std::vector<QRect> before;
    // The geometry of a minimised window is that of its small title bar; normalGeometry is the
    // place it would return to.
    for (QMdiSubWindow *sub : subs)
        before.push_back(sub->isMinimized() ? sub->normalGeometry() : sub->geometry());

    ASSERT_TRUE(IsCommandEnabled(kCmdFullScreen));
    ExecuteCommand(kCmdFullScreen);
    EXPECT_EQ(GetCommandState(kCmdFullScreen), 1);
    EXPECT_TRUE(subs[2]->isMaximized()) << "the active window fills the area";
    EXPECT_FALSE(IsCommandEnabled(kCmdStatusBar)) << "not while in full screen";

    ExecuteCommand(kCmdFullScreen);
    EXPECT_EQ(GetCommandState(kCmdFullScreen), 0);
    EXPECT_TRUE(subs[0]->isMinimized());
    EXPECT_EQ(subs[0]->normalGeometry(), before[0]);
    for (int i : {1, 2}) {
        EXPECT_FALSE(subs[i]->isMaximized() || subs[i]->isMinimized()) << i;
        EXPECT_EQ(subs[i]->geometry(), before[size_t(i)]) << i;
    }
    EXPECT_EQ(area_.activeSubWindow(), subs[2]);

    // Side by side ends for full screen and comes back after it.
    SetSideBySideView(Dispatcher().Document(1), Dispatcher().Document(2));
    ExecuteCommand(kCmdFullScreen);
    EXPECT_FALSE(Dispatcher().SideBySide().IsOn());
    ExecuteCommand(kCmdFullScreen);
    QCoreApplication::processEvents(); // once the frame has its size back
    ASSERT_TRUE(Dispatcher().SideBySide().IsOn());
    EXPECT_EQ(Dispatcher().SideBySide().First(), Dispatcher().Document(1));
    SetSideBySideView(nullptr, nullptr);
}

} // namespace

TEST_F(ViewCommandsTest, SpotlightAsksForItsSettingsOnceThenSwitchesThePerDocumentView)
{
    TViewOptions &view = GetOptionsHolder().View;
    // Set by hand, so that the test doesn't depend on what the options held. This flag belongs to
    // the options and not to a document, which is why the question comes once, while the view
    // itself is switched for each document.
    view.Spotlight |= kSpotlightFirstUse;
    ASSERT_TRUE(IsCommandEnabled(kCmdSpotlight));
    EXPECT_FALSE(IsCommandEnabled(kCmdCloseSpotlight));

    // First use: the settings come first; Cancel ends the command but they are not asked
    // again.
    int shown = 0;
    // Planted before the command runs, because the command doesn't return until its modal dialog
    // has been closed.
    WhenModalShown<TSpotlightForm>([&shown](TSpotlightForm &form) {
        ++shown;
        form.reject();
    });
    ExecuteCommand(kCmdSpotlight);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(doc->Spotlight());
    EXPECT_EQ(view.Spotlight & kSpotlightFirstUse, 0);

    ExecuteCommand(kCmdSpotlight);
    EXPECT_TRUE(doc->Spotlight());
    EXPECT_EQ(GetCommandState(kCmdSpotlight), 1);
    ASSERT_TRUE(IsCommandEnabled(kCmdCloseSpotlight));
    ExecuteCommand(kCmdCloseSpotlight);
    EXPECT_FALSE(doc->Spotlight());
    EXPECT_EQ(GetCommandState(kCmdSpotlight), 0);
    EXPECT_FALSE(IsCommandEnabled(kCmdCloseSpotlight));

    // The view is per document: another one stays as it was.
    ExecuteCommand(kCmdSpotlight);
    ExecuteCommand(kCmdCreateANewDocument);
    EXPECT_FALSE(Dispatcher().Document(1)->Spotlight());
    EXPECT_TRUE(doc->Spotlight());
    EXPECT_EQ(shown, 1);
}

TEST_F(ViewCommandsTest, AChangedFullScreenHideSetIsAppliedByEnteringAgain)
{
    std::vector<bool> frames;
    RunningSessionHosts()->SetFullScreenFrame([&frames](bool on) { frames.push_back(on); });
    ReenterFullScreen();
    EXPECT_TRUE(frames.empty()) << "nothing outside full screen";
    ExecuteCommand(kCmdFullScreen);
    ReenterFullScreen();
    // Entering gives true; entering again first leaves and then enters, which adds false and true.
    // The call made outside full screen added nothing.
    EXPECT_EQ(frames, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(GetCommandState(kCmdFullScreen), 1);
    ExecuteCommand(kCmdFullScreen);
    // The callback holds a reference to the local vector, so it has to be taken out before the
    // vector goes out of scope.
    RunningSessionHosts()->SetFullScreenFrame({});
}

// Show more selections brings a selection the window scrolled away from back into view.
TEST_F(ViewCommandsTest, ShowMoreSelectionsScrollsTheSelectionIntoView)
{
    constexpr int32_t kParagraphs = 80;
    for (int32_t i = 0; i < kParagraphs; ++i) {
        TypeInto(*doc, u"Line");
        ExecuteCommand(kCmdInsertParagraphEndMark);
    }
    ResetFragment(doc->Selection());
    EXPECT_FALSE(IsCommandEnabled(kCmdShowMoreSelections)) << "nothing selected";
    // Index 79 is the last paragraph that got a word, and offsets 0 to 4 cover its four letters.
    DocSelection(*doc).SetSelection(kParagraphs - 1, 0, kParagraphs - 1, 4, 0);
    // Scrolled to the top after selecting, so that a position above 0 can only come from the
    // command.
    doc->ScrollToVertical(0);
    ASSERT_TRUE(ExecuteCommand(kCmdShowMoreSelections)) << GetDisabledReasonText();
    EXPECT_GT(doc->ScrollPos().y, 0);
}
