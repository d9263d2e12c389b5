// The commands that merge and split cells, split tables, delete cells and distribute rows
// and columns, run through the command manager on an opened document, and the edit
// commands that reach them: Enter before a table, a break in a table and Backspace on
// selected cells. One undo takes each back.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/CommandNames.h"
#include "app/core/EnabledRuleContext.h"
#include "app/dialogs/TableCellDialogs.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/TOperation.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "tests/support/TableGrid.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Most tests here write a small RTF table to a file, open it through the scripted file dialog,
// place the caret or a selection by paragraph number, run a command and compare the table as one
// line of text. In that text "|" ends a cell, "/" ends a row and "~" ends an ordinary paragraph.
// Commands that would ask for counts or a delete mode get their answers from the fixture's
// scripted cell dialogs, so a test sets those before it runs the command. The last test also saves
// the document and compares it with a converted copy through the command-line tool.
const std::string kRow = "\\trowd\\trgaph108\\cellx1440\\cellx2880";
constexpr int kToolTimeoutMs = 60000;

// qmrtool's standard output for the arguments; empty when it failed.
std::string RunTool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the tool start on a machine without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(environment);
    tool.start(QM_TOOL_FILE, arguments);
    // An EXPECT, since a fatal assertion returns without a value and cannot stand in a function
    // that returns a string. The wait also fails when the tool could not be started.
    EXPECT_TRUE(tool.waitForFinished(kToolTimeoutMs));
    EXPECT_EQ(tool.exitCode(), 0) << arguments.join(' ').toStdString();
    return tool.readAllStandardOutput().toStdString();
}

// Takes the place of the table cell dialogs for as long as it lives. It shows nothing: it records
// what the command passed in and returns the answer the test has set, where an empty optional
// means Cancel.
class ScriptedCellDialogs : public TableCellDialogs
{
public:
    std::optional<SplitCounts> AskSplitCounts(const SplitCounts &,
                                              const std::vector<SplitRowLoad> &load) override
    {
        shownLoad = load;
        return split;
    }
    std::optional<uint8_t> AskDeleteMode(uint8_t preselected) override
    {
        shownWith = preselected;
        return mode;
    }

    std::optional<SplitCounts> split;
    std::vector<SplitRowLoad> shownLoad;
    std::optional<uint8_t> mode;
    // No uint8_t can be -1, so this value means that the delete question has not been asked yet.
    int shownWith = -1;

private:
    // Declared last so that the answers above are initialised before the object is put into the
    // slot, and it leaves the slot again before they are destroyed.
    ScopedService<TableCellDialogs> installed_{TableCellDialogsSlot(), *this};
};

class CellCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // Wraps the body in an RTF header, opens it as a user would and returns the newest document,
    // which is the last one in the dispatcher.
    TDoc &Open(const std::string &body)
    {
        // The counter gives each document its own file, because a test opens several of them in
        // one session.
        const std::string name = root_ + "/cells" + std::to_string(++opened_) + ".rtf";
        lastFile_ = name;
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    // Rows "a b", "c d" and "e f", then a paragraph "After".
    TDoc &OpenTable()
    {
        // Each cell is one paragraph and each row ends with a paragraph of its own: a 0, b 1, row
        // end 2, c 3, d 4, row end 5, e 6, f 7, row end 8, "After" 9. The paragraph numbers in the
        // tests count this way.
        return Open(kRow + "\\intbl a\\cell b\\cell\\row " + kRow +
                    "\\intbl c\\cell d\\cell\\row " + kRow +
                    "\\intbl e\\cell f\\cell\\row \\pard After\\par");
    }
    static void CaretAt(TDoc &doc, int32_t par)
    {
        ResetFragment(doc.Selection());
        doc.Caret = {par, 0};
        // The caret was set directly, so the selection state is brought up to date by hand, and
        // after the move, before a command looks at it.
        DocSelection(doc).UpdateSelectionState();
    }
    // Whole cells or rows, as (first, last) paragraphs, one range each.
    static void Select(TDoc &doc, const std::vector<std::pair<int32_t, int32_t>> &ranges)
    {
        // Needs at least one range, since the caret is taken from the active one; the tests send
        // an empty list to CaretAt instead.
        TCompoundFragment &selection = doc.Selection();
        selection.SetCount(0);
        for (const auto &[first, last] : ranges) {
            TTextRange range;
            // Running to the full length takes in the mark that ends the last paragraph, which
            // makes this a selection of cells and not of their text. The pair (0, 5) covers two
            // rows with both row ends.
            MakeRange(first, 0, last, doc.ParagraphAt(last)->Length(), range);
            selection.InsertRange(selection.Count(), range);
        }
        doc.Caret = selection.Active()->End;
        DocSelection(doc).UpdateSelectionState();
    }
    static std::string Grid(const TDoc &doc) { return TableGrid(doc); }

    ScriptedFileDialogs dialogs_;
    ScriptedCellDialogs cellDialogs_;
    int opened_ = 0;
    std::string lastFile_;
};

