/*
 * Exercises the temporary folder of a run against a scratch root: where it is made, which names
 * are handed out inside it, and what cleaning deletes. GetTempFolder gives the folder, and the
 * name and folder makers build paths under it. CleanTempFolder removes this run's folder and those
 * of ended runs, so the last test forks a child to own a second folder and steers its lifetime
 * through two pipes.
 */
#include "foundation/TempFiles.h"

#include "ScratchFolders.h"
#include "platform/PrivateRunFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TempFilesTest : public ScratchFolders
{
};

TEST_F(TempFilesTest, TheRunsFolderIsPrivate)
{
    std::string folder = U(GetTempFolder());
    EXPECT_TRUE(folder.starts_with(root_ + "/tmp/" + platform::kRunFolderPrefix)) << folder;
    EXPECT_EQ(folder.back(), '/');
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits that stat reports in the same field; 0700 leaves access to
    // the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call must return the same folder, since the paths already handed out lie in it.
    EXPECT_EQ(GetTempFolder(), W(folder));
}

TEST_F(TempFilesTest, PortableRunsKeepTheirTemporaryFilesBesideTheProgram)
{
    std::string program = Make("stick/Quillmar") + "/";
    PlaceProgram(program, true, root_ + "/stick");
    EXPECT_TRUE(U(GetTempFolder()).starts_with(program + "Temp/" + platform::kRunFolderPrefix));
}

TEST_F(TempFilesTest, NamesNeverRepeatWithinARun)
{
    std::string folder = U(GetTempFolder());
    // Occupies the number 0 beforehand, so the name maker has to step over a file it did not
    // create.
    WriteFile(folder + "~Qlm0.tmp", "taken");
    std::set<WideString> names;
    for (int i = 0; i < 5; ++i) {
        WideString name = MakeTempFileNameOfKind(0);
        EXPECT_FALSE(fs::exists(U(name)));
        EXPECT_TRUE(names.insert(name).second);
        WriteFile(U(name), "");
        fs::remove(U(name)); // deleted again: the name still is not handed out twice
    }
    EXPECT_FALSE(names.contains(W(folder + "~Qlm0.tmp")));
    EXPECT_TRUE(U(MakeTempFileNameOfKind(1)).ends_with(".qad"));
    EXPECT_TRUE(U(MakeTempFileNameOfKind(3)).ends_with(".bmp"));
    std::string plain = U(MakeTempFileNamePlain(u".png"));
    EXPECT_TRUE(plain.starts_with(folder + "Qlm") && plain.ends_with(".png")) << plain;
}

TEST_F(TempFilesTest, UniqueFoldersAndUsableNames)
{
    std::string first = U(CreateUniqueTempFolder());
    std::string second = U(CreateUniqueTempFolder());
    EXPECT_EQ(first, U(GetTempFolder()) + "~Qlm0/");
    EXPECT_EQ(second, U(GetTempFolder()) + "~Qlm1/");
    EXPECT_TRUE(fs::is_directory(second));

    EXPECT_TRUE(TempFileNameUsable(u"new.txt"));
    EXPECT_FALSE(fs::exists(U(GetTempFolder()) + "new.txt")); // the test file is gone again
    WriteFile(U(GetTempFolder()) + "old.txt", "x");
    EXPECT_TRUE(TempFileNameUsable(u"old.txt"));
    EXPECT_FALSE(TempFileNameUsable(u"no/such/folder.txt"));
}

TEST_F(TempFilesTest, CleaningRemovesOnlyFoldersOfEndedRuns)
{
    std::string tmp = root_ + "/tmp";
    std::string mine = U(GetTempFolder());
    WriteFile(mine + "~Qlm0.tmp", "x");
    fs::create_directory(mine + "~Qlm0");

    // The run of another process, still going.
    int ready[2], quit[2];
    // ready carries the child's folder path to the parent; quit keeps the child alive until the
    // parent writes a byte.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(quit), 0);
    pid_t child = fork();
    if (child == 0) {
        // Made directly, because the child's memory is a copy of the parent's, where GetTempFolder
        // has already run.
        std::string folder = platform::CreatePrivateRunFolder(tmp);
        ssize_t n = write(ready[1], folder.data(), folder.size());
        char c;
        n = read(quit[0], &c, 1);
        // _exit skips the exit handlers and static destructors copied from the test program.
        _exit(n == 1 ? 0 : 1);
    }
    char buffer[512];
    // Blocks until the child has sent its path, so its folder exists before the cleaning starts.
    ssize_t n = read(ready[0], buffer, sizeof buffer);
    std::string running(buffer, n > 0 ? n : 0);
    std::string otherFile = tmp + "/~Qlm5.tmp"; // not ours to delete
    WriteFile(otherFile, "x");

    CleanTempFolder();
    EXPECT_FALSE(fs::exists(mine));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(otherFile));
    ASSERT_EQ(write(quit[1], "q", 1), 1);
    // The child must have ended before the second cleaning, or its folder would still count as in
    // use.
    waitpid(child, nullptr, 0);
    GetTempFolder();
    CleanTempFolder();
    EXPECT_FALSE(fs::exists(running)); // its run has ended now
}

} // namespace
