#include "AppTestFixture.h"
#include "tests/support/GuiApp.h"

#include "app/shell/ApplicationIdleHook.h"
#include "app/shell/IdleWork.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Counts the main window's refreshes, each of which clears the pending one.
class CountedRefreshes : public UIUpdateRunner
{
public:
    explicit CountedRefreshes(int &count) : count_(count) {}
    void UpdateUI() override
    {
        ++count_;
        MainPendingFlags().UIUpdatePending = false;
    }

private:
    int &count_;
};

// A main window enabled as the test sets it, never printing; records the handed-over
// documents opened (all but "/bad.rtf" open) and the commands run.
class RecordingIdleServices final : public IdleWindowState, public HandedOverDocuments
{
public:
    bool MainWindowEnabled() override { return enabled; }
    bool Printing() override { return false; }
    bool OpenFile(const WideString &fileName) override
    {
        opened.push_back(fileName);
        return fileName != u"/bad.rtf";
    }
    void ExecuteCommand(int32_t commandId) override { commands.push_back(commandId); }

    bool enabled = true;
    std::vector<WideString> opened;
    std::vector<int32_t> commands;
};

class IdleWorkTest : public AppTestFixture
{
protected:
    // Lets the loop empty its queue and wait a little.
    static void RunLoopBriefly()
    {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }

    RecordingIdleServices recorded;
    TIdleWorkServices services{&recorded, &recorded, nullptr, nullptr};
    std::deque<TQueuedFile> queue;
    // The order of these members matters: the refresher holds a reference to the counter, and the
    // scoped service installs the refresher, so it must be made last and go first.
    int refreshes = 0;
    CountedRefreshes refresher{refreshes};
    ScopedService<UIUpdateRunner> installedRefresher{UIUpdateRunnerSlot(), refresher};
};

TEST_F(IdleWorkTest, ManyRequestsMakeOneRefreshWhenTheQueueEmpties)
{
    EnsureGuiApp();
    IdleWork idle(services, queue);
    ApplicationIdleHook hook([&idle] { idle.Run(); });
    int requestsMade = 0;
    for (int i = 0; i < 20; ++i)
        QTimer::singleShot(0, [&requestsMade] {
            RequestUIUpdate();
            ++requestsMade;
        });
    // The zero timers are all due at once, so twenty requests are made before the loop falls idle
    // and one refresh serves them.
    RunLoopBriefly();
    EXPECT_EQ(requestsMade, 20);
    EXPECT_EQ(refreshes, 1);
    RequestUIUpdate();
    UpdateUINow();
    RunLoopBriefly();
    EXPECT_EQ(refreshes, 2) << "a request that a refresh already served needs no other one";
    FlushUIUpdate();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(IdleWorkTest, HandedOverDocumentsOpenOnePerPassAndPrintedOnesClose)
{
    queue = {
        {u"/a.rtf", icOpenDocument}, {u"/bad.rtf", icPrintDocument}, {u"/c.rtf", icPrintDocument}};
    IdleWork idle(services, queue);
    idle.Run();
    EXPECT_EQ(recorded.opened, std::vector<WideString>{u"/a.rtf"});
    recorded.enabled = false; // a modal dialog is up
    idle.Run();
    EXPECT_EQ(recorded.opened.size(), 1u);
    recorded.enabled = true;
    // The second document fails to open, so this pass issues no command; the next one opens
    // /c.rtf, prints it and closes it.
    idle.Run();
    idle.Run();
    EXPECT_EQ(recorded.opened, (std::vector<WideString>{u"/a.rtf", u"/bad.rtf", u"/c.rtf"}));
    EXPECT_EQ(recorded.commands, (std::vector<int32_t>{kCmdPrintDocument, kCmdCloseActiveDocument}))
        << "only the one that opened";
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(MainPendingFlags().OpeningQueuedFile);
}

TEST_F(IdleWorkTest, NothingRunsBeforeTheFirstIdleMessageOrDuringRecovery)
{
    queue = {{u"/a.rtf", icOpenDocument}};
    IdleWork idle(services, queue);
    RequestUIUpdate();
    ProgramRunFlags().StartupPending = true;
    idle.Run();
    // Resetting all flags drops StartupPending, so the next pass is held back by ErrorRecovery
    // alone.
    ProgramRunFlags() = {};
    ProgramRunFlags().ErrorRecovery = true;
    idle.Run();
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(recorded.opened.empty());
    EXPECT_EQ(idle.FirstIdleTick(), 0);
    ProgramRunFlags() = {};
    // The request and the queued file outlived both blocked passes; this first free pass serves
    // the request and records the tick.
    idle.Run();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(idle.FirstIdleTick(), now);
}

} // namespace
