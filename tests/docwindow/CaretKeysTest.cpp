// Caret movement keys sent to a shown document window as Qt key events, on a document
// laid out by the real line layout and pagination.
#include "MouseModeServices.h"
#include "ScrollingFixture.h"

#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/BrowseKinds.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/BoxQueries.h"
#include "layout/LocatePosition.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"

#include <QKeyEvent>

#include <string>
#include <vector>

namespace {

struct Pos
{
    int32_t par;
    int32_t offset;
    friend bool operator==(const Pos &, const Pos &) = default;
};

std::ostream &operator<<(std::ostream &out, const Pos &pos)
{
    return out << "(" << pos.par << ", " << pos.offset << ")";
}

struct KeyCase
{
    Pos from;
    int key;
    Qt::KeyboardModifiers modifiers;
    Pos to;
};

// A sentence long enough to wrap into several lines of the page's text width.
std::u16string LongText()
{
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"word ";
    return text + u"end";
}

class CaretKeysTest : public ScrollingTest
{
protected:
    CaretKeysTest() { CreateHotKeyManager(); }

    // Paragraphs of text, each after the first on a new page when pageBreaks is set,
    // laid out up to paginated pages.
    void MakeText(const std::vector<std::u16string> &texts, bool pageBreaks = false,
                  int32_t paginated = kAllPages)
    {
        std::vector<ParSpec> pars;
        for (const std::u16string &text : texts)
            pars.push_back({text, pageBreaks && !pars.empty()});
        MakeDocument(pars, paginated);
    }

    void PutCaret(int32_t par, int32_t offset, int32_t hint = kFirstLineHint)
    {
        DocSelection(*doc).SetSelection(par, offset, par, offset, 0);
        Form().PlaceCaret({par, offset, 0, hint});
        doc->Anchor = doc->Caret;
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&Form(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&Form(), &up);
    }

    // One paragraph of several lines.
    const TPar &MakeWrapped()
    {
        MakeText({LongText()});
        const TPar &par = *doc->ParagraphAt(0);
        EXPECT_GE(par.LineCount(), 3);
        return par;
    }

    // Each key from its place, without a selection, to its target.
    void ExpectMoves(std::initializer_list<KeyCase> cases)
    {
        for (const KeyCase &c : cases) {
            PutCaret(c.from.par, c.from.offset);
            Press(c.key, c.modifiers);
            EXPECT_EQ(Caret(), c.to) << "from " << c.from << " key " << c.key;
            EXPECT_FALSE(HasSelection(*doc));
        }
    }

    Pos Caret() const { return {doc->Caret.Par, doc->Caret.Offset}; }
    // The selection's one range as (start, end).
    std::pair<Pos, Pos> Selected() const
    {
        const TTextRange &range = *doc->Selection().GetRange(0);
        return {{range.Start.Par, range.Start.Offset}, {range.End.Par, range.End.Offset}};
    }

    TLine &CaretLine() const
    {
        return *doc->ParagraphAt(doc->Caret.Par)->Lines()[size_t(doc->Caret.Line)];
    }
    // The caret line's top in view pixels.
    int32_t CaretLineTop() const
    {
        const TLine &line = CaretLine();
        return GetViewOrigin(line.Box).y +
               doc->TwipsToPixelsY(line.Box->InnerMargins.top + line.Top);
    }
    // The caret's x on its line, pixels at 100 % from the line's box.
    int32_t CaretX() const
    {
        return CaretLine().GetCharX(doc->Caret.Offset - CaretLine().StartOffset);
    }
};

} // namespace

TEST_F(CaretKeysTest, LeftAndRightMoveByCharacterOrWordAndCrossParagraphs)
{
    MakeText({u"one two", u"three"});
    ExpectMoves({
        {{0, 1}, Qt::Key_Right, {}, {0, 2}},
        {{0, 1}, Qt::Key_Left, {}, {0, 0}},
        {{0, 7}, Qt::Key_Right, {}, {1, 0}}, // over the paragraph mark
        {{1, 0}, Qt::Key_Left, {}, {0, 7}},  // back before it
        {{0, 0}, Qt::Key_Left, {}, {0, 0}},  // the document start
        {{1, 5}, Qt::Key_Right, {}, {1, 5}}, // the document end
        {{0, 1}, Qt::Key_Right, Qt::ControlModifier, {0, 4}},
        {{0, 5}, Qt::Key_Left, Qt::ControlModifier, {0, 4}},
        {{0, 4}, Qt::Key_Left, Qt::ControlModifier, {0, 0}},
        {{0, 2}, Qt::Key_Right, Qt::AltModifier, {0, 2}}, // Alt with an arrow: nothing
    });
}

