/*
 * Checks that shortcuts are made as links, replaced and resolved, and that an address is read from
 * internet shortcut text.
 */
#include "foundation/Shortcuts.h"

#include "ScratchFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ShortcutsTest : public ScratchFolders
{
};

TEST_F(ShortcutsTest, ShortcutsAreLinks)
{
    std::string target = root_ + "/report.rtf";
    WriteFile(target, "x");
    std::string link = Make("Favorites") + "/report.rtf.lnk";
    ASSERT_TRUE(CreateShortcut(W(link), W(target)));
    EXPECT_TRUE(IsShortcutFile(W(link)));
    EXPECT_TRUE(IsShortcutFile(u"/a/B.LNK"));
    EXPECT_FALSE(IsShortcutFile(W(target)));
    EXPECT_EQ(ResolveShortcut(W(link)), W(target));

    // No file is written at this path, so the test also shows that a link to an absent target can
    // be made and resolved.
    std::string other = root_ + "/other.rtf";
    ASSERT_TRUE(CreateShortcut(W(link), W(other))); // a link is replaced
    EXPECT_EQ(ResolveShortcut(W(link)), W(other));
    EXPECT_FALSE(CreateShortcut(W(target), W(other))); // a real file is not
    EXPECT_EQ(ReadFile(target), "x");
    EXPECT_TRUE(ResolveShortcut(W(target)).empty());

    // The relative target is resolved from the link's own folder: Favorites/../report.rtf is
    // report.rtf in the root.
    fs::create_symlink("../report.rtf", root_ + "/Favorites/relative.lnk");
    EXPECT_EQ(ResolveShortcut(W(root_ + "/Favorites/relative.lnk")), W(target));
}

TEST_F(ShortcutsTest, InternetShortcutUrl)
{
    std::string file = root_ + "/site.url";
    WriteFile(file, "[InternetShortcut]\r\nIDList=\r\nURL=https://example.org/a\r\nURL=second\r\n");
    EXPECT_EQ(ReadInternetShortcutUrl(W(file)), "https://example.org/a");
    // The argument here is the text itself instead of a path; both forms are accepted.
    EXPECT_EQ(ReadInternetShortcutUrl(u"[X]\nURL=http://b.org"), "http://b.org");
    EXPECT_EQ(ReadInternetShortcutUrl(u"no address here"), "");
}

} // namespace
