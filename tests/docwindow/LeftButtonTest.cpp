// Presses, double and triple clicks of the left button on a laid-out document: the caret,
// the selections they make and the drag states they leave for the mouse move.
#include "HitTestFixture.h"

#include "document/selection/DocSelection.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "embedded/CommandIds.h"
#include "platform/TickCount.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>

namespace {

const std::u16string kSentences = u"Hello wide world. Second sentence here.";
const std::u16string kOther = u"Another paragraph.";

} // namespace

TEST_F(MouseTest, ClickPlacesTheCaretAndStartsADragSelection)
{
    MakeTextDocument({kSentences, kOther});
    DocSelection(*doc).SelectInPar(0, 0, 5, 0);
    Send(QEvent::MouseButtonPress, PointAt(1, 3, 1), {});
    EXPECT_EQ(doc->Caret.Par, 1);
    EXPECT_EQ(doc->Caret.Offset, 3);
    EXPECT_TRUE(Ranges().empty());
    EXPECT_EQ(doc->Anchor.Offset, 3);
    EXPECT_EQ(Form().SelectionUnit, 0);
    EXPECT_EQ(Form().PressPos.Offset, 3);
    EXPECT_TRUE(Form().StateFlags & dfsDragSelect);
    EXPECT_EQ(formHost.events, (std::vector<int32_t>{13000}));
    Send(QEvent::MouseButtonRelease, PointAt(1, 3, 1), {});
    EXPECT_FALSE(Form().StateFlags & dfsDragSelect) << "the release ends the drag";
    EXPECT_EQ(doc->Caret.Offset, 3);
}

TEST_F(MouseTest, ShiftClickExtendsFromTheAnchor)
{
    MakeTextDocument({kSentences, kOther});
    Click(PointAt(0, 2));
    Click(PointAt(1, 4), Qt::ShiftModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 2, 1, 4}}));
    EXPECT_EQ(doc->Caret.Par, 1);
    EXPECT_EQ(doc->Caret.Offset, 4);
    Click(PointAt(0, 1), Qt::ShiftModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 1, 0, 2}})) << "the anchor stays";
    EXPECT_EQ(doc->Caret.Offset, 1);
}

// Shift+click after a selection made with Shift+Left keeps the anchor the keys grew it
// from.
TEST_F(MouseTest, ShiftClickAfterAKeyboardSelectionKeepsItsAnchor)
{
    MakeTextDocument({kSentences, kOther});
    CreateHotKeyManager();
    Click(PointAt(0, 10, 1));
    for (int i = 0; i < 3; ++i) {
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
        QApplication::sendEvent(&Form(), &left);
    }
    EXPECT_EQ(Ranges(), (RangeList{{0, 7, 0, 10}}));
    Click(PointAt(1, 2, 1), Qt::ShiftModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 10, 1, 2}}));
    Click(PointAt(0, 3, 1), Qt::ShiftModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 3, 0, 10}}));
}

TEST_F(MouseTest, DoubleClickSelectsTheWordAndTripleClickTheParagraph)
{
    MakeTextDocument({kSentences, kOther});
    DoubleClick(PointAt(0, 7, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 0, 10}}));
    EXPECT_EQ(Form().SelectionUnit, 4);
    EXPECT_EQ(doc->Anchor.Offset, 6);
    EXPECT_EQ(formHost.events, (std::vector<int32_t>{13000, 13000, 13100}));
    Click(PointAt(0, 8, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, 0, 0, int32_t(kSentences.size()) + 1}}));
    EXPECT_EQ(Form().SelectionUnit, 3);
}

TEST_F(MouseTest, PressAfterTheDoubleClickTimeIsNoTripleClick)
{
    MakeTextDocument({kSentences});
    DoubleClick(PointAt(0, 7, 1));
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    Form().LastDblClickTick = platform::TickCount() - uint32_t(interval) - 50;
    Click(PointAt(0, 8, 1));
    EXPECT_TRUE(Ranges().empty()) << "a plain press in a one-range selection";
    EXPECT_EQ(doc->Caret.Offset, 8);
}

