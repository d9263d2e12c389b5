// Pasting into tables, over selected cells, over several ranges and as a column block:
// content copied with Copy through the real clipboard, pasted with the paste commands, the
// result read as the text dump (cells end with a tab, rows with a line) and undone in one
// step.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/TCommandManager.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "editing/paste/Paste.h"
#include "editing/paste/TPasteData.h"
#include "files/DocumentDump.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string>
#include <vector>

namespace {

// One table row of cells 1440 twips wide.
std::string Row(const std::vector<std::string> &cells)
{
    // All right edges come before the first cell's content, and each is measured from the left of
    // the table rather than from the cell before: two cells give 1440 and 2880.
    std::string row = "\\trowd";
    for (size_t k = 0; k < cells.size(); ++k)
        row += "\\cellx" + std::to_string(1440 * (k + 1));
    for (const std::string &cell : cells)
        row += "\\intbl " + cell + "\\cell";
    // The space ends the control word. Without it a body such as "after" placed behind the row
    // would be read as part of the word itself.
    return row + "\\row ";
}

std::string Rows(const std::vector<std::vector<std::string>> &rows)
{
    std::string text;
    for (const auto &row : rows)
        text += Row(row);
    return text;
}

// Paragraph of cell c of row r in a table of n cells a row that starts at paragraph 0.
int32_t C(int32_t r, int32_t c, int32_t n)
{
    // A row takes n + 1 paragraphs, its cells and then its end mark, so C(1, 1, 2) is 1 * 3 + 1 =
    // 4. Passing c == n gives the end mark itself: C(0, 2, 2) is 2.
    return r * (n + 1) + c;
}

// The whole text of a cell, its mark included.
TTextRange Cell(const TDoc &doc, int32_t par)
{
    return {{par, 0, 0, 0}, {par, doc.ParagraphAt(par)->Length(), 0, 0}};
}

// Rows first..last of a table of n cells a row.
TTextRange WholeRows(int32_t first, int32_t last, int32_t n)
{
    // The range ends at offset 1 of the last row's end mark, so that mark is inside it and the
    // rows count as whole. WholeRows(0, 1, 3) runs from paragraph 0 to paragraph 7.
    return {{C(first, 0, n), 0, 0, 0}, {C(last, n, n), 1, 0, 0}};
}

class TablePasteTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
    }

    TDoc &Open(const std::string &body)
    {
        // Documents opened earlier in a test stay open, so each call takes a new number and never
        // writes over the file of another one.
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        // The scripted dialog hands this path to the open command, so it has to be set before the
        // command runs.
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        // The document just opened is taken to be the last in the dispatcher's list.
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    void Activate(TDoc &doc) { Dispatcher().SetActiveDocument(&doc); }
    // The list must hold at least one range, as the first and the last are read without a check.
    // The first replaces the selection, the others are inserted behind it in the order given, and
    // the caret ends up at the end of the last.
    static void Select(TDoc &doc, const std::vector<TTextRange> &ranges)
    {
        TCompoundFragment &selection = doc.Selection();
        selection.SetRange(ranges[0].Start.Par, ranges[0].Start.Offset, ranges[0].End.Par,
                           ranges[0].End.Offset);
        for (size_t i = 1; i < ranges.size(); ++i)
            selection.InsertRange(static_cast<int32_t>(i), ranges[i]);
        doc.Caret = ranges.back().End;
    }
    // Copies the ranges of a document made of sourceBody.
    void CopyFrom(const std::string &sourceBody, const std::vector<TTextRange> &ranges)
    {
        TDoc &source = Open(sourceBody);
        Select(source, ranges);
        ExecuteCommand(kCmdCopy);
    }
    static std::string Text(const TDoc &doc) { return DumpDocumentText(doc); }
    // Pastes at the caret with the Paste command; at a row's end mark, where the command's
    // rules disable it, through ocPaste as a drop or another caller runs it.
    static void PasteAtCaret(TDoc &doc)
    {
        // Two pastes take the direct way below: the caret at C(0, 2, 2), paragraph 2 of the small
        // table, and at C(0, 61, 61), paragraph 61 of the wide one. Both are end marks of a first
        // row.
        if (!IsRowEndPar(doc, doc.Caret.Par)) {
            ExecuteCommand(kCmdPaste);
            return;
        }
        EXPECT_FALSE(IsCommandEnabled(kCmdPaste));
        TPasteData data;
        data.Source = psClipboard;
        data.Command = kCmdPaste;
        Perform(doc, TPasteRequest{data});
    }

    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

// The letter names the column and the digit the row, so the expected texts show where each copied
// cell landed. The target table uses x and y to keep its own cells apart from the pasted ones.
const std::string kThreeByThree =
    Rows({{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}});
const std::string kFourByFour = Rows({{"a1", "b1", "c1", "d1"},
                                      {"a2", "b2", "c2", "d2"},
                                      {"a3", "b3", "c3", "d3"},
                                      {"a4", "b4", "c4", "d4"}});
// The paragraph behind the table shows that rows added at the table's end stay inside it and leave
// the following text alone.
const std::string kTwoByTwo = Rows({{"x1", "y1"}, {"x2", "y2"}}) + "after\\par";

TEST_F(TablePasteTest, CopiedTablePartsPasteAtACaretInATable)
{
    // One range for each row, from offset 0 to 3: the two characters of the cell and its mark.
    // column(2, 3, 3) selects paragraphs 2, 6 and 10.
    auto column = [](int32_t c, int32_t rows, int32_t n) {
        std::vector<TTextRange> cells;
        for (int32_t r = 0; r < rows; ++r)
            cells.push_back({{C(r, c, n), 0, 0, 0}, {C(r, c, n), 3, 0, 0}});
        return cells;
    };
    // One range for each row, running over its first cols cells and the last one's mark. block(3,
    // 3, 4) gives paragraphs 0 to 2, 5 to 7 and 10 to 12, which leaves out the fourth column and
    // the row end marks.
    auto block = [](int32_t rows, int32_t cols, int32_t n) {
        std::vector<TTextRange> ranges;
        for (int32_t r = 0; r < rows; ++r)
            ranges.push_back({{C(r, 0, n), 0, 0, 0}, {C(r, cols - 1, n), 3, 0, 0}});
        return ranges;
    };
    struct Case
    {
        const char *name;
        std::string source;
        std::vector<TTextRange> copied;
        // Paragraph 4, C(1, 1, 2), is the cell y2 and paragraph 3, C(1, 0, 2), is x2. The
        // overwriting column therefore puts c1 over x2 and needs two new rows for c2 and c3.
        TTextPos caret;
        // A row's last cell shows only the line end, so "\ta3\t\n" is a row of three cells with
        // the outer two empty. Rows may differ in length: the 3 x 3 block widens the second row to
        // four cells while the first keeps two.
        std::string text;
    } cases[] = {
        {"two whole rows go in above the caret's row",
         kThreeByThree,
         {WholeRows(0, 1, 3)},
         {C(1, 1, 2), 0, 0, 0},
         "x1\ty1\na1\tb1\tc1\na2\tb2\tc2\nx2\ty2\nafter\n"},
        {"two whole rows at a row's end mark fill cells from there",
         kThreeByThree,
         {WholeRows(0, 1, 3)},
         {C(0, 2, 2), 0, 0, 0},
         "x1\ty1\ta1\tb1\tc1\nx2\ty2\ta2\tb2\tc2\nafter\n"},
        {"a column in the first row goes in left of the caret's column, rows appended",
         kThreeByThree,
         column(0, 3, 3),
         {C(0, 1, 2), 0, 0, 0},
         "x1\ta1\ty1\nx2\ta2\ty2\n\ta3\t\nafter\n"},
        {"a column in another row overwrites cells",
         kThreeByThree,
         column(2, 3, 3),
         {C(1, 0, 2), 1, 0, 0},
         "x1\ty1\nc1\ty2\nc2\t\nc3\t\nafter\n"},
        {"a 3 x 3 block at the last row of a two-row table appends two rows",
         kFourByFour,
         block(3, 3, 4),
         {C(1, 1, 2), 0, 0, 0},
         "x1\ty1\nx2\ta1\tb1\tc1\n\ta2\tb2\tc2\n\ta3\tb3\tc3\nafter\n"},
    };
    for (const Case &c : cases) {
        // The source is opened and copied before the target is opened, because Copy is given no
        // document and has to find the source as the current one.
        CopyFrom(c.source, c.copied);
        TDoc &target = Open(kTwoByTwo);
        const std::string before = Text(target);
        target.Caret = c.caret;
        PasteAtCaret(target);
        EXPECT_EQ(Text(target), c.text) << c.name;
        // A single Undo has to take back the whole paste, including the columns and rows it added.
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Text(target), before) << c.name;
    }
}

