// Table commands run through the command manager on an opened document with a 2 x 2
// table: what each does, when it is enabled, and that one undo takes it back; new tables
// take their look from the user's table template read with the RTF reader.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"
#include "tests/app/ColorPopupChoice.h"

#include "app/commands/format/TableCommands.h"
#include "app/core/CommandNames.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "editing/tables/TableOperations.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "tests/support/TableGrid.h"

#include <cstdio>

#include <string>
#include <vector>

namespace {

// Row definition with two cells whose right edges lie at 1440 and 2880 twips. RTF needs it before
// the cells of a row, so OpenTable repeats it for each one.
const std::string kRow = "\\trowd\\trgaph108\\cellx1440\\cellx2880";

class TableCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // Wraps the body in an RTF group, writes it to a file and opens that file through the Open
    // command with a scripted dialog answer. The counter gives each call its own file name, so a
    // test can open several documents in a loop. The result is the dispatcher's last document,
    // which relies on a newly opened one being added at the end.
    TDoc &Open(const std::string &body)
    {
        const std::string name = root_ + "/table" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    // Rows "a b" and "c d", then a paragraph "After".
    TDoc &OpenTable()
    {
        // The end of a row is a paragraph of its own, so the indices used below are a 0, b 1, row
        // end 2, c 3, d 4, row end 5 and After 6.
        return Open(kRow + "\\intbl a\\cell b\\cell\\row " + kRow +
                    "\\intbl c\\cell d\\cell\\row \\pard After\\par");
    }
    // Clears the selection before placing the caret, so that a command acts on the caret's cell
    // and not on a range left by an earlier step.
    static void CaretAt(TDoc &doc, int32_t par)
    {
        ResetFragment(doc.Selection());
        doc.Caret = {par, 0};
    }
    // In the grid text a cell ends with |, a row with / and a paragraph outside the table with ~.
    // The untouched table reads "a|b|/c|d|/After~".
    static std::string Grid(const TDoc &doc) { return TableGrid(doc); }

    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(TableCommandsTest, CommandsChangeTheTableAndUndoTakesThemBack)
{
    struct Case
    {
        TCommandId id;
        // Paragraph 3 is "c" and 0 is "a", so inserting above the second row and below the first
        // must give the same grid. Both column cases start from "b" in paragraph 1, and the empty
        // cell appears in each row on the side asked for.
        int32_t caretPar;
        std::string grid;
    } cases[] = {
        {kCmdInsertRowsAbove, 3, "a|b|/||/c|d|/After~"},
        {kCmdInsertRowsBelow, 0, "a|b|/||/c|d|/After~"},
        {kCmdInsertColumnsToTheLeft, 1, "a||b|/c||d|/After~"},
        {kCmdInsertColumnsToTheRight, 1, "a|b||/c|d||/After~"},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenTable();
        CaretAt(doc, c.caretPar);
        const std::string before = Grid(doc);
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id << " " << GetDisabledReasonText();
        EXPECT_TRUE(ExecuteCommand(c.id)) << c.id;
        EXPECT_EQ(Grid(doc), c.grid) << c.id;
        // A single undo has to bring back the whole earlier grid, so a command that recorded its
        // rows or cells as separate steps would fail here.
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Grid(doc), before) << c.id;
    }
}

TEST_F(TableCommandsTest, RowRecordCommandsChangeTheTouchedCells)
{
    TDoc &doc = OpenTable();
    CaretAt(doc, 1);
    // The vertical part of the alignment is kept in the cell record and the horizontal part in the
    // paragraph attributes. Both are checked, and cell "a" beside it must keep its zeros.
    ASSERT_TRUE(ExecuteCommand(kCmdFirstCellAlignment + 4)); // centred both ways
    // GetTableRow takes a paragraph index and gives the record of the row holding that paragraph;
    // Cells is then indexed by column, so "b" is Cells[1].
    EXPECT_EQ(GetTableRow(doc, 1)->Cells[1].VerticalAlignment, 1);
    EXPECT_EQ(GetTableRow(doc, 1)->Cells[0].VerticalAlignment, 0);
    EXPECT_EQ(doc.ParagraphAt(1)->Attrs().Alignment, 1);
    EXPECT_EQ(doc.ParagraphAt(0)->Attrs().Alignment, 0);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(GetTableRow(doc, 1)->Cells[1].VerticalAlignment, 0);
    EXPECT_EQ(doc.ParagraphAt(1)->Attrs().Alignment, 0);

    // The caret is still in the first row, where this command is allowed. Its state goes 0, 1 and
    // back to 0 with the row's HeaderRow, so running it twice is a toggle.
    EXPECT_EQ(GetCommandManager().GetCommandState(kCmdRepeatAsHeaderRow), 0);
    ASSERT_TRUE(ExecuteCommand(kCmdRepeatAsHeaderRow));
    EXPECT_EQ(GetTableRow(doc, 0)->HeaderRow, 1);
    EXPECT_EQ(GetCommandManager().GetCommandState(kCmdRepeatAsHeaderRow), 1);
    ASSERT_TRUE(ExecuteCommand(kCmdRepeatAsHeaderRow));
    EXPECT_EQ(GetTableRow(doc, 0)->HeaderRow, 0);
}

// The colour drop-down's value shades the caret's cell only; -1 takes the shading away.
TEST_F(TableCommandsTest, CellShadingValueShadesTheTouchedCells)
{
    TDoc &doc = OpenTable();
    CaretAt(doc, 4); // "d"
    int32_t color = 0x00FFCC;
    ExecuteCommandWithParam(kCmdCellShadingValue, &color);
    EXPECT_EQ(GetTableRow(doc, 3)->Cells[1].Background, 0x00FFCC);
    EXPECT_EQ(GetTableRow(doc, 3)->Cells[0].Background, kNoCellBackground);
    EXPECT_EQ(GetTableRow(doc, 1)->Cells[1].Background, kNoCellBackground);
    // A colour of -1 is stored as kNoCellBackground, the same value the unshaded cells hold.
    color = -1;
    ExecuteCommandWithParam(kCmdCellShadingValue, &color);
    EXPECT_EQ(GetTableRow(doc, 3)->Cells[1].Background, kNoCellBackground);
    // Setting and removing the shading are two undo steps, so one undo takes back the removal only
    // and the first colour returns.
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(GetTableRow(doc, 3)->Cells[1].Background, 0x00FFCC);

    // Outside a table nothing happens.
    CaretAt(doc, 6);
    // Paragraph 6 is "After". The colour differs from the one in "d", so a command that still
    // shaded the earlier cell would be noticed.
    color = 0x123456;
    ExecuteCommandWithParam(kCmdCellShadingValue, &color);
    EXPECT_EQ(GetTableRow(doc, 3)->Cells[1].Background, 0x00FFCC);
}

// Cell shading opens its colour pop-up, whose colour shades the caret's cell.
TEST_F(TableCommandsTest, CellShadingShadesWithTheColourChosenInItsPopUp)
{
    const TToolbarManager toolbars{{1920, 96}};
    TDoc &doc = OpenTable();
    CaretAt(doc, 4); // "d"
    // The choice must be arranged before the command runs, because the checks straight after the
    // command expect the colour to be in the cell already.
    ChooseColorWhenThePopUpShows(0x00FFCC);
    ASSERT_TRUE(ExecuteCommand(kCmdCellShading)) << GetDisabledReasonText();
    EXPECT_EQ(GetTableRow(doc, 3)->Cells[1].Background, 0x00FFCC);
    EXPECT_EQ(GetTableRow(doc, 3)->Cells[0].Background, kNoCellBackground);
}

TEST_F(TableCommandsTest, SelectCommandsSelectTheCaretsCellColumnRowOrTable)
{
    struct Case
    {
        TCommandId id;
        // The caret is in "c", paragraph 3. A column is not contiguous in paragraph order, so it
        // needs one range per row, here 0 and 3. The row runs from 3 to 5 because its end-of-row
        // paragraph belongs to it, and the table from 0 to 5.
        std::vector<std::pair<int32_t, int32_t>> ranges; // (start, end) paragraphs
    } cases[] = {
        {kCmdSelectCell, {{3, 3}}},
        {kCmdSelectCell + 1, {{0, 0}, {3, 3}}}, // the column
        {kCmdSelectCell + 2, {{3, 5}}},         // the row
        {kCmdSelectTable, {{0, 5}}},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenTable();
        CaretAt(doc, 3);
        ASSERT_TRUE(ExecuteCommand(c.id)) << c.id;
        const TCompoundFragment &selection = doc.Selection();
        // An assertion, not an expectation, so that the loop below does not ask for a range that
        // is absent.
        ASSERT_EQ(selection.Count(), static_cast<int32_t>(c.ranges.size())) << c.id;
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            EXPECT_EQ(selection.GetRange(int32_t(i))->Start.Par, c.ranges[i].first) << c.id;
            EXPECT_EQ(selection.GetRange(int32_t(i))->End.Par, c.ranges[i].second) << c.id;
        }
    }
}

