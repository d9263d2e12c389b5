/*
 * Checks the built-in table of interface texts and the slots laid over it. Entries gives the table
 * in id order, GetUIText looks up a text by id, and a TUITextCatalogue built from a short source
 * shows how Bind replaces a text until BindBuiltInTexts brings the original back.
 */
#include "foundation/text/UITextCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(UITextCatalogue, HoldsEveryIdWithANonEmptyText)
{
    auto entries = UITextCatalogue().Entries();
    // Asserted, not just expected, because front and back below need a table that is not empty.
    ASSERT_EQ(entries.size(), 2341u);
    EXPECT_EQ(entries.front().id, 100);
    EXPECT_EQ(entries.back().id, 2499);
    int firstHundred = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_GT(std::strlen(entries[i].text), 0u) << entries[i].id;
        // Strictly rising ids also rule out duplicates.
        if (i > 0)
            EXPECT_LT(entries[i - 1].id, entries[i].id);
        firstHundred += entries[i].id < 200;
    }
    EXPECT_EQ(firstHundred, 55);
}

TEST(UITextCatalogue, BuiltInTextsKeepTheirExactBytes)
{
    struct Case
    {
        int id;
        std::string text;
    };
    // The text of 2123 is split after \x03 because a hex escape takes in every hex digit that
    // follows, and the D and e of "Delete" are such digits.
    const Case cases[] = {
        {100, "Quillmar Word Processor"},
        {145, "Warning"},
        {158, "N&o to All"},
        {918, " cm"},
        {919, "\""},
        {206, "Cannot open file \"%s\"."},
        {120, "%s - [Project \"%s\"]"},
        {477, "   %d of %d chars   "},
        {1289, "character scale: %d%%"},
        {1444 + 10, "Hyperlink\rHistory"},
        {1800, "Quillmar is removing a Table of Contents.\r\rWould you like the corresponding "
               "bookmarks to be removed too?"},
        {2016, "View\u00A0/\u00A0Edit"},
        {2076, "\x0F\rNo direct font formatting. "},
        {2123, "\r\r\x01\x02%d\x03"
               "Delete all unused styles\x01"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetUIText(c.id), c.text) << c.id;
}

TEST(UITextCatalogue, UnknownIdsGiveAnEmptyText)
{
    for (int id : {0, 99, 2500, 70000, -1})
        EXPECT_STREQ(GetUIText(id), "") << id;
}

TEST(UITextCatalogue, SlotsRebindAndReturnToTheBuiltInText)
{
    TUITextCatalogue catalogue("10 ten\n\n20 twenty\n");
    static const char translated[] = "zehn";
    EXPECT_TRUE(catalogue.Bind(10, translated));
    // Bind only fills slots that the source text defined; 15 is not among them, so it is refused.
    EXPECT_FALSE(catalogue.Bind(15, translated));
    EXPECT_STREQ(catalogue.Text(10), "zehn");
    EXPECT_STREQ(catalogue.BuiltInText(10), "ten");
    catalogue.BindBuiltInTexts();
    EXPECT_STREQ(catalogue.Text(10), "ten");
    EXPECT_STREQ(catalogue.Text(20), "twenty");
}

} // namespace
