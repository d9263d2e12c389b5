/*
 * Checks access keys in two stages: reading the key out of one caption, then sharing keys out over
 * the captions of one level. The second works in place on a vector, so each case compares the
 * whole list with the expected one.
 */
#include "app/core/AccessKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(AccessKeys, TheCharacterAfterTheFirstSingleAmpersand)
{
    // Ampersands pair off from the left: in "&&&Both" the first two are literal and the third
    // marks B. Keys come back in upper case.
    const struct
    {
        const char16_t *caption;
        char16_t key; // 0: none
    } cases[] = {
        {u"&File", u'F'},      {u"F&ormat", u'O'},         {u"Save && &Close", u'C'},
        {u"Fish && Chips", 0}, {u"Trailing&", 0},          {u"Plain", 0},
        {u"&&&Both", u'B'},    {u"&e\u0301t\u00e9", u'E'}, {u"\u00e9t&\u00e9", u'\u00c9'},
    };
    for (const auto &c : cases) {
        const QString caption = QString::fromUtf16(c.caption);
        EXPECT_EQ(ExtractAccessKey(caption), QChar(c.key)) << caption.toStdString();
    }
}

TEST(AccessKeys, ADuplicateKeyMovesToTheFirstFreeLetterOrDigit)
{
    const struct
    {
        // With three "&Ab" items, the first takes A, the second b, and the third finds nothing
        // free and loses its ampersand.
        std::vector<QString> before, after;
    } cases[] = {
        {{"&File", "&Format"}, {"&File", "F&ormat"}},
        {{"&Open", "&Open", "&Open", "&Open"}, {"&Open", "O&pen", "Op&en", "Ope&n"}},
        // "&&" stays literal, and the walk stops at the hot-key text.
        {{"&Abc", "&A && b\tCtrl+C"}, {"&Abc", "A && &b\tCtrl+C"}},
        {{"&Ab", "&Ab", "&Ab\tX"}, {"&Ab", "A&b", "Ab\tX"}},
        {{"&1st", "&12"}, {"&1st", "1&2"}},
        // Items without a key keep their captions; a free key is not taken by them.
        {{"-", "Save", "&Save"}, {"-", "Save", "&Save"}},
    };
    for (const auto &c : cases) {
        std::vector<QString> captions = c.before;
        AssignAccessKeysToCaptions(captions);
        EXPECT_EQ(captions, c.after) << c.before.back().toStdString();
    }
}

TEST(AccessKeys, OnlyTheFirst128ItemsOfALevelTakePart)
{
    std::vector<QString> captions(130, QStringLiteral("&Item"));
    AssignAccessKeysToCaptions(captions);
    EXPECT_EQ(captions[1], "I&tem");
    EXPECT_EQ(captions[128], "&Item");
    EXPECT_EQ(captions[129], "&Item");
}

} // namespace
