#include "PageLayoutFixture.h"

#include "document/TInlineCode.h"
#include "document/selection/DocSelection.h"
#include "document/shapes/TShape.h"
#include "document/undo/EditStateFlags.h"
#include "layout/LocatePosition.h"
#include "layout/caret/CaretMoves.h"

#include <memory>

namespace {

class RecordingDisplay : public CaretDisplay
{
public:
    bool IsCaretInView(TDoc &) override { return inView; }
    void UpdateCaretDisplay(TDoc &doc, bool keepContext) override
    {
        ++updates;
        lastKeepContext = keepContext;
        shownAt = doc.Caret;
    }

    bool inView = true;
    int32_t updates = 0;
    bool lastKeepContext = false;
    TTextPos shownAt{};
};

class CaretMovesTest : public PageLayoutTest
{
protected:
    // "ab", "cd" and "ef<line break>gh" in a document with a window.
    void SetUp() override
    {
        PageLayoutTest::SetUp();
        MakeDocument(true);
        AddText(u"ab");
        AddText(u"cd");
        AddText(u"ef" + std::u16string(1, char16_t(scLineBreak)) + u"gh");
        selection = std::make_unique<DocSelection>(*doc);
        context = std::make_unique<CaretMoveContext>(CaretMoveContext{*doc, *selection, &display});
    }

    void TearDown() override
    {
        context.reset();
        selection.reset();
        PageLayoutTest::TearDown();
    }

    void PlaceCaret(int32_t par, int32_t offset)
    {
        SetCaretPos(*context, par, offset, 0, kFirstLineHint);
    }

    bool HasSelection() { return !IsFragmentEmpty(&doc->Selection()); }

    // A floating shape of the wrap kind anchored at the start of par.
    ObjectHandle AddShapeAt(int32_t par, int32_t wrapKind)
    {
        auto shape = std::make_unique<TShape>(doc.get());
        shape->Props.WrapKind = wrapKind;
        shape->AnchorPar = doc->ParagraphAt(par);
        return doc->AddShape(std::move(shape));
    }

    RecordingDisplay display;
    std::unique_ptr<DocSelection> selection;
    std::unique_ptr<CaretMoveContext> context;
};

} // namespace

// Shift+Down from a paragraph's end to the next paragraph's start selects up to the end
// of the first paragraph only; moving back to the anchor drops the selection.
TEST_F(CaretMovesTest, ExtendingEndsAtTheParagraphBefore)
{
    PlaceCaret(0, 2);
    MoveCaret(*context, {1, 0, 0, kFirstLineHint}, cmExtend, 40);
    ASSERT_TRUE(HasSelection());
    const TTextRange &range = *doc->Selection().GetRange(0);
    EXPECT_EQ(range.Start.Par, 0);
    EXPECT_EQ(range.Start.Offset, 2);
    EXPECT_EQ(range.End.Par, 0);
    EXPECT_EQ(doc->Caret.Par, 1);
    EXPECT_EQ(doc->Caret.Offset, 0);

    MoveCaret(*context, {0, 2, 0, kFirstLineHint}, cmExtend, 38);
    EXPECT_FALSE(HasSelection());
    EXPECT_EQ(doc->Caret.Par, 0);
    EXPECT_EQ(doc->Caret.Offset, 2);
}

TEST_F(CaretMovesTest, MoveModesDropOrKeepTheSelection)
{
    struct Case
    {
        int mode;
        bool keeps;
    };
    for (const Case &c : {Case{cmMove, false}, Case{cmKeep, true}}) {
        SCOPED_TRACE(c.mode);
        selection->SetSelection(0, 0, 0, 2, 0);
        ASSERT_TRUE(HasSelection());
        MoveCaret(*context, {1, 1, 0, kFirstLineHint}, c.mode, 0);
        EXPECT_EQ(HasSelection(), c.keeps);
        EXPECT_EQ(doc->Caret.Par, 1);
        EXPECT_EQ(doc->Caret.Offset, 1);
    }
}

// The end of a line that ends with a line break is before the break character.
TEST_F(CaretMovesTest, LineEndStepsBeforeALineBreak)
{
    struct Case
    {
        bool preferPrevious;
        int flags;
        int32_t offset, line;
    };
    const Case cases[] = {
        {true, 0, 2, 0},              // located on the earlier line: steps back
        {true, acsKeepAtBreak, 3, 0}, // told to keep its place
        {false, 0, 3, 1},             // the start of the next line stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        context->preferPrevious = c.preferPrevious;
        MoveCaretToLineEnd(*context, {2, 3, 0, 0}, c.flags);
        EXPECT_EQ(doc->Caret.Offset, c.offset);
        EXPECT_EQ(doc->Caret.Line, c.line);
    }
}

