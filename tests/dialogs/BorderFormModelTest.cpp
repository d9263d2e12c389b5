/*
 * Tests the rules behind the border dialog without opening a window. A model starts from the
 * number of a stored border set, or from kUnsetParWord when the borders are mixed or not given,
 * together with a shading. Clicks on the hot line, quick buttons and pasting then change its
 * lines, and Result hands back a set number and a shading to store. The border clipboard is shared
 * between models, so the fixture empties it around each test. The last test covers the text form
 * of widths in twentieths of a point.
 */
#include "dialogs/format/BorderFormModel.h"
#include "foundation/colors/BasicColors.h"

#include "document/TParAttrs.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kAuto = static_cast<int32_t>(0xFF000000);

// Stores a set in which only the left line is filled in, the others staying as the reset leaves
// them, and returns the number a model is built from.
int32_t SetWithLeft(int32_t width, int32_t type, int32_t color)
{
    TBorderSet set;
    ResetBorderSet(set);
    set.Lines[bsLeft] = TBorderLine{width, type, color, 80, {}};
    return InternBorderSet(set);
}

class BorderFormModelTest : public ::testing::Test
{
protected:
    // Cleared before and after, so a copy made in one test cannot make pasting possible in
    // another.
    BorderFormModelTest() { ClearBorderClipboard(); }
    ~BorderFormModelTest() override { ClearBorderClipboard(); }
};

TEST_F(BorderFormModelTest, TwoClicksSetThenRemoveALine)
{
    TBorderFormModel model(SetWithLeft(0, kNoBorderLine, kAuto), kUnsetParAttr, false);
    EXPECT_EQ(model.ChosenWidth(), kDefaultBorderWidth) << "no left line: 1/2 pt";
    model.SetHotLine(bsTop);
    model.Click(0);
    EXPECT_EQ(model.Line(bsTop).Type, kSingleBorderLine);
    EXPECT_EQ(model.Line(bsTop).Width, kDefaultBorderWidth);
    // The line already has the chosen look, so the same click now removes it and sets its width to
    // 0.
    model.Click(0);
    EXPECT_EQ(model.Line(bsTop).Type, kNoBorderLine);
    EXPECT_EQ(model.Line(bsTop).Width, 0);
    model.SetHotLine(kNoHotLine);
    model.Click(0);
    EXPECT_EQ(model.Line(bsTop).Type, kNoBorderLine) << "no hot line, no change";
}

TEST_F(BorderFormModelTest, AMixedLineSetsAllFiveAndALongPressPicks)
{
    // One click on the right line is enough here: with nothing specified, the other four are set
    // along with it.
    TBorderFormModel mixed(kUnsetParWord, kUnsetParAttr, true);
    mixed.SetHotLine(bsRight);
    mixed.Click(0);
    for (int line = 0; line < kBorderSetLineCount; ++line)
        EXPECT_EQ(mixed.Line(line).Type, kSingleBorderLine) << line;

    TBorderFormModel model(SetWithLeft(30, kSingleBorderLine, kRed), kUnsetParAttr, false);
    EXPECT_EQ(model.ChosenWidth(), 30) << "the left line's width starts the box";
    // Moves the choice away from the line's own look, so the 30 and red found afterwards can only
    // come from the pick.
    model.Choose(5, kAuto);
    model.SetHotLine(bsLeft);
    // The argument is the length of the press in milliseconds. Past kPickPressMs the click reads
    // the line into the choice instead of drawing the choice on the line.
    model.Click(kPickPressMs + 1);
    EXPECT_EQ(model.ChosenWidth(), 30);
    EXPECT_EQ(model.ChosenColor(), kRed);
    EXPECT_EQ(model.Line(bsLeft).Width, 30) << "the line itself is not changed";
}

TEST_F(BorderFormModelTest, QuickButtons)
{
    const struct
    {
        TQuickBorders which;
        bool outside, between;
    } cases[] = {
        {qbRemoveAll, false, false},
        {qbInside, false, true},
        {qbOutside, true, false},
        {qbAll, true, true},
    };
    for (const auto &c : cases) {
        // A new model for each case, so one button's lines do not carry over to the next.
        TBorderFormModel model(kUnsetParWord, kUnsetParAttr, false);
        model.Quick(c.which);
        // Runs over the four outer lines, which relies on their constants being consecutive with
        // bsBetween outside them.
        for (int line = bsLeft; line <= bsBottom; ++line)
            EXPECT_EQ(model.Line(line).Type == kSingleBorderLine, c.outside) << c.which;
        EXPECT_EQ(model.Line(bsBetween).Type == kSingleBorderLine, c.between) << c.which;
    }
}

