/*
 * Checks that run folders are private to their user and that only those left by ended processes
 * count as abandoned. Each test works in its own temporary parent folder, which TearDown removes
 * with its contents. A live run is the test process itself; an ended one is a forked child that
 * sends its folder's path back through a pipe.
 */
#include "platform/PrivateRunFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PrivateRunFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/qm-runs-XXXXXX";
        parent_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(parent_); }

    // A run folder made by a child process that has ended since.
    std::string FolderOfEndedRun()
    {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        if (child == 0) {
            std::string folder = platform::CreatePrivateRunFolder(parent_);
            ssize_t written = write(pipeEnds[1], folder.data(), folder.size());
            // _exit skips the exit handlers and static destructors that the child inherited from
            // the test program.
            _exit(written == static_cast<ssize_t>(folder.size()) ? 0 : 1);
        }
        // With this end left open, read would block forever if the child ended without writing.
        close(pipeEnds[1]);
        char buffer[512];
        ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        close(pipeEnds[0]);
        waitpid(child, nullptr, 0);
        return std::string(buffer, n > 0 ? n : 0);
    }

    std::string parent_;
};

TEST_F(PrivateRunFolder, IsPrivateAndHeldWhileTheRunLasts)
{
    std::string folder = platform::CreatePrivateRunFolder(parent_);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(folder.starts_with(parent_ + "/" + platform::kRunFolderPrefix));
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(platform::IsAbandonedRunFolder(folder));
    EXPECT_NE(platform::CreatePrivateRunFolder(parent_), folder);
}

TEST_F(PrivateRunFolder, OnlyFoldersOfEndedRunsAreAbandoned)
{
    std::string ended = FolderOfEndedRun();
    ASSERT_FALSE(ended.empty());
    EXPECT_TRUE(platform::IsAbandonedRunFolder(ended));

    fs::create_directory(parent_ + "/Other-folder");
    EXPECT_FALSE(platform::IsAbandonedRunFolder(parent_ + "/Other-folder"));
    // The link leads to a folder just found abandoned, yet must itself be refused.
    fs::create_directory_symlink(ended, parent_ + "/Quillmar-link");
    EXPECT_FALSE(platform::IsAbandonedRunFolder(parent_ + "/Quillmar-link"));
    EXPECT_FALSE(platform::IsAbandonedRunFolder(parent_ + "/Quillmar-missing"));
}

} // namespace
