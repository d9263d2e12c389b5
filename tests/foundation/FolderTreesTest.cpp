/*
 * Checks copying, moving, searching, measuring and deleting folder trees on real files below
 * root_. Most tests build the same small source tree with MakeSource, run one operation and look
 * at what is left, often through the sorted listing from Tree. Hidden entries and symbolic links
 * are placed on purpose, because the operations treat them differently from ordinary files.
 */
#include "foundation/FolderTrees.h"

#include "ScratchFolders.h"
#include "platform/Status.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

namespace fs = std::filesystem;

namespace {

class FolderTreesTest : public ScratchFolders
{
protected:
    // src/a.txt, src/sub/b.txt, src/sub/deep/c.rtf, src/.hidden, src/empty/
    std::string MakeSource()
    {
        std::string src = Make("src");
        Make("src/sub/deep");
        Make("src/empty");
        WriteFile(src + "/a.txt", "A");
        WriteFile(src + "/sub/b.txt", "B");
        // The upper-case extension lets the search test show that a mask of *.rtf ignores case.
        WriteFile(src + "/sub/deep/c.RTF", "C");
        WriteFile(src + "/.hidden", "H");
        return src;
    }
    std::vector<std::string> Tree(const std::string &folder)
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::recursive_directory_iterator(folder))
            names.push_back(entry.path().lexically_relative(folder).string());
        // Directory iteration has no fixed order, so the names are sorted to make them comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FolderTreesTest, CopyIntoItsOwnSubfolderCopiesOnce)
{
    std::string src = MakeSource();
    // The target lies inside the source, so a copy that listed folders as it went would find its
    // own output and descend without end. The expected tree therefore has no sub/copy inside the
    // copy. The first flag allows overwriting and the second turns the copy into a move.
    ASSERT_TRUE(CopyFolderTree(W(src), W(src + "/sub/copy"), true, false, nullptr));
    EXPECT_EQ(Tree(src + "/sub/copy"),
              (std::vector<std::string>{"a.txt", "empty", "sub", "sub/b.txt", "sub/deep",
                                        "sub/deep/c.RTF"}));
    EXPECT_EQ(ReadFile(src + "/sub/copy/sub/deep/c.RTF"), "C");
}

TEST_F(FolderTreesTest, ExistingFilesAreKeptUnlessOverwriting)
{
    std::string src = MakeSource();
    std::string dst = Make("dst");
    WriteFile(dst + "/a.txt", "old");
    // A file that is kept because overwriting is off does not count as a failure: the call still
    // returns true. The target may end in a slash.
    ASSERT_TRUE(CopyFolderTree(W(src), W(dst + "/"), false, false, nullptr));
    EXPECT_EQ(ReadFile(dst + "/a.txt"), "old");
    ASSERT_TRUE(CopyFolderTree(W(src), W(dst), true, false, nullptr));
    EXPECT_EQ(ReadFile(dst + "/a.txt"), "A");
}

TEST_F(FolderTreesTest, MoveEmptiesTheSourceButKeepsIt)
{
    std::string src = MakeSource();
    std::string dst = root_ + "/dst";
    ASSERT_TRUE(CopyFolderTree(W(src), W(dst), true, true, nullptr));
    EXPECT_EQ(Tree(src), std::vector<std::string>{".hidden"}); // hidden entries are not listed
    EXPECT_EQ(ReadFile(dst + "/sub/b.txt"), "B");
}

TEST_F(FolderTreesTest, AFailedCopyAsksAndCancelStops)
{
    std::string src = MakeSource();
    std::string dst = Make("dst");
    Make("dst/a.txt/blocker"); // a folder where a file should go
    std::vector<UserMessage> asked;
    bool retried = false;
    // Returning true asks for another attempt, false cancels. The flag lets the first failure be
    // retried once; since the blocking folder is still there, the second call ends the copy.
    AskRetry askRetry = [&](const UserMessage &failure) {
        asked.push_back(failure);
        if (retried)
            return false;
        retried = true;
        return true;
    };
    // This is a move, so the checks below show that sources are not deleted one by one as they are
    // copied. Had b.txt been copied before the failure, its source would still have to remain.
    EXPECT_FALSE(CopyFolderTree(W(src), W(dst), true, true, askRetry));
    ASSERT_EQ(asked.size(), 2u); // asked, retried, asked again, cancelled
    EXPECT_EQ(asked[0].textId, 210);
    EXPECT_EQ(asked[0].args, std::vector<WideString>{W(dst + "/a.txt")});
    EXPECT_TRUE(fs::exists(src + "/a.txt")); // cancelled: nothing of the source is deleted
    EXPECT_TRUE(fs::exists(src + "/sub/b.txt"));
}

TEST_F(FolderTreesTest, FindFilesInTreeVisitsSubfoldersFirst)
{
    std::string src = MakeSource();
    WriteFile(src + "/z.rtf", "Z");
    std::vector<WideString> found;
    FindFilesInTree(W(src), u"*.rtf", found, false);
    // Files of a subfolder come before those of the folder that holds it, so sub/deep/c.RTF
    // precedes z.rtf.
    EXPECT_EQ(found, (std::vector<WideString>{W(src + "/sub/deep/c.RTF"), W(src + "/z.rtf")}));
    found.clear();
    // With the last flag set, folders without content are listed too, marked by a slash at the
    // end. The folder sub is not, because it holds something, and .hidden stays out.
    FindFilesInTree(W(src + "/"), u"*.*", found, true);
    EXPECT_EQ(found, (std::vector<WideString>{W(src + "/empty/"), W(src + "/sub/deep/c.RTF"),
                                              W(src + "/sub/b.txt"), W(src + "/a.txt"),
                                              W(src + "/z.rtf")}));
}

TEST_F(FolderTreesTest, DeletingATreeNeverFollowsLinks)
{
    std::string src = MakeSource();
    std::string outside = Make("outside");
    WriteFile(outside + "/keep.txt", "K");
    fs::create_directory_symlink(outside, src + "/sub/link");
    fs::create_symlink(outside + "/keep.txt", src + "/filelink");
    // Unlike the copy, the deletion has to take .hidden as well, or src itself could not be
    // removed.
    DeleteFolderTree(W(src + "/"), false);
    EXPECT_FALSE(fs::exists(src));
    EXPECT_EQ(ReadFile(outside + "/keep.txt"), "K");
}

TEST_F(FolderTreesTest, RemoveEmptySubfoldersAndTreeSize)
{
    std::string src = MakeSource();
    RemoveEmptySubfolders(W(src));
    EXPECT_FALSE(fs::exists(src + "/empty"));
    EXPECT_TRUE(fs::exists(src + "/sub"));
    struct statvfs volume;
    // The expected size depends on the block size of the volume the test runs on: with 4096-byte
    // blocks it is 12288. The hidden file also has one byte but is not counted.
    ASSERT_EQ(statvfs(src.c_str(), &volume), 0);
    // a.txt, b.txt and c.RTF, one byte each, each rounded up to a whole block
    EXPECT_EQ(GetFolderTreeSize(W(src)), 3 * static_cast<int64_t>(volume.f_frsize));
}

TEST_F(FolderTreesTest, WipeAndDeleteFile)
{
    std::string path = root_ + "/secret";
    WriteFile(path, "password");
    std::string keep = root_ + "/keep";
    WriteFile(keep, "data");
    fs::create_symlink(keep, root_ + "/link");
    WipeAndDeleteFile(W(path));
    EXPECT_FALSE(fs::exists(path));
    WipeAndDeleteFile(W(root_ + "/link")); // the link goes, its target is not wiped
    // is_symlink looks at the link itself; exists would follow it and report a dangling link as
    // gone.
    EXPECT_FALSE(fs::is_symlink(root_ + "/link"));
    EXPECT_EQ(ReadFile(keep), "data");
    WipeAndDeleteFile(W(root_ + "/none")); // nothing to do
}

TEST_F(FolderTreesTest, DeletedFilesGoToTheTrash)
{
    // The file lies inside the home folder that the trash path below belongs to, and it keeps its
    // name there.
    std::string path = root_ + "/home/old.txt";
    WriteFile(path, "x");
    EXPECT_TRUE(DeleteFileToRecycleBin(W(path)));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadFile(root_ + "/home/.local/share/Trash/files/old.txt"), "x");
}

TEST_F(FolderTreesTest, DeletingDirectlyWhenTheOptionSaysSo)
{
    std::string path = root_ + "/gone.txt";
    WriteFile(path, "x");
    // The option outlives the call, so it is switched back before the check, or later tests would
    // bypass the trash.
    SetNeverUseRecycleBin(true);
    EXPECT_TRUE(DeleteFileToRecycleBin(W(path)));
    SetNeverUseRecycleBin(false);
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
