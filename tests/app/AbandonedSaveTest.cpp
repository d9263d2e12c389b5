// A save killed half-way leaves its temporary file beside the document; the next save of
// that document clears it, and never a temporary file whose writer is still at work.
#include "SessionFixture.h"

#include "platform/AtomicFile.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AbandonedSaveTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // The names in the scratch root that start with a dot: temporary files of ours.
    std::vector<std::string> HiddenFiles() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(root_))
            if (entry.path().filename().string().starts_with('.'))
                names.push_back(entry.path().filename().string());
        return names;
    }

    // A process that starts writing path and is killed before it finishes, as a save cut
    // short by kill -9 or a crash.
    static void KilledWhileWriting(const std::string &path)
    {
        const pid_t child = fork();
        if (child == 0) {
            platform::AtomicFileWriter writer(path);
            if (writer.Open() && writer.Write("{\\rtf1 half", 11))
                raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(AbandonedSaveTest, TheNextSaveClearsAKilledSavesTemporaryFileButNotALiveOne)
{
    TDoc &doc = OpenRtf(dialogs_, "letter.rtf", "Dear reader");
    const std::string path = root_ + "/letter.rtf";
    KilledWhileWriting(path);
    const std::vector<std::string> leftover = HiddenFiles();
    ASSERT_EQ(leftover.size(), 1u) << "the killed save leaves its file";

    platform::AtomicFileWriter live(path); // another save of the same file, still at work
    ASSERT_TRUE(live.Open());
    std::vector<std::string> working = HiddenFiles();
    std::erase(working, leftover[0]);
    ASSERT_EQ(working.size(), 1u);

    doc.SetModified(true);
    ExecuteCommand(kCmdSaveDocument);

    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_FALSE(doc.Modified());
    EXPECT_NE(ReadFile(path).find("Dear reader"), std::string::npos);
    EXPECT_EQ(HiddenFiles(), working) << "the killed save's file is gone, the live one stays";
    EXPECT_TRUE(live.Write("x", 1));
}

} // namespace