TEST_F(CellCommandsTest, CommandsChangeTheCellsAndOneUndoTakesThemBack)
{
    struct Case
    {
        const char *name;
        TCommandId id;
        std::vector<std::pair<int32_t, int32_t>> selected; // none: the caret in paragraph 3
        std::string grid;
    } cases[] = {
        {"merge a row", kCmdMergeCells, {{0, 1}}, "a~b|/c|d|/e|f|/After~"},
        {"split a cell in two columns", kCmdSplitCells, {}, "a|b|/c||d|/e|f|/After~"},
        {"split the table", kCmdSplitTable, {}, "a|b|/~c|d|/e|f|/After~"},
        {"delete a cell, shifting left", kCmdDeleteCells, {}, "a|b|/d|/e|f|/After~"},
        {"delete two whole rows", kCmdDeleteCells, {{0, 5}}, "e|f|/After~"},
        {"delete a whole column", kCmdDeleteCells, {{0, 0}, {3, 3}, {6, 6}}, "b|/d|/f|/After~"},
    };
    // One answer serves all cases: two columns by one row turns "c|" into "c||", and shifting left
    // leaves "d|" alone in its row. The cases that select whole rows or a whole column lose
    // exactly those, with no cell shifted.
    cellDialogs_.split = SplitCounts{2, 1};
    cellDialogs_.mode = uint8_t(dcmShiftLeft);
    for (const Case &c : cases) {
        // A new document for each case, so the paragraph numbers in the table above hold whatever
        // the case before did.
        TDoc &doc = OpenTable();
        if (c.selected.empty())
            CaretAt(doc, 3);
        else
            Select(doc, c.selected);
        const std::string before = Grid(doc);
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.name << ": " << GetDisabledReasonText();
        EXPECT_TRUE(ExecuteCommand(c.id)) << c.name;
        EXPECT_EQ(Grid(doc), c.grid) << c.name;
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Grid(doc), before) << c.name;
    }
}

TEST_F(CellCommandsTest, DeleteCellsAsksOnlyForCellsAndRemembersTheChoice)
{
    struct Case
    {
        const char *name;
        std::optional<uint8_t> answer;
        std::string grid;
        // Bit 0x2000 keeps the choice: it is set after shifting left and clear after shifting up.
        int32_t flagAfter;
    } cases[] = {
        {"cancel", std::nullopt, "a|b|/c|d|/e|f|/After~", 0},
        {"up", uint8_t(dcmShiftUp), "a|b|/e|d|/|f|/After~", 0},
        {"left", uint8_t(dcmShiftLeft), "a|b|/d|/e|f|/After~", 0x2000},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenTable();
        // Clears the remembered choice, so the dialog is offered "shift up" in each case and a
        // cancelled one can be seen to leave the bit alone.
        GetOptionsHolder().General.Flags &= ~0x2000;
        cellDialogs_.mode = c.answer;
        // In the cell "c". Shifting up moves "e" into its place and leaves an empty cell in the
        // last row, while "f" stays where it was.
        CaretAt(doc, 3);
        ExecuteCommand(kCmdDeleteCells);
        EXPECT_EQ(cellDialogs_.shownWith, dcmShiftUp) << c.name;
        EXPECT_EQ(Grid(doc), c.grid) << c.name;
        EXPECT_EQ(GetOptionsHolder().General.Flags & 0x2000, c.flagAfter) << c.name;
    }
}

