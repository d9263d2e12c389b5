/*
 * Checks the path helpers on literal strings, the stack of current folders on the real process
 * state, and path shortening with a made-up text measure. Apart from the stack test, each case
 * compares a returned or filled-in value with the expected one.
 */
#include "foundation/FolderPaths.h"

#include "foundation/text/ShortenPath.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(FolderPaths, SplitPathIntoFolders)
{
    std::vector<WideString> names{u"stale"};
    SplitPathIntoFolders(u"/home/ann/", names);
    // The slash at the start yields an empty first name, the one at the end yields nothing, and
    // the old content of the list is replaced.
    EXPECT_EQ(names, (std::vector<WideString>{u"", u"home", u"ann"}));
    SplitPathIntoFolders(u"", names);
    EXPECT_TRUE(names.empty());
}

TEST(FolderPaths, SmallHelpers)
{
    EXPECT_EQ(IncludeTrailingBackslash(u""), u"");
    EXPECT_EQ(IncludeTrailingBackslash(u"/a"), u"/a/");
    EXPECT_EQ(ExcludeTrailingBackslash(u"/a/"), u"/a");
    EXPECT_EQ(ExtractFileName(u"/a/b.rtf"), u"b.rtf");
    EXPECT_EQ(ExtractFilePath(u"/a/b.rtf"), u"/a/");
    EXPECT_EQ(ExtractFilePath(u"b.rtf"), u"");
    EXPECT_EQ(StripInvalidFileNameChars(u"a<b>:c\"d/e\\f|g?h*i\x01j\u00e9"), u"abcdefghij\u00e9");
    EXPECT_EQ(ExpandToLongPath(u"/a/./b/../c"), u"/a/c");
}

TEST(FolderPaths, CurrentFolderStack)
{
    WideString start = GetCurrentFolder();
    PushCurrentFolder();
    // The current folder belongs to the whole process, so the pop below also restores it for later
    // tests.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(GetCurrentFolder(), u"/");
    PopCurrentFolder();
    EXPECT_EQ(GetCurrentFolder(), start);
    PopCurrentFolder(); // an empty stack: nothing happens
    EXPECT_EQ(GetCurrentFolder(), start);
}

TEST(ShortenPath, DropsFoldersThenShortensTheName)
{
    // One unit per character.
    TextWidthMeasure measure = [](std::u16string_view text) {
        return static_cast<int32_t>(text.size());
    };
    struct Case
    {
        const char16_t *path;
        int32_t width;
        const char16_t *shown;
    };
    // The widths fit exactly: /home/.../2024/report.rtf has 25 characters, and
    // /home/.../report.rtf has 20. The name itself is cut only when dropping folders is not
    // enough, and its extension stays. The last case shows that the result can exceed the width:
    // 14 characters for a limit of 5.
    const Case cases[] = {
        {u"/home/ann/report.rtf", 40, u"/home/ann/report.rtf"},
        {u"/home/ann/docs/2024/report.rtf", 25, u"/home/.../2024/report.rtf"},
        {u"/home/ann/docs/2024/report.rtf", 20, u"/home/.../report.rtf"},
        {u"/home/ann/docs/2024/report.rtf", 15, u"/.../report.rtf"},
        {u"/home/ann/a-very-long-report-name.rtf", 20, u"/.../a-very...me.rtf"},
        {u"/home/ann/short.rtf", 5, u"/.../short.rtf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShortenPathToWidth(c.path, measure, c.width, true), c.shown) << c.width;
}

} // namespace
