/*
 * Checks how a second start of the program finds a running one and passes its work on. Instances
 * meet in a private folder, where each has a lock file that shows it is alive and a socket that
 * takes messages. The first tests try the message handler, the folder, the channel and the
 * registry inside this process; the later ones start the real program while this process acts as
 * the running instance. Requests to that instance are answered from this thread's event loop, so a
 * test that expects an answer has to keep the loop turning while it waits.
 */
#include "app/instance/HandOff.h"
#include "app/instance/InstanceChannel.h"
#include "app/instance/InstanceFolder.h"
#include "app/instance/InstanceRegistry.h"
#include "app/instance/TInstanceMessageHandler.h"
#include "app/instance/TInstanceServer.h"
#include "platform/Unicode.h"

#include "tests/support/GuiApp.h"
#include "tests/support/ManualClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A private runtime folder per test, standing in for the user's.
class SingleInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qm-instance-XXXXXX";
        root_ = mkdtemp(pattern);
        // The name below the root has to be the one the program itself uses under XDG_RUNTIME_DIR,
        // or a started program would not meet this process.
        folder_ = *OpenPrivateFolder(root_ + "/Quillmar");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the event loop until the future is ready.
    template <typename T> T Wait(std::future<T> &future)
    {
        // Waits in slices of 5 ms with the event loop run in between. Blocking in get() would stop
        // the server on this thread from answering, and the future would then wait for an answer
        // that cannot come.
        while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return future.get();
    }

    std::string root_;
    AnsiString folder_;
};

// A lock file as a crashed process leaves it: this process's own lock content with the
// id of a process that has ended.
void WriteLockOfGoneProcess(const AnsiString &path, const AnsiString &goneId)
{
    // The lock is taken under a neighbouring name, so that the file at the wanted path is written
    // by hand and no QLockFile holds it.
    QString own = QString::fromStdString(path + ".own");
    QLockFile lock(own);
    ASSERT_TRUE(lock.tryLock(0));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read while the lock is held, because unlocking removes the file.
    QByteArray content = file.readAll();
    file.close();
    lock.unlock();
    // The first line holds the process id. The rest is kept from the line break on, so
    // "4321\nname" with the gone id 77 becomes "77\nname".
    content = QByteArray::fromStdString(goneId) + content.mid(content.indexOf('\n'));
    std::ofstream(path) << content.toStdString();
}

// A minimized window that counts the requests.
class CountingWindow final : public InstanceWindow
{
public:
    bool Busy() override { return busy; }
    bool IsMinimized() override { return true; }
    void BringToFront() override { ++raised; }
    void Minimize() override { ++minimized; }

    bool busy = false;
    int raised = 0;
    int minimized = 0;
};

TEST(InstanceMessageHandler, AnswersByCodeAndQueuesDocuments)
{
    CountingWindow window;
    TInstanceMessageHandler handler(&window, false, true);
    EXPECT_EQ(handler.Answer(icBringToFront, {}), 0u);
    EXPECT_EQ(handler.Answer(icQueryInstance, {}), 1u);
    EXPECT_EQ(handler.Answer(icOpenDocument, "/tmp/a.rtf"), 0u);
    EXPECT_EQ(handler.Answer(icPrintDocument, "/tmp/b.rtf"), 0u);
    EXPECT_EQ(handler.Answer(icIsMinimized, {}), 1u);
    EXPECT_EQ(handler.Answer(icMinimize, {}), 0u);
    EXPECT_EQ(handler.Answer(icFactorySettings, {}), 1u);
    // A bare 7 gets 0 too, and the counts below show that it neither raised the window nor queued
    // anything.
    EXPECT_EQ(handler.Answer(7, {}), 0u);
    EXPECT_EQ(window.raised, 1);
    EXPECT_EQ(window.minimized, 1);
    ASSERT_EQ(handler.QueuedFiles().size(), 2u);
    EXPECT_EQ(handler.QueuedFiles()[0].fileName, u"/tmp/a.rtf");
    EXPECT_EQ(handler.QueuedFiles()[1].code, icPrintDocument);

    window.busy = true;
    EXPECT_EQ(handler.Answer(icQueryInstance, {}), 0u) << "a busy instance is not chosen";
    // With the second argument true the handler turns the query down and queues nothing. The
    // missing window is not the cause: the handler of SecondStart has none either and does take
    // documents.
    TInstanceMessageHandler printing(nullptr, true, false);
    EXPECT_EQ(printing.Answer(icQueryInstance, {}), 0u);
    EXPECT_EQ(printing.Answer(icOpenDocument, "/tmp/a.rtf"), 0u);
    EXPECT_TRUE(printing.QueuedFiles().empty());
}