TEST_F(CellCommandsTest, SplitCellsOneByOneSplitsNothingAndKeepsTwoColumns)
{
    TDoc &doc = OpenTable();
    CaretAt(doc, 3);
    const std::string before = Grid(doc);
    // One column by one row describes the cell as it already is, so the table must stay the same
    // and the 1 must not replace the 2 columns remembered.
    cellDialogs_.split = SplitCounts{1, 1};
    ExecuteCommand(kCmdSplitCells);
    ASSERT_EQ(cellDialogs_.shownLoad.size(), 1u) << "the caret's row";
    EXPECT_EQ(cellDialogs_.shownLoad[0].Cells, 2);
    EXPECT_EQ(cellDialogs_.shownLoad[0].Selected, 1);
    EXPECT_EQ(Grid(doc), before);
    EXPECT_EQ(GetOptionsHolder().General.TblData[1], 2) << "the columns kept";
    cellDialogs_.split = std::nullopt;
    ExecuteCommand(kCmdSplitCells);
    EXPECT_EQ(Grid(doc), before) << "cancelled";
}

TEST_F(CellCommandsTest, MergeCellsTellsWhyItIsDisabled)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int32_t, int32_t>> selected;
        uint8_t reason;
    } cases[] = {
        {"no selection", {}, kMergeReasonSingleCell},
        {"one cell", {{0, 0}}, kMergeReasonSingleCell},
        {"an L-shaped block", {{0, 1}, {3, 3}}, kMergeReasonNotMergeable},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenTable();
        if (c.selected.empty())
            CaretAt(doc, 0);
        else
            Select(doc, c.selected);
        // Asked before the reason is read, because this check is what records it.
        EXPECT_FALSE(IsCommandEnabled(kCmdMergeCells)) << c.name;
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), c.reason) << c.name;
    }
}