// After white space the word at the caret is taken; after a character outside it (the
// full stop) that one character.
TEST_F(MouseTest, DoubleClickBesideAWordTakesTheCharacterBefore)
{
    MakeTextDocument({kSentences});
    DoubleClick(PointAt(0, 11));
    EXPECT_EQ(Ranges(), (RangeList{{0, 11, 0, 16}}));
    DoubleClick(PointAt(0, 17));
    EXPECT_EQ(Ranges(), (RangeList{{0, 16, 0, 17}}));
}

TEST_F(MouseTest, LeftOfTextAClickSelectsTheLineAndATripleClickTheStory)
{
    MakeTextDocument({kSentences, kOther});
    Click(PointAt(1, 0, -20));
    EXPECT_EQ(Ranges(), (RangeList{{1, 0, 1, int32_t(kOther.size()) + 1}}));
    EXPECT_EQ(Form().SelectionUnit, 2);
    TripleClick(PointAt(1, 0, -20));
    EXPECT_EQ(Ranges(), (RangeList{{0, 0, 1, int32_t(kOther.size()) + 1}}));
}

// Ctrl with nothing selected picks the sentence; with a selection it keeps it and puts
// the caret at the press for a range the drag adds; left of the text it adds the line.
TEST_F(MouseTest, CtrlClickSelectsSentencesAndAddsRanges)
{
    MakeTextDocument({kSentences, kOther});
    Click(PointAt(0, 20), Qt::ControlModifier);
    ASSERT_EQ(Ranges().size(), 1u);
    EXPECT_EQ(Ranges()[0][1], 18);
    EXPECT_EQ(Form().SelectionUnit, 1);

    DoubleClick(PointAt(0, 7, 1));
    Send(QEvent::MouseButtonPress, PointAt(1, 3), Qt::ControlModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 6, 0, 10}}));
    EXPECT_EQ(doc->Caret.Par, 1);
    EXPECT_EQ(doc->Anchor.Par, 1) << "where a drag would add a range from";
    EXPECT_EQ(Form().SelectionUnit, 0);
    Send(QEvent::MouseButtonRelease, PointAt(1, 3), Qt::ControlModifier);

    Click(PointAt(1, 0, -20), Qt::ControlModifier);
    const RangeList ranges = Ranges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_NE(std::find(ranges.begin(), ranges.end(), std::vector<int32_t>{0, 6, 0, 10}),
              ranges.end());
    EXPECT_NE(std::find(ranges.begin(), ranges.end(),
                        std::vector<int32_t>{1, 0, 1, int32_t(kOther.size()) + 1}),
              ranges.end());
    EXPECT_EQ(Form().SelectionUnit, 2);
}

TEST_F(MouseTest, CtrlClickLeftOfTextWithNothingSelectedSelectsTheStory)
{
    MakeTextDocument({kSentences, kOther});
    Click(PointAt(1, 0, -20), Qt::ControlModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 0, 1, int32_t(kOther.size()) + 1}}));
}

TEST_F(MouseTest, CtrlClickOnAnAddressOpensIt)
{
    MakeTextDocument({u"see www.example.com now"});
    Click(PointAt(0, 8, 1), Qt::ControlModifier);
    EXPECT_EQ(commands.run, (std::vector<int32_t>{kCmdOpenLink}));
    EXPECT_EQ(formHost.events, (std::vector<int32_t>{13000, 10140}));
    EXPECT_TRUE(Ranges().empty());
    EXPECT_EQ(doc->Caret.Offset, 8);
}