TEST_F(BorderFormModelTest, TheBorderClipboard)
{
    TBorderFormModel source(SetWithLeft(45, kSingleBorderLine, kRed), kUnsetParAttr, false);
    EXPECT_FALSE(source.CanPasteBorder()) << "nothing copied";
    EXPECT_FALSE(source.CanCopyBorder()) << "no hot line";
    source.SetHotLine(bsLeft);
    source.CopyBorder();
    TBorderFormModel target(kUnsetParWord, kUnsetParAttr, false);
    EXPECT_FALSE(target.CanPasteBorder()) << "no hot line to paste on";
    EXPECT_FALSE(target.CanPasteAllBorders()) << "one line was copied";
    target.SetHotLine(bsBottom);
    ASSERT_TRUE(target.CanPasteBorder());
    target.PasteBorder();
    EXPECT_EQ(target.Line(bsBottom).Width, 45);
    EXPECT_EQ(target.Line(bsBottom).Color, kRed);

    // Only the bottom line of target is set; its other lines are still mixed. Pasting therefore
    // changes the bottom line of other to 45 and leaves the rest as the quick button drew them.
    target.CopyAllBorders();
    TBorderFormModel other(SetWithLeft(0, kNoBorderLine, kAuto), kUnsetParAttr, false);
    other.Quick(qbAll);
    ASSERT_TRUE(other.CanPasteAllBorders());
    other.PasteAllBorders();
    EXPECT_EQ(other.Line(bsBottom).Width, 45);
    EXPECT_EQ(other.Line(bsLeft).Type, kSingleBorderLine) << "a mixed line is not pasted";
}

TEST_F(BorderFormModelTest, ResultStoresOnlyWhatIsGiven)
{
    // A marker, to show whether Result wrote a number: with mixed borders it is left untouched.
    int32_t number = -1;
    int32_t shading = 0;
    EXPECT_FALSE(TBorderFormModel(kUnsetParWord, kUnsetParAttr, true).Result(number, shading))
        << "mixed borders, unset shading: nothing to store";
    TBorderFormModel shaded(kUnsetParWord, 0xC0C0C0, false);
    ASSERT_TRUE(shaded.Result(number, shading));
    EXPECT_EQ(number, -1) << "the mixed borders stay as they are";
    EXPECT_EQ(shading, 0xC0C0C0);
    TBorderFormModel set(kUnsetParWord, kUnsetParAttr, false);
    set.Quick(qbOutside);
    ASSERT_TRUE(set.Result(number, shading));
    EXPECT_EQ(GetBorderSet(number)->Lines[bsTop].Type, kSingleBorderLine);
    // The shading is written even when unset, replacing the grey from the call before.
    EXPECT_EQ(shading, kUnsetParAttr);
}

TEST_F(BorderFormModelTest, SpacingsAndHints)
{
    TBorderFormModel model(kUnsetParWord, kUnsetParAttr, false);
    // Four spacings serve five lines. Setting them does not settle a line's type, so the hint
    // below still reports a mix.
    model.SetSpacings({10, 20, 30, 40});
    EXPECT_EQ(model.Line(bsBetween).Spacing, 20) << "the between line takes the top one";
    EXPECT_EQ(model.Hint(bsLeft), u"Mix of different border types");
    // Only the last constructor argument differs from the model above, and it decides which of the
    // two hints is shown.
    EXPECT_EQ(TBorderFormModel(kUnsetParWord, kUnsetParAttr, true).Hint(bsLeft),
              u"No border specified");
    model.Quick(qbRemoveAll);
    EXPECT_EQ(model.Hint(bsTop), u"No border");
    model.Choose(30, kAuto);
    model.Quick(qbAll);
    // The first 17 characters end just after the line break, at the first letter of the next line.
    // The chosen width of 30 twentieths reads as 1 1/2 pt.
    EXPECT_EQ(model.Hint(bsTop).substr(0, 17), u"Width: 1 1/2 pt\nC");
}

TEST(FormatTwentiethsAsPoints, QuartersAndDecimals)
{
    const struct
    {
        int32_t twips;
        // Multiples of 5 are whole quarters of a point and read as fractions: 45 is 2 x 20 + 5, so
        // "2 1/4". Others become decimals: 7 / 20 is "0.35". Zero stays "0".
        const char16_t *text;
    } cases[] = {{5, u"1/4"},    {10, u"1/2"}, {15, u"3/4"}, {20, u"1"},    {30, u"1 1/2"},
                 {45, u"2 1/4"}, {120, u"6"},  {7, u"0.35"}, {21, u"1.05"}, {0, u"0"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatTwentiethsAsPoints(c.twips), c.text) << c.twips;
}

} // namespace
