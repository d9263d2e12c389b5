// The bookmark name rules: what a valid name may hold and which name is reserved.
#include "document/BookmarkNames.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

namespace {

TEST(BookmarkNamesTest, InvalidCharactersBecomeUnderscores)
{
    struct Case
    {
        const char16_t *name;
        const char16_t *valid;
        bool changed;
    };
    // A digit is refused only as the first character: "1st" becomes "_st", while "_Intro2" keeps
    // its 2. Replacement is one for one, so the colon, blank and quote in a row give three
    // underscores.
    const Case cases[] = {
        {u"Chapter 1", u"Chapter_1", true},
        {u"_Intro2", u"_Intro2", false},
        {u"1st", u"_st", true},
        {u"it\u2019s", u"it_s", true},
        {u"a: \"b", u"a___b", true},
        {u"\u00C9t\u00E9", u"\u00C9t\u00E9", false}, // letters of any script stay
        {u"", u"", false},
    };
    for (const Case &c : cases) {
        // The call edits its argument in place and returns whether anything changed, so it works
        // on a copy.
        WideString name = c.name;
        EXPECT_EQ(MakeValidBookmarkName(name), c.changed) << platform::WideToUtf8(c.name);
        EXPECT_EQ(name, c.valid);
    }
}

TEST(BookmarkNamesTest, OnlyThePictureBulletsNameIsReserved)
{
    EXPECT_TRUE(IsReservedBookmarkName(u"_PictureBullets"));
    // Case is ignored, but the whole name must match: a trailing 2 makes it an ordinary name.
    EXPECT_TRUE(IsReservedBookmarkName(u"_picturebullets"));
    EXPECT_FALSE(IsReservedBookmarkName(u"_PictureBullets2"));
    EXPECT_FALSE(IsReservedBookmarkName(u"Intro"));
}

} // namespace
