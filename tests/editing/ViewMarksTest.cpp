// The other occurrences of the selected word searched at idle time, the temporary
// highlight of a side-board item, and the range the spotlight lights, on a test clock.
#include "TextOpsFixture.h"

#include "document/DocSearchStates.h"
#include "document/tables/TTableRow.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/SelectionMatches.h"
#include "editing/TemporaryHighlight.h"
#include "editing/ViewMarksHost.h"
#include "editing/ViewRanges.h"
#include "tests/support/ManualClock.h"
#include "tests/support/OperationStandIns.h"

#include <string>
#include <vector>

// Equal ends, page and line aside.
bool operator==(const TTextRange &a, const TTextRange &b)
{
    return PosEqual(a.Start, b.Start) && PosEqual(a.End, b.End);
}

// GoogleTest finds this function through the argument's type, so it stands outside the unnamed
// namespace. A failed comparison then shows a range as (0,8)-(0,11).
void PrintTo(const TTextRange &r, std::ostream *out)
{
    *out << "(" << r.Start.Par << "," << r.Start.Offset << ")-(" << r.End.Par << "," << r.End.Offset
         << ")";
}

namespace {

// The helpers fill the current document one paragraph at a time, set a selection, and drive timed
// work by moving the manual clock. Nothing waits for real time, so a test can stand exactly on
// either side of a time limit.
class ViewMarksTest : public TextOpsTest
{
protected:
    // A new document whose paragraphs the helpers below append.
    TDoc &Fresh()
    {
        // The assignment frees the document held before, so references from an earlier call must
        // not be used after this.
        doc = NewDocumentWithWindow();
        return *doc;
    }
    // A body paragraph with its mark; its index.
    int32_t Text(const std::string &text)
    {
        Par(text + "{23=2}").Attrs().OutlineLevel = kBodyTextOutlineLevel;
        // Par fills the empty first paragraph before it appends any, so the first call returns 0
        // and the second 1.
        return doc->MainCount() - 1;
    }
    int32_t Heading(const std::string &text, int8_t level, bool collapsed)
    {
        // Text has just set the body level and added the mark; the level and the collapsed state
        // are then written over that paragraph's attributes.
        const int32_t par = Text(text);
        doc->ParagraphAt(par)->Attrs().OutlineLevel = level;
        doc->ParagraphAt(par)->Attrs().Collapsed = collapsed ? 1 : 0;
        return par;
    }
    // One row of cells with those right edges, then its row-end paragraph.
    void TableRow(const std::vector<int32_t> &edges)
    {
        auto row = std::make_unique<TTableRow>();
        *row = TTableRow{};
        row->CellCount = int32_t(edges.size());
        for (size_t c = 0; c < edges.size(); ++c)
            row->Cells[c].RightEdge = edges[c];
        // The row is stored first because the row-end mark written below carries its handle. Two
        // edges give three paragraphs: "c0", "c1" and the row end.
        const ObjectHandle handle = doc->AddTableRow(std::move(row));
        for (size_t c = 0; c < edges.size(); ++c)
            Par("c" + std::to_string(c) + "{25=0}").Attrs().InTable = 1;
        Par("{26=" + std::to_string(handle) + "}").Attrs().InTable = 1;
    }
    // The mark counts, so "Head" gives 5.
    int32_t Len(int32_t par) const { return doc->ParagraphAt(par)->Length(); }
    static TTextRange Range(int32_t sp, int32_t so, int32_t ep, int32_t eo)
    {
        TTextRange range;
        MakeRange(sp, so, ep, eo, range);
        return range;
    }
    static std::vector<TTextRange> Ranges(const TCompoundFragment &fragment)
    {
        // The ranges are copied, so the result stays as it was when the selection changes later.
        std::vector<TTextRange> ranges;
        for (int32_t i = 0; i < fragment.Count(); ++i)
            ranges.push_back(*fragment.GetRange(i));
        return ranges;
    }
    // Hides the fixture's Select. It also sets the anchor, and it does not run the selection
    // follow-ups.
    void Select(TDoc &doc, const TTextRange &range)
    {
        doc.Selection().SetRange(range.Start.Par, range.Start.Offset, range.End.Par,
                                 range.End.Offset);
        doc.Caret = range.End;
        doc.Anchor = range.Start;
    }
    // Picks the match text, then lets the idle search run to its end.
    std::vector<TTextRange> MatchesOf(TDoc &doc)
    {
        UpdateSelectionMatches(doc);
        // A state of 0 or more means the search still has work. The limit of 100 calls turns a
        // search that never finishes into a failed test instead of a hang.
        for (int32_t call = 0; call < 100 && ViewMarksOf(doc).Matches.SearchState >= 0; ++call) {
            // A step runs only when more than the budget has passed since the last one, hence the
            // extra millisecond.
            clock.Advance(kMatchSearchBudgetMs + 1);
            SearchSelectionMatches(doc);
        }
        const TSelectionMatches &m = ViewMarksOf(doc).Matches;
        return m.MatchCount() == 0 ? std::vector<TTextRange>{} : Ranges(m.Matches);
    }

