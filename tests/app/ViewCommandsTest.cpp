// The view commands of the running program: the zoom-factor steps (also what Ctrl+wheel
// over a document window runs), the zoom step with its record, the view modes and the
// status bar.
#include "SessionFixture.h"

#include "app/TCommandManager.h"
#include "app/ViewCommands.h"
#include "document/TDoc.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/TDocForm.h"
#include "docwindow/ZoomStep.h"

#include <QApplication>
#include <QStatusBar>
#include <QWheelEvent>

namespace {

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
    void SetUp() override
    {
        StartSession(dialogs_);
        InstallViewCommands(GetCommandManager());
        ExecuteCommand(kCmdCreateANewDocument);
        doc = Dispatcher().Document(0);
    }

    TDoc *doc = nullptr;

private:
    NoDialogs dialogs_;
};

} // namespace

TEST_F(ViewCommandsTest, ZoomFactorCommandsStepByTenPercent)
{
    doc->SetZoomMode(zmPageWidth);
    const int32_t start = doc->Zoom();
    ExecuteCommand(kCmdIncreaseZoomFactor10);
    EXPECT_EQ(doc->Zoom(), start + 10);
    EXPECT_EQ(doc->ZoomMode(), zmPercent);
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
    QWheelEvent event(at, form->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form, &event);
    EXPECT_EQ(doc->Zoom(), start + 10);
}

TEST_F(ViewCommandsTest, ZoomStepStopsAtTheLimits)
{
    doc->SetZoom(480);
    TZoomAtRecord record;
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
        for (TCommandId other : {kCmdDraftView, kCmdPrintLayoutView, kCmdDraftViewWrapToWindow})
            EXPECT_EQ(GetCommandState(other), other == c.id ? 1 : 0) << c.id << " " << other;
    }
}

TEST_F(ViewCommandsTest, StatusBarCommandHidesAndShowsTheStatusBar)
{
    QStatusBar &bar = StatusBar();
    bar.show(); // as the main window shows it
    ASSERT_FALSE(bar.isHidden());
    EXPECT_EQ(GetCommandState(kCmdStatusBar), 1);
    ExecuteCommand(kCmdStatusBar);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(GetCommandState(kCmdStatusBar), 0);
    ExecuteCommand(kCmdStatusBar);
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(GetCommandState(kCmdStatusBar), 1);
}