TEST_F(TableCommandsTest, TableCommandsNeedATableAndTheirRows)
{
    // Paragraph 6 lies outside the table, 2 is the end of the first row and holds no cell, and 3
    // is in the second row without the first. Each refusal is paired with a caret position where
    // the same command is enabled.
    struct Case
    {
        TCommandId id;
        int32_t caretPar;
        bool enabled;
        std::string reason;
    } cases[] = {
        {kCmdInsertRowsAbove, 6, false, "no table selected"},
        {kCmdInsertRowsAbove, 0, true, ""},
        {kCmdFirstCellAlignment, 2, false,
         "the selected fragment in the active document contains only \"end of row\" characters"},
        {kCmdFirstCellAlignment, 0, true, ""},
        {kCmdRepeatAsHeaderRow, 3, false,
         "only the table's first row or a contiguous sequence of the table's top rows can be "
         "repeated as header rows"},
        {kCmdRepeatAsHeaderRow, 0, true, ""},
    };
    TDoc &doc = OpenTable();
    for (const Case &c : cases) {
        CaretAt(doc, c.caretPar);
        EXPECT_EQ(IsCommandEnabled(c.id), c.enabled) << c.id << " at " << c.caretPar;
        if (!c.enabled) {
            // The reason is read directly after the check that refused the command, before another
            // check can replace it.
            EXPECT_EQ(GetDisabledReasonText(), c.reason) << c.id;
        }
    }
}

