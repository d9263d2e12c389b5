// The views over the notification center and the setup download, offscreen: the pop-up's
// size and place above the status bar's panel, its links closing and reopening it, and
// the Check for Updates dialog downloading a setup from a loopback server.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/GuiApp.h"
#include "tests/support/LoopbackHttpServer.h"

#include "forms/THyperBox.h"
#include "foundation/ModalResult.h"
#include "foundation/UIFontScale.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "services/dialogs/TCheckUpdateForm.h"
#include "services/dialogs/TNotificationForm.h"
#include "services/updates/Notifications.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Shows the notification pop-up and the update dialog offscreen and drives them by pumping Qt
// events until a condition holds. The pop-up test feeds a TNotificationCenter, lets
// TNotificationWindows open the form, and clicks links through the box's own handler. The dialog
// test downloads from a loopback server while a host object stands in for the questions and the
// target folder. Windows close and downloads end during event processing, so each wait comes
// between an action and the checks on its result.
void ProcessUntil(const std::function<bool()> &done, int ms = 15000)
{
    QElapsedTimer timer;
    timer.start();
    // Running out of time is not reported here, so callers check the condition again afterwards.
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Clicks the first link of the box with that action number.
bool ClickLink(THyperBox &box, int32_t action)
{
    for (const THyperBoxHLink &link : box.Links)
        if (link.Number == action) {
            box.Pointer.OnLinkClick(link, {}, false);
            // Leaves at once, because the handler may change the links this loop is walking over.
            return true;
        }
    return false;
}

// The settings the notification links change, held here.
class HeldNotificationSettings final : public NotificationSettings
{
public:
    // The settings are handed out by reference, so the center changes them in place and the test
    // reads the result from the fields.
    int32_t &GeneralFlags() override { return flags; }
    AnsiString &SeenNews() override { return seen; }
    AnsiString &HiddenNews() override { return hidden; }

    int32_t flags = kAutoUpdateCheckFlag;
    AnsiString seen, hidden;
};

TEST(NotificationFormTest, SitsAboveThePanelFitsTheScreenAndReopensAfterADismissal)
{
    EnsureGuiApp();
    HeldNotificationSettings settings;
    TNotificationCenter center({nullptr, &settings, nullptr});
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A panel of 24 by 20 pixels near the lower right corner, which leaves room for the window
    // only above it.
    const QRect anchor(area.right() - 60, area.bottom() - 20, 24, 20);
    TNotificationWindows windows(
        center, [&] { return anchor; }, [] { return nullptr; });
    windows.Show();
    EXPECT_FALSE(windows.IsOpen()) << "nothing to show";

    // Sixty items are more than two thirds of the screen height can hold, which forces the box to
    // scroll.
    for (int i = 0; i < 60; ++i)
        center
            .AddNotification(nkNews, NewsNotificationText("News item " + std::to_string(i) +
                                                          " with a few words to wrap"))
            .id = "n" + std::to_string(i);
    // Added notifications wait in a queue; until this call the window has nothing to show.
    center.ShowQueuedNotifications();
    windows.Show();
    ASSERT_TRUE(windows.IsOpen());
    TNotificationForm &form = *windows.Form();
    EXPECT_EQ(form.width(), ScaleByUIFont(280));
    EXPECT_LE(form.height(), area.height() * 2 / 3);
    EXPECT_GT(form.Box->VisibleLines, 3);
    EXPECT_LT(form.Box->VisibleLines, int32_t(form.Box->Lines.size())) << "the rest scrolls";
    EXPECT_EQ(form.geometry().right(), anchor.right());
    // QRect's bottom is the last row inside, so a panel starting at row 700 needs a window ending
    // at 699: touching, without overlap.
    EXPECT_EQ(form.geometry().bottom(), anchor.top() - 1);
    EXPECT_EQ(center.BlinkCounter(), 0) << "opening stops the blink";

    // "Dismiss for now" closes the window; the idle step opens it again with the others,
    // still unread.
    ASSERT_TRUE(ClickLink(*form.Box, naDismiss));
    ProcessUntil([&] { return !windows.IsOpen(); });
    EXPECT_EQ(center.Shown().size(), 59u);
    windows.Idle();
    ASSERT_TRUE(windows.IsOpen());
    EXPECT_TRUE(center.AnyUnread());

    // "Dismiss all for now" leaves nothing: no window comes back.
    ASSERT_TRUE(ClickLink(*windows.Form()->Box, naDismissAll));
    ProcessUntil([&] { return !windows.IsOpen(); });
    windows.Idle();
    EXPECT_FALSE(windows.IsOpen());
    EXPECT_TRUE(center.Shown().empty());
    // Ids are joined by two bars, so 60 ids have 59 separators, or 118 bars.
    EXPECT_EQ(std::count(settings.seen.begin(), settings.seen.end(), '|'), 2 * 59)
        << "60 news ids seen";
}

// Saves into the folder given and counts the abort questions, answering No; a worker's
// question is cancelled.
class CountingSetupDownloadHost final : public SetupDownloadHost
{
public:
    explicit CountingSetupDownloadHost(WideString folder) : folder_(std::move(folder)) {}

    int32_t Ask(const AnsiString &, uint8_t, uint16_t) override { return mrCancel; }
    bool AskYesNo(const AnsiString &) override
    {
        ++abortQuestions;
        return false;
    }
    WideString DownloadFolder() override { return folder_; }

    int abortQuestions = 0;

private:
    WideString folder_;
};

class CheckUpdateFormTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        EnsureGuiApp();
        LoadWinInet();
        // The download status outlives a single form, so it is reset before and after each test;
        // otherwise the state left by one download would be seen by the next.
        DownloadThreadStatus().SetState(dtsIdle);
    }
    void TearDown() override
    {
        DownloadThreadStatus().SetState(dtsIdle);
        ScratchFolders::TearDown();
    }
};