TEST_F(CaretKeysTest, ShiftExtendsAndPlainKeysCollapseToTheSelectionsEnds)
{
    MakeText({u"one two", u"three"});
    PutCaret(0, 5);
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::make_pair(Pos{0, 5}, Pos{1, 1}));
    EXPECT_EQ(Caret(), (Pos{1, 1}));
    Press(Qt::Key_Left);
    EXPECT_EQ(Caret(), (Pos{0, 5}));
    EXPECT_FALSE(HasSelection(*doc));

    PutCaret(0, 4);
    Press(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::make_pair(Pos{0, 4}, Pos{0, 7}));
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(HasSelection(*doc)) << "back at the anchor";
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::make_pair(Pos{0, 3}, Pos{0, 4}));
    Press(Qt::Key_Right);
    EXPECT_EQ(Caret(), (Pos{0, 4}));
    EXPECT_FALSE(HasSelection(*doc));
}

// Every Shift+key extends from the one anchor for as many presses as made, towards the
// document's start as well as towards its end, and across the anchor.
TEST_F(CaretKeysTest, RepeatedShiftKeysKeepTheAnchor)
{
    const std::vector<std::u16string> words = {u"one two three four", u"five six seven eight"};
    const std::vector<std::u16string> columns(3, u"abcdefghijklmnop");
    struct Keys
    {
        int key;
        int times;
        Qt::KeyboardModifiers modifiers = Qt::ShiftModifier;
    };
    struct Case
    {
        const std::vector<std::u16string> &texts;
        Pos from;
        std::vector<Keys> presses;
        Pos start, end, caret;
    } cases[] = {
        {words, {1, 6}, {{Qt::Key_Left, 4}}, {1, 2}, {1, 6}, {1, 2}},
        {words, {1, 6}, {{Qt::Key_Right, 4}}, {1, 6}, {1, 10}, {1, 10}},
        {words, {1, 2}, {{Qt::Key_Left, 4}}, {0, 17}, {1, 2}, {0, 17}}, // over the mark
        {words,
         {1, 15},
         {{Qt::Key_Left, 2, Qt::ShiftModifier | Qt::ControlModifier}},
         {1, 5},
         {1, 15},
         {1, 5}},
        {words,
         {1, 5},
         {{Qt::Key_Right, 2, Qt::ShiftModifier | Qt::ControlModifier}},
         {1, 5},
         {1, 15},
         {1, 15}},
        {words, {1, 6}, {{Qt::Key_Home, 2}}, {1, 0}, {1, 6}, {1, 0}},
        {words, {0, 6}, {{Qt::Key_End, 2}}, {0, 6}, {0, 18}, {0, 18}},
        {words, {1, 6}, {{Qt::Key_Left, 2}, {Qt::Key_Right, 4}}, {1, 6}, {1, 8}, {1, 8}},
        {columns, {2, 6}, {{Qt::Key_Up, 2}}, {0, 6}, {2, 6}, {0, 6}},
        {columns, {0, 6}, {{Qt::Key_Down, 2}}, {0, 6}, {2, 6}, {2, 6}},
        {columns, {1, 6}, {{Qt::Key_Up, 1}, {Qt::Key_Down, 2}}, {1, 6}, {2, 6}, {2, 6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " first key " << c.presses[0].key);
        MakeText(c.texts);
        PutCaret(c.from.par, c.from.offset);
        for (const Keys &press : c.presses)
            for (int i = 0; i < press.times; ++i)
                Press(press.key, press.modifiers);
        EXPECT_EQ(Selected(), std::make_pair(c.start, c.end));
        EXPECT_EQ(Caret(), c.caret);
        const Pos anchor{doc->Anchor.Par, doc->Anchor.Offset};
        EXPECT_EQ(anchor, c.from);
    }
}

// Down through a short line comes back to the same x; Left forgets the goal.
TEST_F(CaretKeysTest, UpAndDownHoldTheGoalColumn)
{
    MakeText({u"abcdefghijklmnop", u"ab", u"abcdefghijklmnop"});
    PutCaret(0, 12);
    const int32_t goal = CaretX();
    Press(Qt::Key_Down);
    EXPECT_EQ(Caret(), (Pos{1, 2})) << "the end of the short line";
    Press(Qt::Key_Down);
    EXPECT_EQ(Caret(), (Pos{2, 12}));
    EXPECT_EQ(CaretX(), goal);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(Caret(), (Pos{0, 12}));
    Press(Qt::Key_Up);
    EXPECT_EQ(Caret(), (Pos{0, 12})) << "no line above";

    Press(Qt::Key_Down);
    Press(Qt::Key_Left);
    Press(Qt::Key_Down);
    EXPECT_EQ(Caret(), (Pos{2, 1})) << "the goal was taken again after Left";

    PutCaret(0, 3);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::make_pair(Pos{0, 3}, Pos{2, 3}));
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected().second, (Pos{2, 17})) << "extending stops at the story's end";
}

