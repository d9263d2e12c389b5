// The level text editor's model: placeholders edited as one character, the 255-character
// limit on typing and pasting, the beeps, and the scrolling that keeps the caret visible.
#include "sideboard/lists/LevelTextModel.h"

#include <gtest/gtest.h>

namespace {

// One fixed width for every character, so the expected positions can be worked out by hand.
constexpr int32_t kCharWidth = 10;

class LevelTextModelTest : public ::testing::Test
{
protected:
    LevelTextModelTest()
    {
        // Placeholder 1 shows one character and the others two, so their widths are 10 and 20 and
        // a width taken from the stored character instead of the shown text is noticed.
        model.DescribePlaceholder = [](char16_t k) {
            return TPlaceholderLook{k == 1 ? u"b" : u"12", 0x00FFFF};
        };
        model.MeasureText = [](const WideString &text) {
            return static_cast<int32_t>(text.size()) * kCharWidth;
        };
        model.OnTextChange = [this] { ++changes; };
        model.Beep = [this] { ++beeps; };
        // Room for 10 plain characters: 106 - 2 x 3.
        model.SetWidth(106);
    }

    TLevelTextModel model;
    int32_t changes = 0;
    int32_t beeps = 0;
};

TEST_F(LevelTextModelTest, APlaceholderShowsItsNumberAndDeletesAsOneCharacter)
{
    model.SetText(WideString{1}, 1);
    EXPECT_EQ(model.DisplayText(0), u"b");
    EXPECT_EQ(model.CaretX(), 3 + kCharWidth);
    // Built from a list because placeholder 0 is the character zero, which would end a plain
    // literal. Backspace at 2 takes the whole placeholder although it shows as "12".
    model.SetText(WideString{u'(', 0, u')'}, 2);
    EXPECT_EQ(model.CharWidth(1), 2 * kCharWidth);
    model.Backspace();
    EXPECT_EQ(model.Text(), u"()");
    EXPECT_EQ(model.CaretIndex(), 1);
    // SetText ran twice without being reported; only the Backspace counts as a change.
    EXPECT_EQ(changes, 1);
}

TEST_F(LevelTextModelTest, PastingStopsAtTheLimitAndAtControlCharacters)
{
    struct Case
    {
        const char *name;
        WideString text;
        WideString pasted;
        WideString expected;
    } cases[] = {
        {"253 + 5 gives 255", WideString(253, u'x'), u"abcde", WideString(253, u'x') + u"ab"},
        {"a tab first inserts nothing", u"ab", u"\tcd", u"ab"},
        {"a tab later ends the paste", u"ab", u"cd\tef", u"abcd"},
        {"a long text is cut to 255", u"", WideString(300, u'y'), WideString(255, u'y')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model.SetText(c.text, static_cast<int32_t>(c.text.size()));
        model.Paste(c.pasted);
        EXPECT_EQ(model.Text(), c.expected);
        EXPECT_EQ(model.CaretIndex(), static_cast<int32_t>(c.expected.size()));
    }
    // A paste that is cut short, or inserts nothing at all, stays silent, unlike a typed character
    // that finds no room.
    EXPECT_EQ(beeps, 0);
}

TEST_F(LevelTextModelTest, EditsWithNothingToDoBeepAndChangeNothing)
{
    // Backspace at the start and Delete behind the last character give the first two beeps, and
    // typing into a full text gives the third. With 254 characters there is room for one more, so
    // that one goes in.
    model.SetText(u"ab", 0);
    model.Backspace();
    model.SetCaret(2);
    model.Delete();
    EXPECT_EQ(beeps, 2);
    model.SetText(WideString(255, u'z'), 100);
    model.TypeChar(u'q');
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(model.CharCount(), 255);
    EXPECT_EQ(changes, 0);
    model.SetText(WideString(254, u'z'), 0);
    model.TypeChar(u'q');
    EXPECT_EQ(model.Text()[0], u'q');
    EXPECT_EQ(model.CaretIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(LevelTextModelTest, TheViewFollowsTheCaretAndGivesBackRoomAfterDeletingAtTheEnd)
{
    // Ten of the 30 characters fit, so the view starts at 20 and the caret stands at 3 + 100 =
    // 103. After 25 deletions the five that are left fit again and the view is back at 0.
    model.SetText(WideString(30, u'a'), 30);
    EXPECT_EQ(model.FirstShown(), 20);
    EXPECT_EQ(model.CaretX(), 3 + 10 * kCharWidth);
    model.Home();
    EXPECT_EQ(model.FirstShown(), 0);
    model.End();
    for (int i = 0; i < 25; ++i) {
        model.Backspace();
        EXPECT_LE(model.FirstShown(), model.CharCount());
        EXPECT_LE(model.FirstShown(), model.CaretIndex());
    }
    EXPECT_EQ(model.FirstShown(), 0);
    // Deleting at the end from a scrolled view: the text slides back into view.
    model.SetText(WideString(15, u'a'), 15);
    // 15 characters start the view at 5. Deleting the last three leaves 12, and 12 - 10 = 2 is the
    // first start that fills the width again.
    EXPECT_EQ(model.FirstShown(), 5);
    model.SetCaret(12);
    model.Delete();
    model.Delete();
    model.Delete();
    EXPECT_EQ(model.FirstShown(), 2);
}

TEST_F(LevelTextModelTest, AClickPutsTheCaretBeforeTheCharacterWhoseMiddleIsRightOfIt)
{
    model.SetText(u"abcdef", 0);
    struct Case
    {
        // The text starts at 3, so the middle of the first character is at 8: 7 stays before it
        // and 8 goes behind it. The third has its middle at 28, so 27 gives 2. Far to the right is
        // the end of the text.
        int32_t x, caret;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {27, 2}, {500, 6}};
    for (const Case &c : cases)
        EXPECT_EQ(model.HitTest(c.x), c.caret) << c.x;
}

TEST_F(LevelTextModelTest, ThePlaceholderBoxInsertsAtTheCaretAndRemovesOldOccurrences)
{
    model.SetText(WideString{0, u'.', 1}, 3);
    model.RemoveChar(0);
    EXPECT_EQ(model.Text(), (WideString{u'.', 1}));
    // The caret stood at the end, behind the removed character, so it moves back with the text
    // from 3 to 2.
    EXPECT_EQ(model.CaretIndex(), 2);
    model.SetCaret(1);
    model.InsertAtCaret(0);
    EXPECT_EQ(model.Text(), (WideString{u'.', 0, 1}));
    // The new placeholder goes in between the two others and the caret moves behind it, from 1 to
    // 2.
    EXPECT_EQ(model.CaretIndex(), 2);
}

} // namespace