TEST_F(CheckUpdateFormTest, UpdateDownloadsTheSetupAndHandsItOver)
{
    const std::string setup(200000, 's');
    LoopbackHttpServer http{[&](const LoopbackRequest &request) {
        // The delay keeps the download running long enough for the close further down to meet it
        // in progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return FileReply(setup, request);
    }};
    TUpdateInfo info;
    info.newer = true;
    info.newestVersion = "5.0";
    // The tag in the text shows that details from outside are displayed literally and not as rich
    // text.
    info.details = "Version 5.0 (released on 1/1/27)\r\n-------\r\n<b>not bold</b>\r\n\r\n";
    info.setupPath = "/dl/setup-5.0.bin";
    std::vector<AnsiString> opened;
    WideString saved;
    CountingSetupDownloadHost downloadHost(W(root_ + "/Downloads/"));
    CheckUpdateFormHooks hooks;
    hooks.openUrl = [&](const AnsiString &url) { opened.push_back(url); };
    hooks.setupSaved = [&](const WideString &file) { saved = file; };
    hooks.download = &downloadHost;
    const AnsiString server = "http://" + http.Host();
    TCheckUpdateForm form(info, server, hooks);
    form.show();
    EXPECT_EQ(form.Lbl1->text().left(37), QStringLiteral("Version 5.0 of Quillmar is available."));
    EXPECT_TRUE(form.DetailsMemo->toPlainText().contains(QStringLiteral("<b>not bold</b>")));
    EXPECT_TRUE(form.UpdtBtn->isDefault());
    form.MoreBtn->click();
    EXPECT_EQ(opened, (std::vector<AnsiString>{server + "/en/news/release_notes.php?v=4.4.3.7"}));

    form.UpdtBtn->click();
    EXPECT_FALSE(form.UpdtBtn->isEnabled());
    EXPECT_TRUE(form.ProgressBar->isVisibleTo(&form));
    EXPECT_TRUE(form.Lbl1->isHidden());
    // Closing asks; No goes on.
    form.close();
    // Also ends when the file is saved, so a missing question shows up as a failed count and not
    // as a long wait.
    ProcessUntil([&] { return downloadHost.abortQuestions > 0 || !saved.empty(); });
    EXPECT_EQ(downloadHost.abortQuestions, 1);
    ProcessUntil([&] { return !saved.empty(); });
    // The name is the last part of setupPath: "/dl/setup-5.0.bin" is saved as "setup-5.0.bin" in
    // the host's folder.
    EXPECT_EQ(U(saved), root_ + "/Downloads/setup-5.0.bin");
    EXPECT_EQ(ReadFile(U(saved)), setup);
    ProcessUntil([&] { return !form.isVisible(); });
    EXPECT_FALSE(form.isVisible());
    // After the hand-over the dialog closes by itself with mrOk; the refused close earlier must
    // not leave its own result behind.
    EXPECT_EQ(form.ModalResult(), mrOk);
}

} // namespace
