// Safe copies across runs: a copy left by a run that died is offered at the next start and
// restored with its text; a copy whose run still goes is neither offered nor removed; an
// empty copy goes without a question; only the answer No gives copies up (to the trash).
#include "ServicesTestFixture.h"

#include "document/TDoc.h"
#include "files/DocumentFileState.h"
#include "files/FileCommandFlags.h"
#include "files/SafeCopy.h"
#include "files/SaveCommands.h"
#include "foundation/SafeCopyFolder.h"
#include "platform/SystemFolders.h"
#include "services/dispatcher/DocumentCaption.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// Set for the second process: the state folder it shares with the test that started it.
constexpr char kWriterEnv[] = "QM_SAFE_COPY_WRITER_STATE";

class SafeCopiesTest : public DispatcherTest
{
protected:
    void SetUp() override
    {
        DispatcherTest::SetUp();
        Dispatcher().Options.CreateNewDocAtStartup = false;
    }

    std::string Folder() { return U(GetSafeCopyFolder()); }

    std::vector<WideString> Found()
    {
        Dispatcher().FindSafeCopies();
        return Dispatcher().FoundSafeCopies();
    }

    // This test program again, running only the writer below; it leaves a file "ready"
    // in the state folder once its copy is written, then waits to be killed.
    pid_t StartWriter()
    {
        const std::string exe = platform::ExecutablePath();
        std::string filter = "--gtest_filter=SafeCopyWriterProcess.*";
        char *argv[] = {const_cast<char *>(exe.c_str()), filter.data(), nullptr};
        setenv(kWriterEnv, platform::UserStateFolder().c_str(), 1);
        pid_t pid = 0;
        const int started = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ);
        unsetenv(kWriterEnv);
        return started == 0 ? pid : -1;
    }

    static bool WaitFor(const std::string &path)
    {
        for (int i = 0; i < 600 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return fs::exists(path);
    }
};

TEST(SafeCopyWriterProcess, WritesACopyAndWaitsToBeKilled)
{
    const char *state = std::getenv(kWriterEnv);
    if (!state)
        GTEST_SKIP() << "only run as the second process of the restore test";
    struct Writer : DispatcherTest
    {
        void TestBody() override {}
        void Run(const std::string &shared)
        {
            SetUp();
            setenv("XDG_STATE_HOME", shared.c_str(), 1);
            ASSERT_TRUE(Dispatcher().OpenFile(WriteDocument("lost.rtf", Rtf("precious words"))));
            TDoc &doc = *Dispatcher().Document(0);
            doc.SetModified(true);
            doc.SetStateFlag(sfChangedSinceSafeCopy, true);
            AutoSave(doc);
            ASSERT_TRUE(doc.StateFlag(sfHasSafeCopy));
            WriteFile(shared + "/ready", "");
            pause(); // until SIGKILL: the copy must survive a death without clean-up
        }
    } writer;
    writer.Run(state);
}

TEST_F(SafeCopiesTest, ACopyOfAKilledRunIsOfferedAndRestoredWithItsText)
{
    const pid_t writer = StartWriter();
    ASSERT_GT(writer, 0);
    // However the test ends, the writer does not outlive it.
    struct Reaper
    {
        pid_t pid;
        ~Reaper()
        {
            if (pid > 0 && kill(pid, SIGKILL) == 0)
                waitpid(pid, nullptr, 0);
        }
    } reaper{writer};
    ASSERT_TRUE(WaitFor(platform::UserStateFolder() + "/ready"));
    std::vector<fs::path> copies;
    for (const auto &entry : fs::directory_iterator(Folder()))
        copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    const WideString copy = W(copies[0].string());

    // Still running: its copy is not ours to offer, and nothing removes it.
    EXPECT_TRUE(IsSafeCopyInUse(copy));
    EXPECT_TRUE(Found().empty());
    Dispatcher().OpenStartupDocuments();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(fs::exists(copies[0]));

    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    reaper.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_FALSE(IsSafeCopyInUse(copy));
    EXPECT_EQ(Found(), std::vector<WideString>{copy});
    Dispatcher().Options.ViewMode = vmPrintLayout;
    Dispatcher().Options.ViewModeTXT = vmDraftWrapped;
    answer = mrYes;
    Dispatcher().OpenStartupDocuments();
    ASSERT_EQ(messages,
              std::vector<AnsiString>{"Quillmar has found Safe Copies (1). Restore documents?"});
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    TDoc &restored = *Dispatcher().Document(0);
    EXPECT_EQ(TextOf(restored), "precious words\n");
    EXPECT_TRUE(Dispatcher().IsRestored(restored));
    EXPECT_EQ(restored.ViewMode(), vmPrintLayout) << "a formatted document, not a text file";
    EXPECT_TRUE(main_.recent.empty()) << "restored copies stay off the recent lists";
    // The restored document owns the copy now: no other start may offer it meanwhile.
    EXPECT_TRUE(IsSafeCopyInUse(copy));
    // The copy is not the user's file: Save asks for a name outside the safe-copy folder,
    // and closing asks to save, since freeing the document removes the copy.
    EXPECT_TRUE(restored.StateFlag(sfNeverSaved));
    EXPECT_TRUE(restored.Modified());
    EXPECT_NE(ExtractFilePath(restored.Path()), ExtractFilePath(copy));
    EXPECT_EQ(LowerFileExtension(restored.Path()), u".rtf");
    EXPECT_TRUE(Dispatcher().FoundSafeCopies().empty());
    // Its window says where it came from until it is saved under a name of its own.
    EXPECT_EQ(DocumentCaption(restored), restored.GetFilePath() + u" (restored)");
    ASSERT_EQ(FileSaveAs(restored, W(root_ + "/kept.rtf"), false), kFileSaved);
    EXPECT_EQ(DocumentCaption(restored), W(root_ + "/kept.rtf"));
}

