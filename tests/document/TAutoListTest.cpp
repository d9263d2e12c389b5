/*
 * Checks the list definitions that give paragraphs their bullets and numbers: the defaults of a
 * new list, the split of formats into bullets and numbers, comparison under flags, and copying
 * within and between documents. The rule running through the tests is that a single-level list
 * uses level 0 alone, so whatever the other levels hold must not affect its kind or its equality
 * with another list. Picture bullets are handles, which is why comparing and copying them needs
 * the fixture's documents and picture names.
 */
#include "DocTestFixture.h"

#include "document/TAutoList.h"

namespace {

// Gives a list in which only level 0 counts; the remaining levels keep the defaults of
// NewAutoList.
std::unique_ptr<TAutoList> SingleLevel(TNumberFormat format)
{
    std::unique_ptr<TAutoList> list = NewAutoList();
    list->SingleLevel = 1;
    list->Levels[0].NumberFormat = format;
    return list;
}

TEST(TAutoList, NewListStartsEveryLevelAtOneWithUnsetFormats)
{
    std::unique_ptr<TAutoList> list = NewAutoList();
    EXPECT_EQ(list->SingleLevel, 0);
    for (const TListLevel &level : list->Levels) {
        EXPECT_EQ(level.StartNumber, 1);
        EXPECT_EQ(level.NumberFormat, nfDecimal);
        EXPECT_EQ(level.PictureBullet, kNoHandle);
        EXPECT_TRUE(IsCharAttrsEmpty(level.LabelFormat));
        EXPECT_TRUE(IsParAttrsEmpty(level.ParFormat));
        EXPECT_TRUE(level.LevelText.empty());
    }
}

TEST(TAutoList, NumberFormatsSplitIntoBulletsAndNumbers)
{
    struct Case
    {
        TNumberFormat format;
        bool bullet;
    };
    // The two tests are exact opposites, so nfNone and -1, which are not bullets, count as number
    // formats.
    const Case cases[] = {{nfDecimal, false},     {nfLowerRoman, false},
                          {nfNoteSymbols, false}, {nfDecimalLeadingZero, false},
                          {nfFirstBullet, true},  {254, true},
                          {nfNone, false},        {-1, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(IsBulletFormat(c.format), c.bullet) << c.format;
        EXPECT_EQ(IsNumberFormat(c.format), !c.bullet) << c.format;
    }
}

TEST(TAutoList, KindAndLevelTestsFollowTheUsedLevels)
{
    // Kind gives 0 for a single-level bullet list, 1 for a single-level numbered list and 2 for a
    // list that uses its levels.
    EXPECT_EQ(SingleLevel(nfFirstBullet)->Kind(), 0);
    EXPECT_EQ(SingleLevel(nfDecimal)->Kind(), 1);

    std::unique_ptr<TAutoList> single = SingleLevel(nfFirstBullet);
    single->Levels[4].NumberFormat = nfDecimal; // not used in a single-level list
    // Asking about level 4 of a single-level list is answered from level 0, so the decimal format
    // set above is not seen.
    EXPECT_TRUE(single->IsBulletLevel(4));
    EXPECT_TRUE(single->IsAllBullets());

    std::unique_ptr<TAutoList> multi = NewAutoList();
    for (TListLevel &level : multi->Levels)
        level.NumberFormat = nfFirstBullet;
    EXPECT_EQ(multi->Kind(), 2);
    EXPECT_TRUE(multi->IsAllBullets());
    // One numbered level among the nine is enough to make IsAllBullets false.
    multi->Levels[8].NumberFormat = nfUpperLetter;
    EXPECT_FALSE(multi->IsAllBullets());
    EXPECT_TRUE(multi->IsNumberedLevel(8));
    EXPECT_TRUE(multi->IsNumberedLevel(42)); // beyond the levels: the last one
    // Level 8 is numbered by now, so a bullet here shows that a negative level does not end up at
    // the last one.
    EXPECT_TRUE(multi->IsBulletLevel(-3));
}

TEST(TAutoList, AssignCopiesFlagAndLevels)
{
    std::unique_ptr<TAutoList> source = SingleLevel(nfUpperRoman);
    source->Levels[0].LevelText = u"(a)";
    source->Levels[0].LabelFormat[caBold] = 1;
    std::unique_ptr<TAutoList> copy = CopyAutoList(*source);
    EXPECT_EQ(copy->SingleLevel, 1);
    EXPECT_TRUE(AutoListsEqual(*copy, *source, 0));
    // Changing the source afterwards shows that the copy holds its own level text.
    source->Levels[0].LevelText = u"changed";
    EXPECT_EQ(copy->Levels[0].LevelText, u"(a)");
}

class AutoListFixture : public DocTestFixture
{
};

// Each case changes one thing in the second of two equal lists and compares them three times: with
// no flag, ignoring start numbers, and by number formats only. The single-level flag counts in all
// three, while a change in level 3 counts in none because the list uses level 0 alone.
TEST_F(AutoListFixture, ListsEqualUnderTheFlags)
{
    struct Case
    {
        const char *what;
        void (*change)(TAutoList &);
        bool all, ignoringStart, formatsOnly;
        // Handle given to the first list. Left at kNoHandle, it lets a case set a picture on one
        // side only.
        ObjectHandle pictureOfA = kNoHandle;
    };
    const Case cases[] = {
        {"identical", [](TAutoList &) {}, true, true, true},
        {"start number", [](TAutoList &l) { l.Levels[0].StartNumber = 5; }, false, true, true},
        {"number format", [](TAutoList &l) { l.Levels[0].NumberFormat = nfLowerLetter; }, false,
         false, false},
        {"label format", [](TAutoList &l) { l.Levels[0].LabelFormat[caItalic] = 1; }, false, false,
         true},
        {"paragraph format",
         [](TAutoList &l) { SetParAttr(l.Levels[0].ParFormat, pfLeftIndent, 360); }, false, false,
         true},
        {"follow character", [](TAutoList &l) { l.Levels[0].Options[1] = lfSpace; }, false, false,
         true},
        {"level text", [](TAutoList &l) { l.Levels[0].LevelText = u"x"; }, false, false, true},
        {"unused level", [](TAutoList &l) { l.Levels[3].NumberFormat = nfLowerLetter; }, true, true,
         true},
        {"single-level flag", [](TAutoList &l) { l.SingleLevel = 0; }, false, false, false},
        {"one picture bullet", [](TAutoList &l) { l.Levels[0].PictureBullet = 7; }, false, false,
         true},
        {"picture of the same name", [](TAutoList &l) { l.Levels[0].PictureBullet = 8; }, true,
         true, true, 7},
        {"picture of another name", [](TAutoList &l) { l.Levels[0].PictureBullet = 9; }, false,
         false, true, 7},
    };
    // Pictures are compared by name, not by handle: 7 and 8 are both dot.png and match, while 7
    // and 9 differ.
    editing.pictureNames = {{7, u"dot.png"}, {8, u"dot.png"}, {9, u"star.png"}};
    for (const Case &c : cases) {
        std::unique_ptr<TAutoList> a = SingleLevel(nfDecimal);
        std::unique_ptr<TAutoList> b = SingleLevel(nfDecimal);
        a->Levels[0].PictureBullet = c.pictureOfA;
        c.change(*b);
        EXPECT_EQ(AutoListsEqual(*a, *b, 0), c.all) << c.what;
        EXPECT_EQ(AutoListsEqual(*a, *b, leIgnoreStartNumbers), c.ignoringStart) << c.what;
        EXPECT_EQ(AutoListsEqual(*a, *b, leNumberFormatsOnly), c.formatsOnly) << c.what;
    }
}

TEST_F(AutoListFixture, AssignForDocumentCopiesPictureBulletsOfUsedLevels)
{
    TDoc &source = NewDoc();
    TDoc &target = NewDoc();
    std::unique_ptr<TAutoList> list = NewAutoList();
    list->Levels[0].PictureBullet = 3;
    list->Levels[8].PictureBullet = 4;
    source.AddList(std::move(list));
    // The document has taken over the list, so it is read back from there; the first list added
    // has number 1.
    const TAutoList &sourceList = *source.List(1);

    TAutoList copy;
    copy.AssignForDocument(sourceList, target);
    // Handles belong to a document, so the picture is copied into the target and the level gets
    // the new handle. In this fixture that is the old one plus 100: 3 becomes 103.
    EXPECT_EQ(copy.Levels[0].PictureBullet, 103);
    EXPECT_EQ(copy.Levels[8].PictureBullet, 104);
    EXPECT_EQ(copy.Levels[1].PictureBullet, kNoHandle);

    TAutoList single;
    // CopyAutoList keeps the handles 3 and 4 as they are, so the difference seen below comes from
    // AssignForDocument.
    std::unique_ptr<TAutoList> singleSource = CopyAutoList(sourceList);
    singleSource->SingleLevel = 1;
    single.AssignForDocument(*singleSource, target);
    EXPECT_EQ(single.Levels[0].PictureBullet, 103);
    EXPECT_EQ(single.Levels[8].PictureBullet, 4); // unused: copied as it stands
}

} // namespace