TEST_F(CellCommandsTest, DistributeCommandsTellWhyTheyAreDisabled)
{
    const std::string oneCell = "\\trowd\\cellx1440";
    // \clvmgf starts a vertical merge and \clvmrg continues it. The second row has edges at 1440,
    // 2000 and 2880 against 1440 and 2880 in the first, so the merge spans rows with different
    // cells. Its paragraphs are a 0, b 1, row end 2, the merged-away cell 3, c 4 and d 5.
    const std::string merged = "\\trowd\\clvmgf\\cellx1440\\cellx2880\\intbl a\\cell b\\cell\\row "
                               "\\trowd\\clvmrg\\cellx1440\\cellx2000\\cellx2880"
                               "\\intbl \\cell c\\cell d\\cell\\row \\pard\\par";
    // "a" merged down over the empty cell of the second row, both rows of the same columns.
    const std::string mergedAlike =
        "\\trowd\\clvmgf\\cellx1440\\cellx2880\\intbl a\\cell b\\cell\\row "
        "\\trowd\\clvmrg\\cellx1440\\cellx2880"
        "\\intbl \\cell c\\cell\\row \\pard\\par";
    struct Case
    {
        const char *name;
        std::string body; // empty: the 3 x 2 table
        // With the plain table, (0,0) and (3,3) lie in neighbouring rows, while (0,0) and (6,6)
        // leave out the middle one. In the merged tables paragraph 3 is the cell covered by "a",
        // so a block over the merge lists 4 and leaves 3 out.
        std::vector<std::pair<int32_t, int32_t>> selected;
        TCommandId id;
        uint8_t reason; // 0: enabled
    } cases[] = {
        {"rows of the caret's table", "", {}, kCmdDistributeRowsEvenly, 0},
        {"two adjacent rows", "", {{0, 0}, {3, 3}}, kCmdDistributeRowsEvenly, 0},
        {"rows apart", "", {{0, 0}, {6, 6}}, kCmdDistributeRowsEvenly, 47},
        {"one row", "", {{0, 1}}, kCmdDistributeRowsEvenly, 48},
        {"a table of one row",
         oneCell + "\\intbl a\\cell\\row \\pard\\par",
         {},
         kCmdDistributeRowsEvenly,
         49},
        {"columns of the caret's table", "", {}, kCmdDistributeColumnsEvenly, 0},
        {"rows of one cell",
         oneCell + "\\intbl a\\cell\\row " + oneCell + "\\intbl b\\cell\\row \\pard\\par",
         {},
         kCmdDistributeColumnsEvenly,
         53},
        {"a merge over rows of other cells", merged, {}, kCmdDistributeColumnsEvenly, 51},
        {"a block of cells", "", {{0, 1}, {3, 4}}, kCmdDistributeColumnsEvenly, 0},
        {"one cell", "", {{0, 0}}, kCmdDistributeColumnsEvenly, 50},
        {"one cell in each row", "", {{0, 0}, {3, 3}}, kCmdDistributeColumnsEvenly, 50},
        {"blocks in rows apart", "", {{0, 1}, {6, 7}}, kCmdDistributeColumnsEvenly, 50},
        {"a block over a merge of the same columns",
         mergedAlike,
         {{0, 1}, {4, 4}},
         kCmdDistributeColumnsEvenly,
         0},
        {"a block starting at a merged-away cell",
         mergedAlike,
         {{3, 4}},
         kCmdDistributeColumnsEvenly,
         50},
        {"a block over a merge of other columns",
         merged,
         {{0, 1}, {4, 5}},
         kCmdDistributeColumnsEvenly,
         50},
    };
    for (const Case &c : cases) {
        TDoc &doc = c.body.empty() ? OpenTable() : Open(c.body);
        if (c.selected.empty())
            CaretAt(doc, 0);
        else
            Select(doc, c.selected);
        // Covers both outcomes and runs first, since the reason compared below comes from this
        // call.
        EXPECT_EQ(IsCommandEnabled(c.id), c.reason == 0) << c.name;
        if (c.reason != 0) {
            EXPECT_EQ(GetCommandManager().LastDisabledReason(), c.reason) << c.name;
        }
    }
}

TEST_F(CellCommandsTest, EnterAtTheStartOfATableOpensAParagraphAboveIt)
{
    TDoc &doc = OpenTable();
    CaretAt(doc, 0);
    const std::string before = Grid(doc);
    // There is no paragraph before the table to put the caret in, so Enter in its first cell adds
    // one: the grid gains a leading "~", and paragraph 0 is then outside the table.
    ExecuteCommand(kCmdInsertParagraphEndMark);
    EXPECT_EQ(Grid(doc), "~a|b|/c|d|/e|f|/After~");
    EXPECT_FALSE(IsParInTable(doc, 0));
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Grid(doc), before);
}

TEST_F(CellCommandsTest, ABreakInATableSplitsItAndUndoesWithTheSplit)
{
    // The grid shows a break by its special-character kind: 8 page, 6 column.
    struct Case
    {
        const char *name;
        TCommandId id;
        // Both breaks land between the first row and the row with the caret. The page break is
        // followed by two paragraph ends, the column break by one.
        std::string grid;
    } cases[] = {
        {"page break", kCmdInsertPageBreak, "a|b|/\b~~c|d|/e|f|/After~"},
        {"column break", kCmdInsertColumnBreak, "a|b|/\x06~c|d|/e|f|/After~"},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenTable();
        CaretAt(doc, 3);
        const std::string before = Grid(doc);
        ExecuteCommand(c.id);
        EXPECT_EQ(Grid(doc), c.grid) << c.name;
        ASSERT_NE(doc.History().UndoEntry(), nullptr);
        // The newest undo entry bears the table's name, not that of a break, and undoing this one
        // entry must take back the break and the split together.
        EXPECT_EQ(doc.History().UndoEntry()->Name, onFormatTable) << c.name;
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Grid(doc), before) << c.name;
    }
}