TEST_F(TableCommandsTest, GridlinesCommandTogglesItsCheck)
{
    OpenTable();
    // The starting state is read rather than assumed, and the second run puts it back.
    const int before = GetCommandManager().GetCommandState(kCmdGridlines);
    ASSERT_TRUE(ExecuteCommand(kCmdGridlines));
    EXPECT_EQ(GetCommandManager().GetCommandState(kCmdGridlines), 1 - before);
    ExecuteCommand(kCmdGridlines);
    EXPECT_EQ(GetCommandManager().GetCommandState(kCmdGridlines), before);
}

TEST_F(TableCommandsTest, DeletingTheParagraphBetweenTablesAlignsTheLowerOne)
{
    // A three-column table 3000 twips wide, an empty paragraph, a four-column table 1 %
    // narrower.
    const std::string upper = "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell "
                              "c\\cell\\row ";
    // 2970 is 99 % of 3000, and the inner edges are quarters of it rounded down: 742, 1485, 2227.
    // The lower table is thus close to the upper one in width but not equal.
    const std::string lower = "\\trowd\\cellx742\\cellx1485\\cellx2227\\cellx2970\\intbl "
                              "d\\cell e\\cell f\\cell g\\cell\\row ";
    struct Case
    {
        // The upper row takes paragraphs 0 to 3, the empty paragraph is 4 and "d" is 5. Delete at
        // 4 and Backspace at 5 therefore remove the same paragraph, after which "d" has index 4.
        TCommandId id;
        int32_t caretPar; // the empty paragraph for Delete, the lower table for Backspace
        bool option;      // AutoCorrect aligns tables
        int32_t lastEdge; // of the lower table afterwards
    } cases[] = {
        {kCmdDelete, 4, true, 3000},
        {kCmdDeleteSelectionCharacterBeforeCursor, 5, true, 3000},
        {kCmdDelete, 4, false, 2970},
    };
    const int32_t saved = GetOptionsHolder().Autocorrect.Flags;
    for (const Case &c : cases) {
        // Replaces the whole flag word, so the other AutoCorrect flags are off in both variants.
        // With the option off the tables still meet, but the lower one keeps its edge at 2970.
        GetOptionsHolder().Autocorrect.Flags = c.option ? 0x800 : 0;
        TDoc &doc = Open(upper + "\\pard\\par " + lower + "\\pard After\\par");
        ASSERT_EQ(Grid(doc), "a|b|c|/~d|e|f|g|/After~");
        CaretAt(doc, c.caretPar);
        ASSERT_TRUE(ExecuteCommand(c.id)) << c.id;
        ASSERT_EQ(Grid(doc), "a|b|c|/d|e|f|g|/After~") << c.id;
        EXPECT_EQ(GetTableRow(doc, 4)->Cells[3].RightEdge, c.lastEdge) << c.id;
    }
    GetOptionsHolder().Autocorrect.Flags = saved;
}

TEST_F(TableCommandsTest, NewTablesTakeTheTemplateOrTheDefaults)
{
    // A missing, damaged or table-less template must give the default row height 0, without
    // failing the insertion. Only the last file supplies a usable row, whose \trrh400 gives height
    // 400. The relative width is 5000 in each case, which in RTF's fiftieths of a percent is the
    // full width, so the height alone shows where the look came from.
    struct Case
    {
        const char *name;
        std::string file; // "" for none
        int32_t height;   // of the new table's rows
    } cases[] = {
        {"no template", "", 0},
        {"damaged template", "{\\rtf1 \\trowd\\trrh", 0},
        {"template without a table", "{\\rtf1\\ansi Text\\par}", 0},
        {"template",
         "{\\rtf1\\ansi \\trowd\\trrh400\\trftsWidth2\\trwWidth5000\\cellx1440\\intbl "
         "x\\cell\\row \\pard\\par}",
         400},
    };
    const std::string path = platform::WideToUtf8(GetDefaultTableTemplatePath());
    for (const Case &c : cases) {
        // Removes the file of the previous case, since the template is looked up at one fixed
        // path. The result is ignored because there may be nothing to remove.
        std::remove(path.c_str());
        if (!c.file.empty())
            WriteFile(path, c.file);
        TDoc &doc = Open("\\pard Text\\par");
        CaretAt(doc, 0);
        Perform(doc, TInsertNewTableRequest{.Rows = 2, .Columns = 2});
        // The table goes in before "Text", so paragraph 0 is now its first cell. The check stops
        // the test before the row record is dereferenced.
        ASSERT_TRUE(IsParInTable(doc, 0)) << c.name;
        EXPECT_EQ(GetTableRow(doc, 0)->Height, c.height) << c.name;
        EXPECT_EQ(GetTableRow(doc, 0)->RelativeWidth, 5000) << c.name;
    }
}

} // namespace
