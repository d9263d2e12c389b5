// The Bookmarks page's rules: the rename check, the item kept after deleting a selection
// and the incremental search.
#include "sideboard/board/BookmarkPanelRules.h"

#include <gtest/gtest.h>

namespace {

TEST(BookmarkPanelRulesTest, TheRenameCheckRefusesAsksOrAccepts)
{
    const std::vector<WideString> names{u"Intro", u"Summary", u"Notes"};
    struct Case
    {
        const char16_t *name;
        TRenameVerdict verdict;
        const char16_t *message; // its beginning
    } cases[] = {
        {u"", TRenameVerdict::Refuse, u"This value cannot be blank."},
        {u"_PICTUREbullets", TRenameVerdict::Refuse, u"\"_PICTUREbullets\" is a reserved"},
        {u"two words", TRenameVerdict::Refuse, u"A bookmark name can contain only"},
        {u"9lives", TRenameVerdict::Refuse, u"A bookmark name can contain only"},
        {u"Don\u2019t", TRenameVerdict::Refuse, u"A bookmark name can contain only"},
        {u"summary", TRenameVerdict::Ask,
         u"Bookmark \"summary\" already exists.\rWould you like to delete the existing "
         u"bookmark \"summary\" first?"},
        {u"INTRO", TRenameVerdict::Accept, u""}, // its own name in other letters
        {u"Conclusion_2", TRenameVerdict::Accept, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        const TRenameCheck check = CheckBookmarkRename(c.name, names, 0);
        EXPECT_EQ(check.Verdict, c.verdict);
        EXPECT_EQ(check.Message.substr(0, std::char_traits<char16_t>::length(c.message)),
                  c.message);
    }
}

TEST(BookmarkPanelRulesTest, DeletingASelectionKeepsTheNextUnselectedItem)
{
    struct Case
    {
        std::vector<bool> selected;
        int32_t focused, kept;
    } cases[] = {
        {{false, true, true, true, false}, 1, 4}, // three of five: the one after them
        {{false, true, false, true, true}, 4, 2}, // none after: the last before
        {{true, true}, 0, -1},
        {{false, true, true}, 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ItemKeptAfterDeletion(c.selected, c.focused), c.kept) << c.focused;
}

TEST(BookmarkPanelRulesTest, ALetterNoNameContinuesWithRestartsTheSearch)
{
    const std::vector<WideString> names{u"alpha", u"beta", u"bravo", u"charlie"};
    TIncrementalSearch search;
    EXPECT_EQ(search.Type(u'b', names, -1), 1);
    EXPECT_EQ(search.Type(u'R', names, 1), 2);
    EXPECT_EQ(search.Text(), u"bR");
    // No name begins with "brc": "c" alone finds charlie.
    EXPECT_EQ(search.Type(u'c', names, 2), 3);
    EXPECT_EQ(search.Text(), u"c");
    // The highlighted item keeps the highlight while it begins with the text.
    search.Clear();
    EXPECT_EQ(search.Type(u'b', names, 2), 2);
    EXPECT_EQ(search.Type(u'z', names, 2), 2);
    EXPECT_EQ(search.Text(), u"z");
}

} // namespace
