// Safe copies across runs: a copy left by a run that died is offered at the next start and
// restored with its text; a copy whose run still goes is neither offered nor removed; an
// empty copy goes without a question; only the answer No gives copies up (to the trash).
#include "ServicesTestFixture.h"

#include "document/TDoc.h"
#include "editing/text/Typing.h"
#include "files/DocumentFileState.h"
#include "files/DocumentLoader.h"
#include "files/FileCommandFlags.h"
#include "files/SafeCopy.h"
#include "files/SaveCommands.h"
#include "foundation/SafeCopyFolder.h"
#include "foundation/TMemory.h"
#include "platform/SystemFolders.h"
#include "services/dispatcher/DocumentCaption.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// Set for the second process: the state folder it shares with the test that started it,
// and the documents it opens, changes and leaves copied, separated by ";".
constexpr char kWriterEnv[] = "QM_SAFE_COPY_WRITER_STATE";
constexpr char kWriterFilesEnv[] = "QM_SAFE_COPY_WRITER_FILES";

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

    // This test program again, running only the writer below on the files named; it
    // leaves a file "ready" in the state folder, listing the documents' full names, once
    // their copies are written, then waits to be killed.
    pid_t StartWriter(const std::string &files = "lost.rtf")
    {
        const std::string exe = platform::ExecutablePath();
        std::string filter = "--gtest_filter=SafeCopyWriterProcess.*";
        char *argv[] = {const_cast<char *>(exe.c_str()), filter.data(), nullptr};
        setenv(kWriterEnv, platform::UserStateFolder().c_str(), 1);
        setenv(kWriterFilesEnv, files.c_str(), 1);
        pid_t pid = 0;
        const int started = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ);
        unsetenv(kWriterEnv);
        unsetenv(kWriterFilesEnv);
        return started == 0 ? pid : -1;
    }

    // The writer's run ended by SIGKILL, as in a crash; the names of its documents.
    std::vector<WideString> CrashedWriter(const std::string &files)
    {
        const pid_t writer = StartWriter(files);
        EXPECT_GT(writer, 0);
        const std::string ready = platform::UserStateFolder() + "/ready";
        const bool written = WaitFor(ready);
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(written && WIFSIGNALED(status));
        std::vector<WideString> names;
        std::istringstream lines(ReadFile(ready));
        for (std::string line; std::getline(lines, line);)
            names.push_back(W(line));
        return names;
    }

    void RestoreBesideACommandLineFile(const std::string &files);

    static bool WaitFor(const std::string &path)
    {
        for (int i = 0; i < 600 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return fs::exists(path);
    }
};