TEST_F(TablePasteTest, ARowThatWouldPassSixtyThreeCellsLeavesTheTableAsItWas)
{
    // Three cells of the first row are copied. Added at the end mark of a row of 61 they would
    // make 64, one more than the 63 allowed.
    CopyFrom(kFourByFour, {{{C(0, 0, 4), 0, 0, 0}, {C(0, 2, 4), 3, 0, 0}}});
    std::vector<std::string> wide(61, "w");
    TDoc &target = Open(Rows({wide, wide}) + "after\\par");
    // The model dump is compared here instead of the text dump that the other tests use.
    const std::string before = DumpDocumentModel(target);
    // Only messages of the paste may be counted below, so those from the opening are dropped.
    messages.clear();
    target.Caret = {C(0, 61, 61), 0, 0, 0};
    PasteAtCaret(target);
    EXPECT_EQ(DumpDocumentModel(target), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "This operation would exceed the maximum number of columns in a table row.");
}

TEST_F(TablePasteTest, ContentOverSelectedCellsAndRanges)
{
    const std::string sixCells = Rows({{"1", "2", "3"}, {"4", "5", "6"}}) + "after\\par";
    // Each range stops at Length() - 1, before the cell's mark, whereas Cell() takes the mark in.
    // Selected here is thus the content of each cell, not the cell end.
    auto cells = [](const TDoc &doc, std::vector<int32_t> pars) {
        std::vector<TTextRange> ranges;
        for (int32_t par : pars)
            ranges.push_back({{par, 0, 0, 0}, {par, doc.ParagraphAt(par)->Length() - 1, 0, 0}});
        return ranges;
    };
    struct Case
    {
        const char *name;
        std::string sourceBody;
        bool wholeCell; // the source's first cell is copied, else its first two characters
        std::string targetBody;
        std::vector<int32_t> selectedCells; // paragraphs; empty: the ranges below
        // In "one two three four five" the ranges 0 to 3, 8 to 13 and 19 to 23 are "one", "three"
        // and "five". Each is replaced by "a1", and the words between them stay.
        std::vector<TTextRange> ranges;
        std::string text;
    } cases[] = {
        {"one copied cell fills six selected cells",
         kThreeByThree,
         true,
         sixCells,
         {C(0, 0, 3), C(0, 1, 3), C(0, 2, 3), C(1, 0, 3), C(1, 1, 3), C(1, 2, 3)},
         {},
         "a1\ta1\ta1\na1\ta1\ta1\nafter\n"},
        {"three ranges outside tables each take the content",
         "a1\\par",
         false,
         "one two three four five\\par",
         {},
         {{{0, 0, 0, 0}, {0, 3, 0, 0}},
          {{0, 8, 0, 0}, {0, 13, 0, 0}},
          {{0, 19, 0, 0}, {0, 23, 0, 0}}},
         "a1 two a1 four a1\n"},
    };
    for (const Case &c : cases) {
        TDoc &source = Open(c.sourceBody);
        // The whole cell is copied with its mark, while the two characters "a1" are copied without
        // their paragraph's mark, so pasting them does not split the target's line.
        Select(source, {c.wholeCell ? Cell(source, 0) : TTextRange{{0, 0, 0, 0}, {0, 2, 0, 0}}});
        ExecuteCommand(kCmdCopy);
        TDoc &target = Open(c.targetBody);
        const std::string before = Text(target);
        Activate(target);
        Select(target, c.selectedCells.empty() ? c.ranges : cells(target, c.selectedCells));
        ExecuteCommand(kCmdPaste);
        EXPECT_EQ(Text(target), c.text) << c.name;
        // All six cells, or all three ranges, go back in one step.
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Text(target), before) << c.name;
    }
}