// The pages after the laid-out ones are laid out as Down needs them.
TEST_F(CaretKeysTest, UpAndDownCrossPagesKeepingTheGoal)
{
    MakeText({u"abcdefghijklmnop", u"abcdefghijklmnop", u"abcdefghijklmnop"}, true, 1);
    PutCaret(0, 12);
    Press(Qt::Key_Down);
    EXPECT_EQ(Caret(), (Pos{1, 12}));
    EXPECT_EQ(doc->Caret.Page, 1);
    Press(Qt::Key_Down);
    EXPECT_EQ(Caret(), (Pos{2, 12}));
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(Caret(), (Pos{0, 12}));
}

TEST_F(CaretKeysTest, UpAndDownWalkTheLinesOfAWrappedParagraph)
{
    const TPar &par = MakeWrapped();
    PutCaret(0, 7);
    Press(Qt::Key_Down);
    EXPECT_EQ(doc->Caret.Line, 1);
    EXPECT_EQ(Caret(), (Pos{0, par.Lines()[1]->StartOffset + 7}));
    Press(Qt::Key_Up);
    EXPECT_EQ(Caret(), (Pos{0, 7}));
}

// At a soft line break the end of one line and the start of the next are one offset;
// End keeps the caret on its line, Home on its own.
TEST_F(CaretKeysTest, HomeAndEndStayOnTheCaretsLineAtSoftBreaks)
{
    const TPar &par = MakeWrapped();
    const TLine &second = *par.Lines()[1];
    PutCaret(0, second.StartOffset + 3);
    Press(Qt::Key_End);
    EXPECT_EQ(Caret(), (Pos{0, second.StartOffset + second.Length}));
    EXPECT_EQ(doc->Caret.Line, 1);
    Press(Qt::Key_Home);
    EXPECT_EQ(Caret(), (Pos{0, second.StartOffset}));
    EXPECT_EQ(doc->Caret.Line, 1);

    const TLine &last = *par.Lines().back();
    PutCaret(0, last.StartOffset);
    Press(Qt::Key_End);
    EXPECT_EQ(Caret(), (Pos{0, par.Length() - 1})) << "before the paragraph mark";
    Press(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::make_pair(Pos{0, last.StartOffset}, Pos{0, par.Length() - 1}));

    // A selection collapses to the line of its end (End) or start (Home).
    PutCaret(0, 2);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_End);
    EXPECT_EQ(Caret(), (Pos{0, second.StartOffset}));
    EXPECT_EQ(doc->Caret.Line, 0);
    EXPECT_FALSE(HasSelection(*doc));
    PutCaret(0, second.StartOffset + 2);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_Home);
    EXPECT_EQ(Caret(), (Pos{0, second.StartOffset}));
    EXPECT_EQ(doc->Caret.Line, 1);
}

TEST_F(CaretKeysTest, CtrlKeysGoToParagraphsAndDocumentEnds)
{
    MakeText({u"one two", u"three four", u"five"});
    ExpectMoves({
        {{1, 4}, Qt::Key_Up, Qt::ControlModifier, {1, 0}},
        {{1, 0}, Qt::Key_Up, Qt::ControlModifier, {0, 0}},
        {{0, 0}, Qt::Key_Up, Qt::ControlModifier, {0, 0}},
        {{0, 3}, Qt::Key_Down, Qt::ControlModifier, {1, 0}},
        {{2, 1}, Qt::Key_Down, Qt::ControlModifier, {2, 4}}, // the last paragraph's end
        {{1, 4}, Qt::Key_Home, Qt::ControlModifier, {0, 0}},
        {{1, 4}, Qt::Key_End, Qt::ControlModifier, {2, 4}},
    });
    PutCaret(1, 4);
    Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::make_pair(Pos{1, 4}, Pos{2, 5}));
}

// Each PgDn scrolls by 90 % of the text area and keeps the caret on its screen row; at
// the top PgUp goes to the start of the story.
TEST_F(CaretKeysTest, PageDownKeepsTheCaretsScreenRow)
{
    std::vector<std::u16string> lines;
    for (int i = 0; i < 80; ++i)
        lines.push_back(u"Line " + std::u16string(1, char16_t(u'A' + i % 26)));
    MakeText(lines);
    PutCaret(3, 2);
    painting.caretPoint = {GetViewOrigin(CaretLine().Box).x + 2, CaretLineTop()};
    const int32_t row = CaretLineTop() - ScrollY();
    const int32_t step = MulDivPercent(Form().TextArea.Height(), 90);
    const int32_t lineHeight = doc->TwipsToPixelsY(CaretLine().Height);
    for (int press = 1; press <= 3; ++press) {
        Press(Qt::Key_PageDown);
        EXPECT_EQ(ScrollY(), press * step);
        EXPECT_NEAR(CaretLineTop() - ScrollY(), row, lineHeight) << "press " << press;
        EXPECT_GT(doc->Caret.Par, 3);
    }
    Press(Qt::Key_PageUp);
    EXPECT_EQ(ScrollY(), 2 * step);
    EXPECT_NEAR(CaretLineTop() - ScrollY(), row, lineHeight) << "PgUp";
    EXPECT_FALSE(Form().PageJumpRect.IsEmpty());
    Press(Qt::Key_Left);
    EXPECT_TRUE(Form().PageJumpRect.IsEmpty());

    doc->ScrollToVertical(0);
    PutCaret(5, 2);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Caret(), (Pos{0, 0}));
}