TEST(InstanceFolder, RefusesFoldersOthersCanEnter)
{
    char pattern[] = "/tmp/qm-folder-XXXXXX";
    std::string root = mkdtemp(pattern);
    EXPECT_TRUE(OpenPrivateFolder(root + "/made").has_value());
    struct stat info
    {
    };
    ASSERT_EQ(stat((root + "/made").c_str(), &info), 0);
    // The mask leaves the permission bits without the file type: full access for the owner and
    // none for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    fs::create_directory(root + "/open");
    // Set with chmod, since the mode of a newly created folder depends on the process's umask.
    chmod((root + "/open").c_str(), 0755);
    EXPECT_FALSE(OpenPrivateFolder(root + "/open").has_value());
    // The link leads to the folder accepted above, so it is refused for being a link and not for
    // its target's permissions.
    fs::create_directory_symlink(root + "/made", root + "/link");
    EXPECT_FALSE(OpenPrivateFolder(root + "/link").has_value());
    fs::remove_all(root);
}

TEST_F(SingleInstance, MessagesCarryLongPathsBothWays)
{
    std::vector<std::pair<uint32_t, AnsiString>> received;
    TInstanceServer server(folder_);
    ASSERT_TRUE(server.Listen([&](uint32_t code, const AnsiString &payload) {
        received.emplace_back(code, payload);
        // The answer is made from the code, so the 42 expected below (icOpenDocument is 2) proves
        // that the code arrived and that the reply came from this function.
        return code + 40;
    }));
    // More than 5000 bytes, ending in letters that take two bytes each in UTF-8, so a message cut
    // short or converted on the way would not compare equal.
    AnsiString longPath = "/tmp/" + AnsiString(5000, 'x') + "/d\xC3\xA9j\xC3\xA0.rtf";
    // Sending blocks until the answer is there, so it needs a thread of its own. The async policy
    // is required: a deferred future never reports ready, and Wait would loop for ever.
    auto answer = std::async(std::launch::async, [&] {
        return SendInstanceMessage(server.SocketPath(), icOpenDocument, longPath);
    });
    EXPECT_EQ(Wait(answer), 42u);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].second, longPath);

    server.Close();
    // Once the server is closed the sender gets no value at all, which callers can tell from an
    // answer of 0.
    EXPECT_FALSE(SendInstanceMessage(server.SocketPath(), icQueryInstance, {}, 500).has_value());
}

TEST_F(SingleInstance, SilentPeerTimesOut)
{
    // A socket that accepts but never answers: the event loop of the server never runs.
    TInstanceServer server(folder_);
    ASSERT_TRUE(server.Listen([](uint32_t, const AnsiString &) { return 1u; }));
    // Sent from the server's own thread, so its loop cannot run meanwhile and the 300 ms limit has
    // to end the call.
    EXPECT_FALSE(SendInstanceMessage(server.SocketPath(), icQueryInstance, {}, 300).has_value());
}