TEST_F(SafeCopiesTest, EmptyCopiesGoSilentlyAndOnlyNoGivesTheRestUp)
{
    const std::string folder = Folder();
    WriteFile(folder + "~Qlm0.qad", "");
    WriteFile(folder + "~Qlm1.qad", Rtf("kept"));
    WriteFile(folder + "~Qlm1.qad~", Rtf("half-written")); // not a copy yet
    WriteFile(folder + ".~Qlm2.qad", Rtf("hidden"));
    EXPECT_EQ(Found(), std::vector<WideString>{W(folder + "~Qlm1.qad")});
    EXPECT_FALSE(fs::exists(folder + "~Qlm0.qad"));
    EXPECT_TRUE(messages.empty());

    // Closing the box or Cancel keeps the copy for the next start.
    for (const int32_t kept : {mrCancel, mrNone}) {
        answer = kept;
        Dispatcher().OpenStartupDocuments();
        EXPECT_TRUE(fs::exists(folder + "~Qlm1.qad")) << kept;
        EXPECT_EQ(Dispatcher().DocumentCount(), 0);
        EXPECT_EQ(Found().size(), 1u) << "offered again";
    }

    // No: the copy leaves the folder for the desktop's trash, where it can still be found.
    answer = mrNo;
    Dispatcher().OpenStartupDocuments();
    EXPECT_FALSE(fs::exists(folder + "~Qlm1.qad"));
    EXPECT_TRUE(Found().empty());
    bool inTrash = false;
    const std::string trash = platform::UserDataFolder() + "/Trash/files";
    for (const auto &entry : fs::directory_iterator(trash))
        inTrash |= entry.path().filename().string().rfind("~Qlm1", 0) == 0;
    EXPECT_TRUE(inTrash);
}

TEST_F(SafeCopiesTest, ACopyIsLockedWhileItsDocumentLivesAndRewrittenInPlace)
{
    ASSERT_TRUE(Dispatcher().OpenFile(WriteDocument("a.rtf", Rtf("first"))));
    TDoc &doc = *Dispatcher().Document(0);
    doc.SetModified(true);
    doc.SetStateFlag(sfChangedSinceSafeCopy, true);
    AutoSave(doc);
    const WideString copy = FileStateOf(doc).SafeCopyName;
    ASSERT_EQ(U(ExtractFilePath(copy)), Folder());
    EXPECT_TRUE(IsSafeCopyInUse(copy));

    // The next copy replaces the first under the same name and stays locked.
    doc.SetStateFlag(sfChangedSinceSafeCopy, true);
    AutoSave(doc);
    EXPECT_EQ(FileStateOf(doc).SafeCopyName, copy);
    EXPECT_TRUE(IsSafeCopyInUse(copy));
    EXPECT_FALSE(fs::exists(U(copy) + "~"));
    EXPECT_TRUE(Found().empty());

    // Freed with its document: nothing is left to offer.
    ForgetDocumentFileState(doc);
    EXPECT_FALSE(fs::exists(U(copy)));
}

} // namespace