TEST_F(TablePasteTest, OffersOfOtherProgramsOverCellsAndAsAColumnBlock)
{
    struct Case
    {
        const char *name;
        std::string body;
        std::vector<int32_t> selectedCells; // paragraphs; empty: the caret
        TTextPos caret;
        // The second case gives the string's length explicitly, since a plain literal would end at
        // its zero byte and lose it.
        std::string ownData;
        std::string text;
        // Three pieces over four cells start again from the first: p, q, r, p. In the column
        // block, "1" and "2" go in at offset 1 of "ab" and "cd", while "3" and "4" find no
        // paragraph and get new ones.
        std::string result;
    } cases[] = {
        {"tab-separated text fills the cells piece by piece and repeats",
         Rows({{"1", "2"}, {"3", "4"}}) + "after\\par",
         {C(0, 0, 2), C(0, 1, 2), C(1, 0, 2), C(1, 1, 2)},
         {},
         "",
         "p\tq\tr",
         "p\tq\nr\tp\nafter\n"},
        {"a column block of four lines adds the paragraphs missing at the end",
         "ab\\par cd\\par",
         {},
         {0, 1, 0, 0},
         std::string("\x01\x00", 2),
         "1\r\n2\r\n3\r\n4",
         "a1b\nc2d\n3\n4\n"},
    };
    for (const Case &c : cases) {
        TDoc &target = Open(c.body);
        const std::string before = Text(target);
        std::vector<TTextRange> ranges;
        for (int32_t par : c.selectedCells)
            ranges.push_back({{par, 0, 0, 0}, {par, target.ParagraphAt(par)->Length() - 1, 0, 0}});
        if (ranges.empty())
            target.Caret = c.caret;
        else
            Select(target, ranges);
        // The clipboard takes ownership in setMimeData, so the object is not deleted here.
        auto *data = new QMimeData;
        data->setData("text/plain;charset=utf-8", QByteArray::fromStdString(c.text));
        if (!c.ownData.empty())
            data->setData("application/x-qmr-data", QByteArray::fromStdString(c.ownData));
        QGuiApplication::clipboard()->setMimeData(data);
        ExecuteCommand(kCmdPaste);
        EXPECT_EQ(Text(target), c.result) << c.name;
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Text(target), before) << c.name;
    }
}

} // namespace