// Flag 1 updates the display only for a change or a caret out of view; flag 8 never.
TEST_F(CaretMovesTest, DisplayIsUpdatedOnlyWhenNeeded)
{
    PlaceCaret(1, 1);
    ASSERT_EQ(display.updates, 1);
    struct Case
    {
        TTextPos pos;
        int flags;
        bool inView;
        int32_t updates;
    };
    const Case cases[] = {
        {{1, 1, 0, 0}, acsOnlyWhenChanged, true, 0},
        {{1, 1, 0, 0}, acsOnlyWhenChanged, false, 1},
        {{1, 1, 0, 0}, 0, true, 1},
        {{1, 2, 0, 0}, acsOnlyWhenChanged, true, 1},
        {{0, 1, 0, 0}, acsNoDisplay, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        PlaceCaret(1, 1);
        display.updates = 0;
        display.inView = c.inView;
        TTextPos pos = c.pos;
        LocatePosition(*doc, pos, false, nullptr);
        ApplyCaretState(*context, pos, c.flags);
        EXPECT_EQ(display.updates, c.updates);
        EXPECT_EQ(doc->Caret.Offset, c.pos.Offset);
    }
}

// Arrow keys, Home and End scroll discretely when the option is on; an offset past the
// paragraph ends before its mark.
TEST_F(CaretMovesTest, KeepsContextForNavigationKeysAndClamps)
{
    context->discreteScrolling = true;
    struct Case
    {
        int32_t key;
        bool keepContext;
    };
    for (const Case &c : {Case{40, true}, Case{35, true}, Case{33, false}, Case{0, false}}) {
        SCOPED_TRACE(c.key);
        PlaceCaret(0, 0);
        MoveCaret(*context, {1, 1, 0, kFirstLineHint}, cmMove, c.key);
        EXPECT_EQ(display.lastKeepContext, c.keepContext);
        EXPECT_FALSE(context->keepContext);
    }
    SetCaretPos(*context, 1, 99, 0, kFirstLineHint);
    EXPECT_EQ(doc->Caret.Offset, doc->ParagraphAt(1)->Length() - 1);
}

// Caret movement stays in the caret's story unless the whole document is asked for; a
// hidden end moves back to the last visible paragraph.
TEST_F(CaretMovesTest, NavigableRangeFollowsStoriesAndCollapsedHeadings)
{
    AddText(u"note", spFootnotes);
    const int32_t note = doc->StoryFirstPar(spFootnotes);
    TTextRange range;
    GetNavigableRange(*context, false, range);
    EXPECT_EQ(range.End.Par, doc->StoryLastPar(spMain));
    GetNavigableRange(*context, true, range);
    EXPECT_EQ(range.End.Par, note);

    doc->ParagraphAt(1)->Attrs().OutlineLevel = 0;
    doc->ParagraphAt(1)->Attrs().Collapsed = 1;
    doc->ParagraphAt(2)->Attrs().OutlineLevel = kBodyTextOutlineLevel;
    doc->SetStateFlag(sfCollapsedRangesStale, true);
    GetNavigableRange(*context, false, range);
    EXPECT_EQ(range.End.Par, 1);
    EXPECT_EQ(range.End.Offset, doc->ParagraphAt(1)->Length());
}

// Re-layout drops the pages and lines and puts the caret back on its line.
TEST_F(CaretMovesTest, RelayoutAllLocatesTheCaretAgain)
{
    PlaceCaret(2, 4);
    ASSERT_EQ(doc->Caret.Line, 1);
    display.updates = 0;
    RelayoutAll(*context);
    EXPECT_EQ(doc->Caret.Line, 1);
    EXPECT_EQ(doc->Caret.Offset, 4);
    EXPECT_EQ(display.updates, 1);
    EXPECT_FALSE(doc->StateFlag(sfNoScreenUpdate));
}

// A caret move ends a shape selection unless the shapes are kept; the shape whose wrap
// points are edited is forgotten with it, and also when it no longer wraps by a polygon.
TEST_F(CaretMovesTest, ACaretMoveEndsTheShapeSelectionUnlessItIsKept)
{
    const ObjectHandle square = AddShapeAt(0, kWrapSquare);
    const ObjectHandle tight = AddShapeAt(1, kWrapTight);
    struct Case
    {
        bool keep;
        ObjectHandle focused;
        std::vector<ObjectHandle> selected;
        ObjectHandle focusedAfter;
    };
    const Case cases[] = {
        {false, tight, {}, kNoHandle},
        {true, tight, {square, tight}, tight},
        {true, square, {square, tight}, kNoHandle},
        {true, kNoHandle, {square, tight}, kNoHandle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.keep << " " << c.focused);
        doc->SelectedShapes = {square, tight};
        doc->FocusedShape = c.focused;
        doc->SetStateFlag(sfKeepSelectedShapes, c.keep);
        PlaceCaret(2, 1);
        EXPECT_EQ(doc->SelectedShapes, c.selected);
        EXPECT_EQ(doc->FocusedShape, c.focusedAfter);
    }
}

// Selecting the whole paragraph that anchors a selected shape takes the shape along with
// the text instead: it leaves the shape selection, the others stay while they are kept.
TEST_F(CaretMovesTest, ASelectedShapeGoesWithItsWhollySelectedParagraph)
{
    const ObjectHandle first = AddShapeAt(0, kWrapSquare);
    const ObjectHandle second = AddShapeAt(1, kWrapSquare);
    struct Case
    {
        TTextRange range;
        std::vector<ObjectHandle> selected;
    };
    const int32_t end0 = doc->ParagraphAt(0)->Length(), end1 = doc->ParagraphAt(1)->Length();
    const Case cases[] = {
        {{{0, 0, 0, 0}, {0, end0, 0, 0}}, {second}},
        {{{0, 1, 0, 0}, {0, end0, 0, 0}}, {first, second}},
        {{{0, 0, 0, 0}, {1, end1, 0, 0}}, {}},
    };
    for (const Case &c : cases) {
        doc->SelectedShapes = {first, second};
        StateFlagScope keep(*doc, {sfKeepSelectedShapes});
        selection->SetSelection(c.range.Start.Par, c.range.Start.Offset, c.range.End.Par,
                                c.range.End.Offset, 0);
        EXPECT_EQ(doc->SelectedShapes, c.selected)
            << c.range.Start.Offset << " to " << c.range.End.Par << "," << c.range.End.Offset;
    }
}