TEST_F(SingleInstance, AGoneInstanceIsReleasedWithoutWaiting)
{
    QProcess gone;
    gone.start("true", {});
    ASSERT_TRUE(gone.waitForStarted());
    // Has to be read while the process object still counts as running, because processId() is 0
    // once the end has been noticed.
    AnsiString staleId = std::to_string(gone.processId());
    ASSERT_TRUE(gone.waitForFinished());
    WriteLockOfGoneProcess(folder_ + "/instance-" + staleId + ".lock", staleId);
    std::ofstream(InstanceSocketPath(folder_, staleId)).close();
    // Process 1 exists on a running system, so this leftover has to be judged by its missing lock
    // and not by whether the process is alive.
    std::ofstream(InstanceSocketPath(folder_, "1")).close(); // a socket without a lock
    ManualClock clock;
    InstanceRegistry registry(folder_);
    // Registering clears the leftovers: the checks below find the dead instance's lock and both
    // sockets gone, and no other instance reported.
    ASSERT_TRUE(registry.Register());
    EXPECT_FALSE(registry.InstanceFound());
    EXPECT_FALSE(fs::exists(folder_ + "/instance-" + staleId + ".lock"));
    EXPECT_FALSE(fs::exists(InstanceSocketPath(folder_, staleId)));
    EXPECT_FALSE(fs::exists(InstanceSocketPath(folder_, "1")));
    EXPECT_FALSE(
        HandOffToRunningInstance(registry, ParseCommandLine({u"quillmar", u"/tmp/a.rtf"}), false));
    // With no other instance left, the hand-off gives up at once instead of waiting for one to
    // answer.
    EXPECT_EQ(clock.Sleeps(), 0);
    EXPECT_TRUE(fs::exists(folder_ + "/instance-" + InstanceRegistry::OwnId() + ".lock"));
    registry.Unregister();
    EXPECT_FALSE(fs::exists(folder_ + "/instance-" + InstanceRegistry::OwnId() + ".lock"));
}

TEST_F(SingleInstance, ALiveInstanceWithoutAnswerIsAwaitedForAboutThreeSeconds)
{
    // Another process that holds its lock but has no window yet: still starting.
    QLockFile starting(QString::fromStdString(folder_ + "/instance-1.lock"));
    // Held by this process for the whole wait, so the registry sees a live entry although nothing
    // listens on a socket for it.
    ASSERT_TRUE(starting.tryLock(0));
    ManualClock clock;
    InstanceRegistry registry(folder_);
    ASSERT_TRUE(registry.Register());
    EXPECT_TRUE(registry.InstanceFound());
    for (std::vector<WideString> ownStart :
         {std::vector<WideString>{u"quillmar", u"-pt", u"/tmp/a.rtf", u"Laser"},
          std::vector<WideString>{u"quillmar", u"-sfn", u"s.ini"}})
        EXPECT_FALSE(HandOffToRunningInstance(registry, ParseCommandLine(ownStart), false));
    EXPECT_FALSE(HandOffToRunningInstance(registry, ParseCommandLine({u"quillmar"}), true))
        << "bit 14 of FlagsDOff: a start without documents is an instance of its own";
    EXPECT_EQ(clock.Sleeps(), 0) << "none of these asks a running instance";

    const THandOffTimings timings;
    EXPECT_FALSE(HandOffToRunningInstance(registry, ParseCommandLine({u"quillmar", u"/tmp/a.rtf"}),
                                          false, timings));
    // There is a pause between tries but none after the last, so three tries would pause twice.
    // The hand-offs before this one slept for 0 ms, so the total belongs to this call alone.
    EXPECT_EQ(clock.SleptMs(), (timings.findTries - 1) * timings.pauseMs);
    EXPECT_TRUE(fs::exists(folder_ + "/instance-1.lock")) << "a live entry stays";

    // It ends while a second start waits: the wait ends with it.
    int32_t sleepsBefore = clock.Sleeps();
    starting.unlock();
    EXPECT_FALSE(HandOffToRunningInstance(registry, ParseCommandLine({u"quillmar", u"/tmp/a.rtf"}),
                                          false, timings));
    // The registry had found the instance before its lock was released, so an unchanged count
    // shows that the hand-off looks at the lock again and does not rely on the earlier finding.
    EXPECT_EQ(clock.Sleeps(), sleepsBefore);
}

