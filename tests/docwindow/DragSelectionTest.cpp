// The left button held down and moved over a laid-out document: the selection follows
// the mouse by characters, words, sentences, lines or paragraphs, adds a range with
// Ctrl, scrolls the view past the window's edge, and ends with the release.
#include "HitTestFixture.h"

#include "document/EditOptions.h"
#include "document/selection/DocSelection.h"
#include "document/undo/TOperationHistory.h"
#include "document/words/WordUnits.h"
#include "embedded/CommandIds.h"
#include "foundation/SystemMetrics.h"

#include <functional>

namespace {

const std::u16string kSentences = u"Hello wide world. Second sentence here.";
const std::u16string kOther = u"Another paragraph.";

} // namespace

class DragSelectionTest : public MouseTest
{
protected:
    void Press(TPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        Send(QEvent::MouseButtonPress, point, modifiers);
    }
    void Release(TPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        Send(QEvent::MouseButtonRelease, point, modifiers);
    }
    // The second press of a double click, the button staying down.
    void PressTwice(TPoint point)
    {
        Click(point);
        Send(QEvent::MouseButtonDblClick, point, {});
    }
    std::vector<int32_t> Anchor() const { return {doc->Anchor.Par, doc->Anchor.Offset}; }
    std::vector<int32_t> Caret() const { return {doc->Caret.Par, doc->Caret.Offset}; }
};

// Nothing moves before the mouse has gone the drag distance; then the selection runs
// from the press to the mouse in either direction, and the release keeps it with its
// anchor for Shift+click.
TEST_F(DragSelectionTest, TheSelectionFollowsTheMouseFromThePress)
{
    MakeTextDocument({kSentences, kOther});
    const TPoint press = PointAt(0, 6, 1);
    Press(press);
    Move({press.x + SystemMetrics().dragWidth - 1, press.y});
    EXPECT_TRUE(Ranges().empty()) << "short of the drag distance";
    Move(PointAt(1, 4, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 1, 4}}));
    EXPECT_EQ(Caret(), (std::vector<int32_t>{1, 4}));
    Move(PointAt(0, 2, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 2, 0, 6}}));
    EXPECT_EQ(Caret(), (std::vector<int32_t>{0, 2}));
    Move(press);
    EXPECT_TRUE(Ranges().empty()) << "back at the press";
    Move(PointAt(0, 3, 1));
    Release(PointAt(0, 3, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 3, 0, 6}}));
    EXPECT_FALSE(Form().StateFlags & dfsDragSelect);
    EXPECT_EQ(Anchor(), (std::vector<int32_t>{0, 6}));
    Click(PointAt(1, 2, 1), Qt::ShiftModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 1, 2}}));
}

// After a double click the drag takes whole words, the double-clicked one always; the
// drag away from the double click means the next press is no triple click.
TEST_F(DragSelectionTest, AfterADoubleClickTheDragSelectsWholeWords)
{
    MakeTextDocument({kSentences, kOther});
    PressTwice(PointAt(0, 7, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 0, 10}}));
    Move(PointAt(0, 13, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 0, 16}}));
    Move(PointAt(0, 2, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 0, 0, 10}}));
    EXPECT_EQ(Caret(), (std::vector<int32_t>{0, 0}));
    Move(PointAt(0, 8, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 0, 10}})) << "inside the double-clicked word";
    Move(PointAt(1, 3, 1));
    Release(PointAt(1, 3, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 1, 7}}));
    Click(PointAt(1, 1, 1));
    EXPECT_TRUE(Ranges().empty()) << "a plain click, not a triple click";
}

// With whole-word selection on, a drag across a word boundary takes whole words at both
// ends; within one word, and back inside the word last reached, it goes by characters.
TEST_F(DragSelectionTest, WholeWordSelectionShrinksBackInsideTheLastWord)
{
    MakeTextDocument({kSentences});
    editOptions.flags = kEditFlagSelectWholeWords;
    struct Step
    {
        int32_t offset;
        std::vector<int32_t> range; // start and end offset
    } steps[] = {
        {9, {7, 9}},   // within the pressed word
        {13, {6, 16}}, // into the next word: both whole
        {15, {6, 16}}, // on in that word
        {12, {6, 12}}, // back inside it
        {19, {6, 24}}, // into "Second"
        {3, {0, 10}},  // backwards past the press
    };
    Press(PointAt(0, 7, 1));
    for (const Step &step : steps) {
        Move(PointAt(0, step.offset, 1));
        EXPECT_EQ(Ranges(), (RangeList{{0, step.range[0], 0, step.range[1]}}))
            << "at " << step.offset;
    }
    EXPECT_EQ(Anchor(), (std::vector<int32_t>{0, 7}));
}