// A press on selected text prepares a drag and drop when the option is on or the
// selection has several ranges; otherwise the caret replaces the selection.
TEST_F(MouseTest, PressInTheSelectionPreparesADrag)
{
    struct Case
    {
        uint32_t editFlags;
        bool twoRanges;
        Qt::KeyboardModifiers modifiers;
        uint32_t drag; // state bits expected among the drag bits
    } cases[] = {
        {0, false, {}, 0},
        {1, false, {}, dfsDragDrop | dfsDragMoves},
        {1, false, Qt::ControlModifier, dfsDragDrop | dfsDragCopies},
        {0, true, {}, dfsDragDrop | dfsDragMoves},
    };
    const uint32_t dragBits = dfsDragDrop | dfsDragCopies | dfsDragMoves | dfsDragSelect;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.editFlags << c.twoRanges << int(c.modifiers));
        MakeTextDocument({kSentences, kOther});
        editOptions.flags = c.editFlags;
        DocSelection selection(*doc);
        selection.SelectInPar(0, 0, 10, 0);
        if (c.twoRanges) {
            selection.RememberSelection();
            selection.SelectInPar(1, 0, 7, ssAddRange);
        }
        const size_t count = Ranges().size();
        Send(QEvent::MouseButtonPress, PointAt(0, 3, 1), c.modifiers);
        EXPECT_EQ(Form().StateFlags & dragBits, c.drag);
        EXPECT_EQ(Ranges().size(), c.drag ? count : 0u);
        EXPECT_EQ(doc->Caret.Par, 0);
        EXPECT_EQ(doc->Caret.Offset, 3);
        // Released without a move: a pending move gives way to the caret at the press,
        // and so does a Ctrl+click inside a single range.
        Send(QEvent::MouseButtonRelease, PointAt(0, 3, 1), c.modifiers);
        EXPECT_EQ(Form().StateFlags & dragBits, 0u);
        EXPECT_TRUE(Ranges().empty());
        EXPECT_EQ(doc->Caret.Offset, 3);
    }
}

TEST_F(MouseTest, AltClickStartsABlockSelection)
{
    MakeTextDocument({kSentences, kOther});
    DocSelection(*doc).SelectInPar(0, 0, 5, 0);
    const TPoint point = PointAt(1, 4);
    Send(QEvent::MouseButtonPress, point, Qt::AltModifier);
    EXPECT_TRUE(Ranges().empty());
    EXPECT_TRUE(Form().StateFlags & dfsBlockSelect);
    EXPECT_FALSE(Form().StateFlags & dfsDragSelect);
    EXPECT_EQ(Form().BlockAnchor.Par, 1);
    EXPECT_EQ(Form().BlockAnchor.Offset, 4);
    EXPECT_EQ(Form().BlockAnchorX, Form().BlockEndX);
    EXPECT_TRUE(formHost.events.empty());
}

// The toggle zone of a collapsible heading reaches 18 pixels left of its text; it acts
// only where the press is left of the text.
TEST_F(MouseTest, ClickOnTheToggleCollapsesTheHeading)
{
    struct Case
    {
        int32_t dx;
        bool collapsed;
        size_t ranges; // the line selected
    } cases[] = {{-5, false, 0}, {-9, true, 0}, {-17, true, 0}, {-18, false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dx);
        MakeTextDocument({u"Heading", u"Body"});
        doc->ParagraphAt(0)->Attrs().OutlineLevel = 0;
        EXPECT_EQ(Hit(PointAt(0, 0, c.dx)).OnCollapseToggle, c.dx > -18);
        Click(PointAt(0, 0, c.dx));
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Collapsed == 1, c.collapsed);
        EXPECT_EQ(Ranges().size(), c.ranges);
    }
}

// The magnifying glass zooms in at a click; Easy Hand and format picking select nothing.
TEST_F(MouseTest, MouseModesOtherThanSelectionLeaveTheCaret)
{
    for (int32_t mode : {1, 3, 6}) {
        SCOPED_TRACE(mode);
        MakeTextDocument({kSentences});
        commands.zoomAt.clear();
        mouseMode.mode = mode;
        Click(PointAt(0, 5));
        EXPECT_EQ(doc->Caret.Offset, 0);
        EXPECT_EQ(commands.zoomAt.size(), mode == 3 ? 1u : 0u);
        EXPECT_EQ(Form().StateFlags & dfsDragSelect, 0u);
    }
}

// A finished click leaves no drag running: the next Esc ends the special mouse mode at
// once and the caret is not kept away.
TEST_F(MouseTest, AClickEndsItsDragWhenTheButtonGoesUp)
{
    MakeTextDocument({kSentences});
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::AltModifier}) {
        Click(PointAt(0, 5), modifiers);
        EXPECT_EQ(Form().StateFlags & (dfsPressDragStates | dfsCaretBlockingModes), 0u);
    }
    commands.run.clear();
    mouseMode.mode = 2;
    CreateHotKeyManager(); // Esc passes the hot keys first
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&Form(), &esc);
    EXPECT_EQ(commands.run, (std::vector<int32_t>{kCmdNormalMouseMode}));
}