// The real program, started as a second instance while this test process plays the
// running one.
class SecondStart : public SingleInstance
{
protected:
    void SetUp() override
    {
        SingleInstance::SetUp();
        // This process registers itself and listens before any program is started, so the started
        // one finds an instance that can answer.
        registry_ = std::make_unique<InstanceRegistry>(folder_);
        ASSERT_TRUE(registry_->Register());
        server_ = std::make_unique<TInstanceServer>(folder_);
        ASSERT_TRUE(server_->Listen([this](uint32_t code, const AnsiString &payload) {
            // Noted before the handler answers, so the tests can check the exact order of
            // requests, including those that queue nothing.
            codes_.push_back(code);
            return handler_.Answer(code, payload);
        }));
    }
    void TearDown() override
    {
        // The server and the registry keep files in the folder, so they go before the base class
        // deletes it.
        server_.reset();
        registry_.reset();
        SingleInstance::TearDown();
    }

    // Runs the program to its end; its standard output.
    AnsiString Run(const QStringList &arguments)
    {
        QProcess program;
        Start(program, arguments);
        // The program's end may be noticed inside processEvents, after which
        // waitForFinished answers false for good: poll the state, with a deadline.
        QDeadlineTimer deadline(60000);
        while (program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            program.waitForFinished(5);
            // The started program may be waiting for an answer from this process, which is given
            // here. Without it the program would run into its own time limits.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(program.state(), QProcess::NotRunning) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        return program.readAllStandardOutput().toStdString();
    }

    // Starts the program and waits until it answers as a running instance beside this
    // one; then ends it. False when it never became one.
    bool RunsAsInstance(const QStringList &arguments)
    {
        QProcess program;
        Start(program, arguments);
        const bool serving = WaitUntilServing(program);
        program.terminate();
        program.waitForFinished(10000);
        return serving;
    }

    bool WaitUntilServing(QProcess &program)
    {
        QDeadlineTimer deadline(60000);
        bool serving = false;
        // Ends on the first of three events: the program serves, it has ended, or a minute has
        // passed. The second keeps a program that handed its work over from costing the full
        // minute.
        while (!serving && program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            program.waitForFinished(20);
            QCoreApplication::processEvents();
            // This process is registered and counts as one, so the second is the started program.
            serving = CountInstanceWindows(*registry_) >= 2;
        }
        return serving;
    }

    void Start(QProcess &program, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString root = QString::fromStdString(root_);
        // Leads the program to the folder this test registered in. The entries after it keep its
        // settings and data below the test's root, away from the user's own.
        environment.insert("XDG_RUNTIME_DIR", root);
        environment.insert("HOME", root + "/home");
        environment.insert("XDG_CONFIG_HOME", root + "/config");
        environment.insert("XDG_DATA_HOME", root + "/data");
        environment.insert("XDG_CACHE_HOME", root + "/cache");
        program.setProcessEnvironment(environment);
        // Relative file names on the command line are resolved against this folder, which the
        // tests rely on for the full paths they expect.
        program.setWorkingDirectory(root);
        program.start(QM_PROGRAM_FILE, arguments);
        EXPECT_TRUE(program.waitForStarted());
    }

    std::vector<WideString> QueuedNames() const
    {
        std::vector<WideString> names;
        for (const TQueuedFile &file : handler_.QueuedFiles())
            names.push_back(file.fileName);
        return names;
    }

    // Looks for a settings file under each of the names and places it might be written to, the
    // working folder included, so that a start which only hands over can be shown to leave none.
    bool SettingsWritten() const
    {
        for (const char *sub : {"/config", "/data", "/home", "/home/Documents"})
            for (const char *name : {"/Quillmar/Quillmar.ini", "/Quillmar.ini", "/s.ini"})
                if (fs::exists(root_ + sub + name))
                    return true;
        return fs::exists(root_ + "/s.ini");
    }

    std::unique_ptr<InstanceRegistry> registry_;
    std::unique_ptr<TInstanceServer> server_;
    TInstanceMessageHandler handler_{nullptr, false, false};
    std::vector<uint32_t> codes_;
};

TEST_F(SecondStart, HandsItsDocumentsOverInOrderAndEnds)
{
    // Mixes relative names, a full path with a blank and a switch between the files. The switch
    // must not be taken for a document or upset the order.
    AnsiString output = Run({"b.rtf", QString::fromStdString(root_) + "/a b.rtf", "-r", "c.docx"});
    EXPECT_EQ(output, "") << "the second process never became an instance";
    auto root = platform::Utf8ToWide(root_);
    // The relative names arrive as full paths, since the receiving instance may have another
    // working folder.
    EXPECT_EQ(QueuedNames(),
              (std::vector<WideString>{root + u"/b.rtf", root + u"/a b.rtf", root + u"/c.docx"}));
    // Two queries come first, then the instance is brought to the front, and then there is one
    // request for each document in command line order.
    EXPECT_EQ(codes_, (std::vector<uint32_t>{icQueryInstance, icQueryInstance, icBringToFront,
                                             icOpenDocument, icOpenDocument, icOpenDocument}));
    EXPECT_FALSE(SettingsWritten());
    EXPECT_TRUE(handler_.QueuedFiles().front().code == icOpenDocument);
}

TEST_F(SecondStart, PrintsThroughTheInstanceUnlessItPrintsItself)
{
    Run({"-p", "x.rtf"});
    ASSERT_EQ(handler_.QueuedFiles().size(), 1u);
    // The file travels like a document to open, and the code alone marks it for printing.
    EXPECT_EQ(handler_.QueuedFiles()[0].code, icPrintDocument);
}

TEST_F(SecondStart, SomeSwitchesAlwaysStartANewInstance)
{
    // Each of these starts has a document it could hand over, so it is the switches that keep it
    // from doing so.
    for (QStringList arguments :
         {QStringList{"-dls", "a.rtf"}, QStringList{"-sfn", "s.ini", "a.rtf"},
          QStringList{"-npd", "-p", "a.rtf"}}) {
        EXPECT_TRUE(RunsAsInstance(arguments)) << arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(handler_.QueuedFiles().empty());
    EXPECT_TRUE(codes_.empty()) << "not even asked";
}

TEST_F(SecondStart, WithoutDocumentsTheInstanceComesToTheFront)
{
    EXPECT_EQ(Run({}), "");
    // The same opening sequence as with documents, without any open request after it.
    EXPECT_EQ(codes_, (std::vector<uint32_t>{icQueryInstance, icQueryInstance, icBringToFront}));
}

TEST_F(SecondStart, ARequestToEndRunsTheNormalShutdown)
{
    const fs::path settings = fs::path(root_) / "config/Quillmar/Quillmar.ini";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess program;
        // This switch makes the program an instance of its own. Without it, it would hand over to
        // this process and end before a signal could reach it.
        Start(program, {"-dls"});
        // The signal is sent once the program serves, so that it meets a fully started instance.
        ASSERT_TRUE(WaitUntilServing(program)) << signal;
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(60000)) << signal;
        // A process killed by the signal itself would be reported as a crash exit, so a normal
        // exit means that the program handled it.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(program.exitCode(), 0) << signal;
        EXPECT_EQ(CountInstanceWindows(*registry_), 1) << signal;
        std::vector<std::string> left;
        for (const auto &entry : fs::directory_iterator(folder_))
            left.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(left.begin(), left.end());
        const std::string own = "instance-" + InstanceRegistry::OwnId();
        EXPECT_EQ(left, (std::vector<std::string>{own + ".lock", own + ".socket"}))
            << "the instance removed its own files on " << signal;
        std::ifstream saved(settings);
        const std::string text((std::istreambuf_iterator<char>(saved)),
                               std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("[MainWnd]"), std::string::npos) << "settings saved on " << signal;
        // Removed so that the next signal has to write the file anew and cannot pass on what the
        // previous one saved.
        fs::remove(settings);
    }
}

} // namespace
