/*
 * Tests the lists of recent paths: adding, trimming, dropping paths that no longer exist, and the
 * round trip through an ini file. A list is created for files or for folders, and the kind decides
 * what counts as existing and whether the lock is loaded. Locked is a plain member that AddPath
 * and Trim respect.
 */
#include "foundation/settings/TFileList.h"

#include "ScratchFolders.h"
#include "foundation/settings/TIniFile.h"

#include <gtest/gtest.h>

namespace {

class TFileListTest : public ScratchFolders
{
protected:
    WideString File(const std::string &name)
    {
        // The file has to exist on disk, as trimming checks for it.
        WriteFile(root_ + "/" + name, "x");
        return W(root_ + "/" + name);
    }
};

TEST_F(TFileListTest, AddingPutsThePathFirstOnceAndKeepsTheLimit)
{
    struct Case
    {
        std::vector<WideString> before;
        bool locked;
        WideString added;
        int32_t limit;
        std::vector<WideString> after;
    } cases[] = {
        {{u"/a", u"/b"}, false, u"/c", 10, {u"/c", u"/a", u"/b"}},
        {{u"/a", u"/b", u"/c"}, false, u"/c", 10, {u"/c", u"/a", u"/b"}},
        {{u"/a", u"/b", u"/c"}, false, u"/d", 2, {u"/d", u"/a"}},
        {{u"/a", u"/b"}, false, u"/A", 10, {u"/A", u"/a", u"/b"}}, // names differ by case
        {{u"/a", u"/b"}, true, u"/c", 10, {u"/a", u"/b"}},
        {{u"/a", u"/b"}, false, u"/c", 0, {}},
    };
    for (const Case &c : cases) {
        TFileList list(TFileListKind::Files);
        list.SetItems(c.before);
        list.Locked = c.locked;
        // With limit 2, adding /d to /a, /b, /c gives /d, /a: the new path goes in first and the
        // end is cut. A locked list stays as it was.
        list.AddPath(c.added, c.limit);
        EXPECT_EQ(list.Items(), c.after) << U(c.added) << " " << c.limit;
    }
}

TEST_F(TFileListTest, TrimmingDropsWhatIsGoneOnlyWhenAsked)
{
    const WideString kept = File("kept.rtf");
    const WideString gone = W(root_ + "/gone.rtf");
    TFileList files(TFileListKind::Files);
    files.SetItems({gone, kept});
    // Two paths fit a limit of 5, so nothing changes and the result is false although one is gone.
    EXPECT_FALSE(files.Trim(5, false));
    EXPECT_EQ(files.Items().size(), 2u);
    EXPECT_TRUE(files.Trim(5, true));
    EXPECT_EQ(files.Items(), std::vector<WideString>{kept});

    TFileList folders(TFileListKind::Folders);
    // kept exists but is a file, so a folder list drops it as well.
    folders.SetItems({W(Make("here")), W(root_ + "/nowhere"), kept});
    EXPECT_TRUE(folders.RemoveMissing());
    EXPECT_EQ(folders.Items(), std::vector<WideString>{W(root_ + "/here")});

    folders.SetItems({W(root_ + "/nowhere"), W(root_ + "/here")});
    folders.Locked = true;
    EXPECT_FALSE(folders.Trim(0, true));
    EXPECT_EQ(folders.Items().size(), 2u);
}

TEST_F(TFileListTest, LoadingStopsAtTheFirstMissingOrEmptyKey)
{
    // The empty key 3 hides /four, and the absent key 2 hides /c.rtf.
    WriteFile(root_ + "/in.ini", "[DocPaths]\r\n1=/one\r\n2=/two\r\n3=\r\n4=/four\r\nLocked=1\r\n"
                                 "[RecentDocs]\r\n1=/a.rtf\r\n3=/c.rtf\r\nLocked=1\r\n");
    TIniFile in(W(root_ + "/in.ini"), false);
    TFileList folders(TFileListKind::Folders);
    folders.Load(in, "DocPaths");
    EXPECT_EQ(folders.Items(), (std::vector<WideString>{u"/one", u"/two"}));
    EXPECT_TRUE(folders.Locked);
    TFileList files(TFileListKind::Files);
    files.Load(in, "RecentDocs");
    EXPECT_EQ(files.Items(), std::vector<WideString>{u"/a.rtf"});
    EXPECT_FALSE(files.Locked); // only folder lists are locked

    TIniFile out(W(root_ + "/out.ini"), true);
    folders.Save(out, "DocPaths");
    files.Save(out, "RecentDocs");
    ASSERT_TRUE(out.Save());
    EXPECT_EQ(ReadFile(root_ + "/out.ini"),
              "[DocPaths]\r\n1=/one\r\n2=/two\r\nLocked=1\r\n\r\n[RecentDocs]\r\n1=/a.rtf");
}

} // namespace