// With whole pages shown, PgDn runs the page browse (the browse kind set to pages
// only for the call), twice when two pages show and the first moved by one page.
TEST_F(CaretKeysTest, WholePageZoomPagesByTheBrowseCommands)
{
    MakeDocument(6);
    doc->SetViewMode(vmPrintLayout);
    GetOptionsHolder().General.NavObjType = brBookmark;
    std::vector<int32_t> kindsSeen;
    commands.onCommand = [&](int32_t id) {
        kindsSeen.push_back(GetOptionsHolder().General.NavObjType);
        PutCaret(std::clamp(doc->Caret.Par + (id == kCmdBrowseNext ? 1 : -1), 0, 5), 0);
    };
    struct Case
    {
        uint8_t zoom;
        int key;
        std::vector<int32_t> run;
        int32_t caretPar;
    };
    for (const Case &c :
         {Case{zmWholePage, Qt::Key_PageDown, {kCmdBrowseNext}, 3},
          Case{zmTwoPages, Qt::Key_PageDown, {kCmdBrowseNext, kCmdBrowseNext}, 4}}) {
        doc->SetZoomMode(c.zoom);
        PutCaret(2, 0);
        commands.run.clear();
        kindsSeen.clear();
        Press(c.key);
        EXPECT_EQ(commands.run, c.run) << int(c.zoom);
        EXPECT_EQ(doc->Caret.Par, c.caretPar) << int(c.zoom);
        EXPECT_EQ(kindsSeen, std::vector<int32_t>(c.run.size(), brPage));
        EXPECT_EQ(GetOptionsHolder().General.NavObjType, brBookmark) << "the chosen kind stays";
    }
}

// Ctrl+End and Ctrl+Home to a place out of view show the very end or start of the view.
TEST_F(CaretKeysTest, CtrlEndAndCtrlHomeScrollToTheViewsEnds)
{
    MakeText(std::vector<std::u16string>(80, u"Line"));
    PutCaret(0, 1);
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Caret(), (Pos{79, 4}));
    EXPECT_EQ(ScrollY(), doc->Extent.y - Form().TextArea.Height());
    Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Caret(), (Pos{0, 0}));
    EXPECT_EQ(ScrollY(), 0);
}

// Esc ends the innermost mode; after a drag the program-wide Esc cancelled, it ends
// nothing more.
TEST_F(CaretKeysTest, EscEndsTheInnermostMode)
{
    MakeText({u"one"});
    MouseModeServices services;
    struct Case
    {
        uint32_t stateFlags;
        int32_t mouseMode;
        std::vector<int32_t> commands;
        uint32_t flagsAfter;
    } cases[] = {
        {0, 2, {700}, 0},
        {0, 6, {700}, 0},
        {dfsDragSelect, 2, {}, 0},                                   // the drag ends first
        {dfsEscCancelledDrag | dfsDragSelect, 2, {}, dfsDragSelect}, // already cancelled
        {0, 0, {}, 0},
    };
    for (const Case &c : cases) {
        commands.run.clear();
        Form().StateFlags = c.stateFlags;
        services.mode = c.mouseMode;
        Press(Qt::Key_Escape);
        EXPECT_EQ(commands.run, c.commands) << c.stateFlags << " " << c.mouseMode;
        EXPECT_EQ(Form().StateFlags & ~dfsCaretPending, c.flagsAfter);
    }
}

TEST_F(CaretKeysTest, CtrlTurnsADragOfTheSelectionIntoACopy)
{
    MakeText({u"one"});
    Form().StateFlags = dfsDragDrop;
    Press(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(Form().StateFlags & dfsDragCopies) << "no drop position shown yet";
    Form().StateFlags = dfsDragDrop | dfsDropCaret;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&Form(), &down);
    EXPECT_TRUE(Form().StateFlags & dfsDragCopies);
    EXPECT_EQ(formHost.status, u"Copy to where?");
    // Letting Ctrl go makes the drag a move again.
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&Form(), &up);
    EXPECT_FALSE(Form().StateFlags & dfsDragCopies);
    EXPECT_EQ(formHost.status, u"Move to where?   Hold the Ctrl key down to copy.");
}