TEST_F(CellCommandsTest, BackspaceDeletesSelectedRowsAndColumnsButTextAsText)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int32_t, int32_t>> selected;
        std::string grid;
    } cases[] = {
        {"two rows", {{0, 5}}, "e|f|/After~"},
        {"a column", {{0, 0}, {3, 3}, {6, 6}}, "b|/d|/f|/After~"},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenTable();
        Select(doc, c.selected);
        const std::string before = Grid(doc);
        ExecuteCommand(kCmdDeleteSelectionCharacterBeforeCursor);
        EXPECT_EQ(Grid(doc), c.grid) << c.name;
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Grid(doc), before) << c.name;
    }
    TDoc &doc = OpenTable();
    // Covers the letter "a" but not the mark that ends its cell, so Backspace removes text and the
    // empty cell stays in the row.
    doc.Selection().SetRange(0, 0, 0, 1);
    doc.Caret = {0, 1};
    DocSelection(doc).UpdateSelectionState();
    ExecuteCommand(kCmdDeleteSelectionCharacterBeforeCursor);
    EXPECT_EQ(Grid(doc), "|b|/c|d|/e|f|/After~") << "text inside a cell";
}

TEST_F(CellCommandsTest, MergedAndSplitTablesSurviveRtfToRtf)
{
    TDoc &doc = OpenTable();
    // Merges "a" with the "c" below it. The text of "c" moves up as a second paragraph of the
    // first cell, which shifts the numbers used next: e becomes 7 and f becomes 8.
    Select(doc, {{0, 0}, {3, 3}});
    ASSERT_TRUE(ExecuteCommand(kCmdMergeCells));
    cellDialogs_.split = SplitCounts{2, 1};
    CaretAt(doc, 8);
    ASSERT_TRUE(ExecuteCommand(kCmdSplitCells));
    CaretAt(doc, 0);
    ASSERT_TRUE(ExecuteCommand(kCmdDistributeRowsEvenly));
    // The caret goes to "e", the first cell of the last row, so the table is split above that row.
    // This comes last because the new paragraph moves the numbers after it.
    CaretAt(doc, 7);
    ASSERT_TRUE(ExecuteCommand(kCmdSplitTable));
    ASSERT_EQ(Grid(doc), "a~c|b|/|d|/~e|f||/After~");
    // Paragraph 3 is now the end of the first row, as its first cell holds two paragraphs.
    // Distributing the rows must have given that row a height.
    const int32_t height = GetTableRow(doc, 3)->Height;
    EXPECT_GT(height, 0);
    // The tool runs as a separate process and reads the file, so the changes have to be on disk
    // before it is called.
    ASSERT_TRUE(ExecuteCommand(kCmdSaveDocument));

    const std::string converted = lastFile_ + ".out.rtf";
    RunTool({"convert", QString::fromStdString(lastFile_), QString::fromStdString(converted)});
    std::ifstream file(converted, std::ios::binary);
    const std::string rtf{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const char *word : {"\\clvmgf", "\\clvmrg", "\\trrh"})
        EXPECT_NE(rtf.find(word), std::string::npos) << word;
    // The two files are compared by their dumps and not by their bytes, so the RTF may be written
    // differently as long as the tool reads the same document from it.
    const std::string saved = RunTool({"dump", QString::fromStdString(lastFile_)});
    EXPECT_EQ(RunTool({"dump", QString::fromStdString(converted)}), saved);
    // Guards against two dumps that agree because both lost something. The cell "f" ran from 1440
    // to 2880, so its split puts the new edge halfway, at 1440 + 720 = 2160, and its row has three
    // cells.
    for (const std::string &line :
         {"height=" + std::to_string(height), std::string("cell 0 right=1440 merge=1,1"),
          std::string("cell 0 right=1440 merge=0,1"), std::string("cells=3"),
          std::string("cell 1 right=2160")})
        EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
}

} // namespace