    ManualClock clock;
    SettableEditOptions options;
};

TEST_F(ViewMarksTest, OtherOccurrencesOfTheSelectedWord)
{
    // The word stands twice in its paragraph, so the last case finds nothing because of the length
    // and not for want of a second occurrence.
    const std::string longWord(1025, 'w');
    struct Case
    {
        const char *name;
        uint32_t flags;
        TTextRange selected;
        // The selected occurrence is among the expected matches. For "cat" in any case they start
        // at 0, 8 and 13 in paragraph 0 and at 3 in paragraph 1; "catalog" at 17 holds it only as
        // part of a word. The exact search loses "Cat" at 13.
        std::vector<TTextRange> found;
    };
    // 0 "cat dog cat. Cat catalog", 1 "^p cat", 2 the long word twice.
    const std::vector<Case> cases = {
        {"whole word, any case",
         0,
         Range(0, 0, 0, 3),
         {Range(0, 0, 0, 3), Range(0, 8, 0, 11), Range(0, 13, 0, 16), Range(1, 3, 1, 6)}},
        {"exact match",
         kEditFlagInstancesExact,
         Range(0, 0, 0, 3),
         {Range(0, 0, 0, 3), Range(0, 8, 0, 11), Range(1, 3, 1, 6)}},
        {"highlighting off", kEditFlagNoInstanceHighlight, Range(0, 0, 0, 3), {}},
        {"part of a word", 0, Range(0, 1, 0, 3), {}},
        {"across a paragraph end", 0, Range(0, 17, 1, 2), {}},
        {"\"^p\" alone", 0, Range(1, 0, 1, 2), {}},
        {"1025 characters", 0, Range(2, 0, 2, 1025), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDoc &doc = Fresh();
        Text("cat dog cat. Cat catalog");
        Text("^p cat");
        Text(longWord + " " + longWord);
        // The whole value is assigned, so no flag from the case before stays on.
        options.flags = kDefaultEditFlags | c.flags;
        Select(doc, c.selected);
        EXPECT_EQ(MatchesOf(doc), c.found);
    }
}

TEST_F(ViewMarksTest, SearchKeepsToItsTimeBudgetAndAnEditDropsTheMarks)
{
    TDoc &doc = Fresh();
    for (int i = 0; i < 3; ++i)
        Text("echo");
    Select(doc, Range(0, 0, 0, 4));
    UpdateSelectionMatches(doc);
    TSelectionMatches &m = ViewMarksOf(doc).Matches;
    // Picking the match text only sets the search going; no paragraph has been searched yet.
    EXPECT_EQ(m.SearchState, 0);
    clock.Advance(kMatchSearchBudgetMs);
    EXPECT_FALSE(SearchSelectionMatches(doc)) << "100 ms since the last step is not enough";
    clock.Advance(1);
    // One step is enough for three short paragraphs: it finishes the search and finds "echo" in
    // each.
    EXPECT_TRUE(SearchSelectionMatches(doc));
    EXPECT_EQ(m.SearchState, kMatchesFinished);
    EXPECT_EQ(m.MatchCount(), 3);

    CancelSelectionMatches(doc);
    EXPECT_EQ(m.SearchState, kMatchesNone);
    EXPECT_EQ(m.MatchCount(), 0);

    // A highlight changing the selection keeps them.
    UpdateSelectionMatches(doc);
    // While this flag is on, cancelling does nothing, so the state stays at 0 instead of going to
    // kMatchesNone.
    doc.PushStateFlagOn(sfHighlightSelecting);
    CancelSelectionMatches(doc);
    doc.PopStateFlag();
    EXPECT_EQ(m.SearchState, 0);
}

TEST_F(ViewMarksTest, SelectAllMatchesMakesThemTheSelection)
{
    TDoc &doc = Fresh();
    Text("one two one");
    Select(doc, Range(0, 8, 0, 11));
    ASSERT_EQ(MatchesOf(doc).size(), 2u);
    // The selected "one" at 8 and the other at 0 both become ranges of the selection, in document
    // order, and the marks are given up.
    SelectAllMatches(doc);
    EXPECT_EQ(Ranges(doc.Selection()),
              (std::vector<TTextRange>{Range(0, 0, 0, 3), Range(0, 8, 0, 11)}));
    EXPECT_EQ(ViewMarksOf(doc).Matches.SearchState, kMatchesNone);
}

TEST_F(ViewMarksTest, HighlightSavesTheViewOnceAndRestoresIt)
{
    TDoc &doc = Fresh();
    for (int i = 0; i < 4; ++i)
        Text("line " + std::to_string(i));
    Select(doc, Range(3, 0, 3, 4));
    const std::vector<TTextRange> before = Ranges(doc.Selection());

    // This call only prepares the highlight. The selection and the caret move at the first timer
    // step, which is due after exactly kHighlightStepMs.
    ShowHighlight(doc, nullptr, Range(0, 0, 0, 4), false);
    clock.Advance(kHighlightStepMs - 1);
    EXPECT_FALSE(HighlightStepDue(doc));
    clock.Advance(1);
    ASSERT_TRUE(HighlightStepDue(doc));
    HighlightTimerStep(doc);
    EXPECT_EQ(Ranges(doc.Selection()), std::vector<TTextRange>{Range(0, 0, 0, 4)});
    EXPECT_EQ(doc.Caret.Par, 0);

    // The next item replaces the highlight without saving the highlighted view.
    ShowHighlight(doc, nullptr, Range(1, 0, 1, 4), false);
    clock.Advance(kHighlightStepMs);
    HighlightTimerStep(doc);
    EXPECT_EQ(Ranges(doc.Selection()), std::vector<TTextRange>{Range(1, 0, 1, 4)});
    // Phases 2 to 6 advance one per step, then start over.
    uint8_t &state = ViewMarksOf(doc).Highlight.State;
    std::vector<int> phases;
    // The step that showed the second item left phase 2, so six more give 3, 4, 5, 6, then 2 again
    // and 3.
    for (int step = 0; step < 6; ++step) {
        clock.Advance(kHighlightStepMs);
        HighlightTimerStep(doc);
        phases.push_back(state);
    }
    EXPECT_EQ(phases, (std::vector<int>{3, 4, 5, 6, 2, 3}));

    EndHighlightRestore(doc);
    EXPECT_EQ(Ranges(doc.Selection()), before) << "the view saved at the first item";
    EXPECT_EQ(doc.Caret.Par, 3);
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(doc.StateFlag(sfHighlightChangedView));
}

TEST_F(ViewMarksTest, EndHighlightKeepsThePlaceAndMayGiveUpTheSelection)
{
    for (bool moveCaret : {false, true}) {
        SCOPED_TRACE(moveCaret);
        TDoc &doc = Fresh();
        Text("first");
        Text("second");
        Select(doc, Range(0, 0, 0, 5));
        ShowHighlight(doc, nullptr, Range(1, 2, 1, 6), false);
        clock.Advance(kHighlightStepMs);
        HighlightTimerStep(doc);
        // Neither form returns to the selection in "first". Without moveCaret the highlighted
        // range 2 to 6 stays selected; with it the selection shrinks to an empty range at its
        // start, offset 2.
        EndHighlight(doc, moveCaret);
        const std::vector<TTextRange> expected = {moveCaret ? Range(1, 2, 1, 2)
                                                            : Range(1, 2, 1, 6)};
        EXPECT_EQ(Ranges(doc.Selection()), expected);
        EXPECT_EQ(doc.Caret.Par, 1);
        EXPECT_EQ(ViewMarksOf(doc).Highlight.State, 0);
    }
}

TEST_F(ViewMarksTest, HighlightInsideACollapsedHeadingShowsTheHeading)
{
    TDoc &doc = Fresh();
    Text("intro");
    const int32_t heading = Heading("Head", 1, true);
    Text("hidden body");
    // Heading writes the collapsed state straight into the attributes, so the collapsed ranges are
    // marked as out of date before the highlight needs them.
    doc.SetStateFlag(sfCollapsedRangesStale, true);
    ShowHighlight(doc, nullptr, Range(0, 1, 2, 3), false);
    // The end at (2,3) lies in hidden text, so the range is cut back to the end of the heading,
    // (0,1)-(1,5). It is read without a timer step, since ShowHighlight has already fixed it.
    EXPECT_EQ(Ranges(*ViewMarksOf(doc).Highlight.Fragment),
              std::vector<TTextRange>{Range(0, 1, heading, Len(heading))});
}

TEST_F(ViewMarksTest, SpotlightRange)
{
    struct Case
    {
        const char *name;
        TTextRange selected;
        bool paragraphs;
        // An end inside a table is widened to the row unless both ends are in one cell. A range
        // ending at (2,2) is lit to (3,1), behind the row-end mark, and one starting at (2,1) is
        // lit from (1,0), the row's first cell. An end outside the table stays where it is.
        TTextRange lit;
    };
    // 0 "before", 1-3 a one-row table of two cells (1, 2 cells, 3 row end), 4 "after".
    const std::vector<Case> cases = {
        {"caret: its paragraph", Range(0, 2, 0, 2), false, Range(0, 0, 0, 7)},
        {"selection in one paragraph", Range(0, 1, 0, 3), false, Range(0, 1, 0, 3)},
        {"whole paragraphs", Range(0, 1, 4, 2), true, Range(0, 0, 4, 6)},
        {"into a table: whole row", Range(0, 1, 2, 2), false, Range(0, 1, 3, 1)},
        {"out of a table: whole row", Range(2, 1, 4, 2), false, Range(1, 0, 4, 2)},
        {"two cells of one row", Range(1, 1, 2, 2), false, Range(1, 0, 3, 1)},
        {"inside one cell", Range(1, 1, 1, 3), false, Range(1, 1, 1, 3)},
    };
    TDoc &doc = Fresh();
    Text("before");
    TableRow({1440, 2880});
    Text("after");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Select(doc, c.selected);
        // The caret case needs an emptied selection, not a range whose two ends are equal.
        if (PosEqual(c.selected.Start, c.selected.End))
            ResetFragment(doc.Selection());
        doc.Caret = c.selected.End;
        EXPECT_EQ(GetCurrentLineRange(doc, c.paragraphs), c.lit);
    }
}

TEST_F(ViewMarksTest, FindStartIsRecordedOnce)
{
    TDoc &doc = Fresh();
    Text("some text");
    EXPECT_FALSE(HasFindStart(doc));
    doc.Caret = {0, 2};
    SetFindStartIfUnset(doc);
    doc.Caret = {0, 5};
    // The second call comes with the caret at 5 but must leave the 2 recorded first; only
    // ResetFindStart makes room for a new start.
    SetFindStartIfUnset(doc);
    EXPECT_TRUE(PosEqual(SearchStateOf(doc).FindStart, TTextPos{0, 2}));
    ResetFindStart(doc);
    EXPECT_FALSE(HasFindStart(doc));
}

} // namespace