TEST(SafeCopyWriterProcess, WritesCopiesAndWaitsToBeKilled)
{
    const char *state = std::getenv(kWriterEnv);
    const char *files = std::getenv(kWriterFilesEnv);
    if (!state || !files)
        GTEST_SKIP() << "only run as the second process of the restore tests";
    struct Writer : DispatcherTest
    {
        void TestBody() override {}
        void Run(const std::string &shared, const std::string &files)
        {
            SetUp();
            setenv("XDG_STATE_HOME", shared.c_str(), 1);
            std::string names;
            std::istringstream list(files);
            for (std::string name; std::getline(list, name, ';');) {
                const bool text = name.ends_with(".txt");
                const std::string words = "precious words of " + name;
                ASSERT_TRUE(Dispatcher().OpenFile(WriteDocument(name, text ? words : Rtf(words))));
                TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
                doc.SetModified(true);
                doc.SetStateFlag(sfChangedSinceSafeCopy, true);
                AutoSave(doc);
                ASSERT_TRUE(doc.StateFlag(sfHasSafeCopy));
                names += U(doc.Path()) + "\n";
            }
            WriteFile(shared + "/ready", names);
            pause(); // until SIGKILL: the copies must survive a death without clean-up
        }
    } writer;
    writer.Run(state, files);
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
    std::string original = ReadFile(platform::UserStateFolder() + "/ready");
    original.pop_back(); // one name and its line end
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
    EXPECT_EQ(TextOf(restored), "precious words of lost.rtf\n");
    EXPECT_TRUE(Dispatcher().IsRestored(restored));
    EXPECT_EQ(restored.ViewMode(), vmPrintLayout) << "a formatted document, not a text file";
    EXPECT_TRUE(main_.recent.empty()) << "restored copies stay off the recent lists";
    // The restored document owns the copy now: no other start may offer it meanwhile.
    EXPECT_TRUE(IsSafeCopyInUse(copy));
    // It is the document the copy was made of again, under its name; Save asks for a
    // name all the same, and closing asks to save, since freeing it removes the copy.
    EXPECT_EQ(U(restored.Path()), original);
    EXPECT_TRUE(restored.StateFlag(sfReopenedSafeCopy));
    EXPECT_TRUE(restored.Modified());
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

// However many copies a crash left, each becomes a document of its own and a file named on
// the command line opens beside them: a restored document is never taken for the blank
// start-up document and closed, which would remove its copy unseen.
void SafeCopiesTest::RestoreBesideACommandLineFile(const std::string &files)
{
    const std::vector<WideString> names = CrashedWriter(files);
    const std::vector<WideString> copies = Found();
    ASSERT_EQ(copies.size(), names.size());
    Dispatcher().Options.CreateNewDocAtStartup = true;
    Dispatcher().Startup.Mode = 1;
    Dispatcher().Startup.Files = {WriteDocument("named.rtf", Rtf("named"))};
    answer = mrYes;
    Dispatcher().OpenStartupDocuments();
    ASSERT_EQ(Dispatcher().DocumentCount(), static_cast<int32_t>(names.size()) + 1);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(IsDocumentOpen(names[i])) << U(names[i]);
        EXPECT_TRUE(IsSafeCopyInUse(copies[i])) << "held by its restored document";
    }
    EXPECT_TRUE(IsDocumentOpen(Dispatcher().Startup.Files.front()));
}

TEST_F(SafeCopiesTest, OneCopyIsRestoredBesideAFileOnTheCommandLine)
{
    RestoreBesideACommandLineFile("one.rtf");
}

TEST_F(SafeCopiesTest, ThreeCopiesAreRestoredBesideAFileOnTheCommandLine)
{
    RestoreBesideACommandLineFile("one.rtf;two.rtf;three.rtf");
}

// A restored document is the one the copy was made of, in name and format, and is
// unsaved work like any other: its copy is rewritten when it changes.
TEST_F(SafeCopiesTest, ARestoredDocumentKeepsItsNameAndFormatAndIsCopiedAgain)
{
    const std::vector<WideString> names = CrashedWriter("notes.txt");
    ASSERT_EQ(names.size(), 1u);
    const std::vector<WideString> copies = Found();
    ASSERT_EQ(copies.size(), 1u);
    answer = mrYes;
    Dispatcher().OpenStartupDocuments();
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    TDoc &restored = *Dispatcher().Document(0);
    EXPECT_EQ(restored.Path(), names.front());
    EXPECT_EQ(restored.Format(), dfText);
    EXPECT_EQ(DocumentCaption(restored), names.front() + u" (restored)");
    EXPECT_TRUE(restored.Modified());

    // Nothing changed yet: the copy found is its copy as it stands.
    AutoSave(restored);
    EXPECT_EQ(FileStateOf(restored).SafeCopyName, copies.front());

    const std::string found = TextOf(restored);
    TMemory typed;
    typed.Append(u"more ", 10);
    TypeText(restored, typed, 0);
    ASSERT_NE(TextOf(restored), found);
    restored.SetStateFlag(sfChangedSinceSafeCopy, true);
    AutoSave(restored);
    EXPECT_EQ(FileStateOf(restored).SafeCopyName, copies.front());
    EXPECT_TRUE(IsSafeCopyInUse(copies.front()));
    const std::unique_ptr<TDoc> copy = LoadFileWithoutWindow(copies.front());
    ASSERT_TRUE(copy);
    EXPECT_EQ(TextOf(*copy), TextOf(restored));
}

} // namespace