// Sentences (Ctrl+click), lines (a click left of the text) and paragraphs (a triple
// click) grow by their unit from the one pressed to the one under the mouse.
TEST_F(DragSelectionTest, SentencesLinesAndParagraphsGrowByTheirUnit)
{
    const int32_t otherEnd = int32_t(kOther.size()) + 1;
    MakeTextDocument({kSentences});
    const int32_t secondSentenceEnd = WordUnits(*doc, nullptr).GetSentenceAt({0, 25}).End.Offset;
    struct Case
    {
        const char *unit;
        std::function<void()> press;
        int32_t toPar, toOffset;
        RangeList expected;
    } cases[] = {
        {"sentences",
         [this] { Press(PointAt(0, 3), Qt::ControlModifier); },
         0,
         25,
         {{0, 0, 0, secondSentenceEnd}}},
        {"lines", [this] { Press(PointAt(0, 0, -20)); }, 1, 3, {{0, 0, 1, otherEnd}}},
        {"paragraphs",
         [this] {
             DoubleClick(PointAt(1, 3, 1));
             Press(PointAt(1, 3, 1));
         },
         0,
         3,
         {{0, 0, 1, otherEnd}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        MakeTextDocument({kSentences, kOther});
        c.press();
        Move(PointAt(c.toPar, c.toOffset, 1));
        EXPECT_EQ(Ranges(), c.expected);
        Release(PointAt(c.toPar, c.toOffset, 1));
        EXPECT_EQ(Ranges(), c.expected);
    }
}

// With Ctrl held the drag adds its range to the selection as it was at the press, and
// the added range follows the mouse back as well.
TEST_F(DragSelectionTest, CtrlAddsTheDraggedRange)
{
    MakeTextDocument({kSentences, kOther});
    DoubleClick(PointAt(0, 7, 1));
    Press(PointAt(1, 2, 1), Qt::ControlModifier);
    Move(PointAt(1, 12, 1), Qt::ControlModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 0, 10}, {1, 2, 1, 12}}));
    Move(PointAt(1, 5, 1), Qt::ControlModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 0, 10}, {1, 2, 1, 5}}));
    Release(PointAt(1, 5, 1), Qt::ControlModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 0, 10}, {1, 2, 1, 5}}));
}

// Below the text area the view scrolls on its own and the selection follows to the text
// that comes into view; the release stops the scrolling.
TEST_F(DragSelectionTest, ADragPastTheBottomScrollsAndExtends)
{
    MakeDocument(std::vector<ParSpec>(80, ParSpec{u"Line of text"}));
    Press(PointAt(0, 2, 1));
    const TPoint below{Form().TextArea.left + 60, Form().TextArea.bottom + 30};
    Move(below);
    EXPECT_TRUE(Form().AutoScrollRunning());
    ASSERT_EQ(Ranges().size(), 1u);
    const int32_t endBefore = Ranges()[0][2];
    for (int step = 0; step < 5; ++step)
        Form().WMTimer(3);
    EXPECT_GT(ScrollY(), 0);
    ASSERT_EQ(Ranges().size(), 1u);
    EXPECT_GT(Ranges()[0][2], endBefore);
    EXPECT_EQ(Ranges()[0][0], 0);
    Release(below);
    EXPECT_FALSE(Form().AutoScrollRunning());
}

// The Format Brush, Highlight and Font color modes select like the plain mode and apply
// their command when the button goes up; highlight and colour leave the caret.
TEST_F(DragSelectionTest, TheReleaseAppliesTheMouseModeToTheSelection)
{
    struct Case
    {
        int32_t mode;
        std::vector<int32_t> commands;
        TOperationName name;
        bool selectionStays;
    } cases[] = {
        {0, {}, kNoOperationName, true},
        {2, {kCmdApplyFormatBrush}, kNoOperationName, true},
        {4, {kCmdApplyHighlightColor}, onHighlight, false},
        {5, {kCmdApplyFontColor}, onFontColor, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        MakeTextDocument({kSentences});
        commands.run.clear();
        mouseMode.mode = c.mode;
        Press(PointAt(0, 2, 1));
        Move(PointAt(0, 9, 1));
        Release(PointAt(0, 9, 1));
        EXPECT_EQ(commands.run, c.commands);
        EXPECT_EQ(doc->History().PendingName, c.name);
        EXPECT_EQ(Ranges().size(), c.selectionStays ? 1u : 0u);
    }
}
