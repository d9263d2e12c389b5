// Insert Table, Table Properties and Insert Cells run through the command manager on an
// opened document with scripted dialog answers: what each dialog is shown, what it
// remembers, and that each change is one undo step. Insert Table's template choices write,
// edit and restore "Default Table.rtf".
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/CommandNames.h"
#include "app/dialogs/TableCellDialogs.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableTextConversion.h"
#include "files/TableTemplateReader.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "tests/support/TableGrid.h"

#include <string>

namespace {

const std::string kRow = "\\trowd\\cellx1440\\cellx2880";

// Each method records what the command showed and then returns the answer scripted in the fields.
// The object installs itself in the service slot for as long as it lives.
class ScriptedTableDialogs : public TableCellDialogs
{
public:
    std::optional<uint8_t> AskInsertMode(uint8_t preselected) override
    {
        insertShownWith = preselected;
        return insertMode;
    }
    // The model is copied before the column count is changed, so shown keeps what the command
    // offered. The change itself goes through the reference and reaches the command.
    TInsTableResult AskInsertTable(InsTableModel &model,
                                   const TableTemplateChoices &choices) override
    {
        shown = model;
        shownChoices = choices;
        if (columns)
            model.SetColumns(*columns);
        return insertResult;
    }
    // Builds the real properties model from the source, lets the test edit it, and returns the
    // edited rows, or nothing for a cancelled dialog. Saving as default comes before the accept
    // check, so a test can write the template and still cancel.
    std::optional<std::vector<TTableRow>>
    EditTableProperties(TablePropsSource source,
                        std::function<bool(const std::vector<TTableRow> &)> saveAsDefault) override
    {
        TablePropsModel model(std::move(source));
        shownCells = model.CellScope();
        shownAvailable = model.AvailableWidth();
        if (editProps)
            editProps(model);
        // An empty std::function throws when called, so the callback is tested first.
        if (saveDefault && saveAsDefault)
            saved = saveAsDefault(model.Rows());
        if (!acceptProps)
            return std::nullopt;
        return model.Rows();
    }

    std::optional<uint8_t> insertMode;
    // -1 is outside the range of uint8_t, so it means the dialog has not been shown.
    int insertShownWith = -1;
    TInsTableResult insertResult = TInsTableResult::Ok;
    std::optional<int32_t> columns;
    // Empty until the dialog is asked for, which lets a test prove that a command stopped before
    // showing it.
    std::optional<InsTableModel> shown;
    TableTemplateChoices shownChoices;
    std::function<void(TablePropsModel &)> editProps;
    bool acceptProps = true;
    bool saveDefault = false;
    bool saved = false;
    std::vector<TableCellRef> shownCells;
    int32_t shownAvailable = 0;

private:
    // Declared last, so the answers above exist before the object is installed and are destroyed
    // only after it is removed.
    ScopedService<TableCellDialogs> installed_{TableCellDialogsSlot(), *this};
};

class TableDialogCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TDoc &Open(const std::string &body)
    {
        const std::string name = root_ + "/tables" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        ResetFragment(doc.Selection());
        doc.Caret = {0, 0};
        return doc;
    }
    // Rows "a b" and "c d", then "After".
    TDoc &OpenTable()
    {
        return Open(kRow + "\\intbl a\\cell b\\cell\\row " + kRow +
                    "\\intbl c\\cell d\\cell\\row \\pard After\\par");
    }
    // Selects from the start of one paragraph to the end of another and puts the caret at that
    // end. The selection state is updated last, once range and caret agree.
    static void Select(TDoc &doc, int32_t first, int32_t last)
    {
        doc.Selection().SetRange(first, 0, last, doc.ParagraphAt(last)->Length() - 1);
        doc.Caret = {last, doc.ParagraphAt(last)->Length() - 1};
        DocSelection(doc).UpdateSelectionState();
    }

    ScriptedFileDialogs dialogs_;
    ScriptedTableDialogs tables_;
    int opened_ = 0;
};

TEST_F(TableDialogCommandsTest, InsertTableRemembersItsCountsAndUndoesInOneStep)
{
    TDoc &doc = Open("Text\\par");
    // TblData[0] holds the remembered column count and InsTableRows the row count; the dialog must
    // open with these, 3 and 2. The scripted change to 2 columns gives the 2 x 2 grid and is what
    // gets stored.
    GetOptionsHolder().General.TblData[0] = 3;
    GetOptionsHolder().General.InsTableRows = 2;
    ASSERT_TRUE(IsCommandEnabled(kCmdInsertTable)) << GetDisabledReasonText();
    tables_.columns = 2;
    ASSERT_TRUE(ExecuteCommand(kCmdInsertTable));
    ASSERT_TRUE(tables_.shown);
    EXPECT_FALSE(tables_.shown->ConvertMode());
    EXPECT_EQ(tables_.shown->Columns(), 3);
    EXPECT_EQ(tables_.shown->Rows(), 2);
    EXPECT_TRUE(tables_.shownChoices.DefaultEnabled);
    EXPECT_EQ(TableGrid(doc), "||/||/Text~");
    EXPECT_EQ(GetOptionsHolder().General.TblData[0], 2);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(TableGrid(doc), "Text~");
    // Cancelling after the undo shows that the dialog alone does not change the document.
    tables_.insertResult = TInsTableResult::Cancel;
    ExecuteCommand(kCmdInsertTable);
    EXPECT_EQ(TableGrid(doc), "Text~");
}

TEST_F(TableDialogCommandsTest, InsertTableOverSelectedTextConvertsIt)
{
    // Each paragraph becomes a row, split at the separator found in the text: commas, tabs, or
    // dashes. In the last case one paragraph has a hyphen and the other an en dash, and both split
    // into two cells.
    struct Case
    {
        const char *body;
        std::string grid;
    } cases[] = {
        {"a,b\\par c,d\\par c,e\\par end\\par", "a|b|/c|d|/c|e|/end~"},
        {"a\\tab b\\tab c\\par d\\tab e\\tab f\\par end\\par", "a|b|c|/d|e|f|/end~"},
        {"a-b\\par c\\endash d\\par end\\par", "a|b|/c|d|/end~"},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open(c.body);
        // ParagraphCount() - 2 is the last paragraph but one. In the first body that selects 0 to
        // 2 and leaves "end" as plain text below the new table.
        Select(doc, 0, doc.ParagraphCount() - 2);
        ExecuteCommand(kCmdInsertTable);
        ASSERT_TRUE(tables_.shown && tables_.shown->ConvertMode()) << c.body;
        EXPECT_EQ(TableGrid(doc), c.grid) << c.body;
        ExecuteCommand(kCmdUndo);
    }
}

TEST_F(TableDialogCommandsTest, InsertTableRefusesSeveralRanges)
{
    TDoc &doc = Open("one\\par two\\par three\\par");
    // Two ranges, in paragraphs 0 and 2 with paragraph 1 left out, form a selection that cannot
    // become one table. The command must answer with a single message and not open its dialog.
    doc.Selection().SetRange(0, 0, 0, 2);
    TTextRange second;
    MakeRange(2, 0, 2, 3, second);
    doc.Selection().InsertRange(1, second);
    DocSelection(doc).UpdateSelectionState();
    ExecuteCommand(kCmdInsertTable);
    EXPECT_FALSE(tables_.shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("non-contiguous"), std::string::npos);
}

TEST_F(TableDialogCommandsTest, TablePropertiesAppliesTheRowsAsOneUndoStep)
{
    TDoc &doc = OpenTable();
    doc.Caret = {4, 0}; // "d"
    ASSERT_TRUE(IsCommandEnabled(kCmdTableProperties)) << GetDisabledReasonText();
    // The width applies to the caret's cell alone, the alignment to the table. Cell {1, 1} is "d",
    // counted from zero, and its width is the distance between its right edge and that of its left
    // neighbour, 1440 before and 2000 after.
    tables_.editProps = [](TablePropsModel &model) {
        model.SetCellWidth(model.CellScope(), 2000, false);
        model.SetAlignment(1);
    };
    ExecuteCommand(kCmdTableProperties);
    EXPECT_EQ(tables_.shownCells, (std::vector<TableCellRef>{{1, 1}}));
    EXPECT_GT(tables_.shownAvailable, 0);
    const TTableRow *row = GetTableRow(doc, 5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Cells[1].RightEdge - row->Cells[0].RightEdge, 2000);
    EXPECT_EQ(row->Alignment, 1);
    EXPECT_EQ(GetTableRow(doc, 2)->Alignment, 1);
    // Width and alignment go back together, in both rows, which shows that the dialog's changes
    // were recorded as one step.
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(GetTableRow(doc, 5)->Cells[1].RightEdge, 2880);
    EXPECT_EQ(GetTableRow(doc, 2)->Alignment, 0);
    // The edit function still runs on the model, so this checks that its rows are dropped when the
    // dialog is cancelled.
    tables_.acceptProps = false;
    ExecuteCommand(kCmdTableProperties);
    EXPECT_EQ(GetTableRow(doc, 2)->Alignment, 0) << "cancelled";
}

TEST_F(TableDialogCommandsTest, DefaultTemplateIsWrittenEditedAndRestored)
{
    TDoc &doc = OpenTable();
    doc.Caret = {0, 0};
    // The dialog is cancelled but saves its rows as default, so the margin of 333 must arrive in
    // the template file while the open document is not the target.
    tables_.acceptProps = false;
    tables_.saveDefault = true;
    tables_.editProps = [](TablePropsModel &model) { model.SetDefaultMargin(csLeft, 333); };
    ExecuteCommand(kCmdTableProperties);
    EXPECT_TRUE(tables_.saved);
    const std::vector<TTemplateRow> rows = ReadTableTemplate(GetDefaultTableTemplatePath());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Row.CellMargins[csLeft], 333);
    EXPECT_EQ(rows[1].Row.CellCount, 2);

    TDoc &other = Open("Text\\par");
    tables_.insertResult = TInsTableResult::EditTemplate;
    answer = mrOk;
    ExecuteCommand(kCmdInsertTable);
    EXPECT_TRUE(tables_.shownChoices.RestoreEnabled);
    TDoc *edited = Dispatcher().ActiveDocument();
    ASSERT_NE(edited, &other);
    // The template keeps the shape of the two rows but not their text: the cells that held a to d
    // are empty. Only the first six characters are compared, leaving out what follows the table.
    EXPECT_EQ(TableGrid(*edited).substr(0, 6), "||/||/");
    EXPECT_FALSE(edited->Modified());

    tables_.insertResult = TInsTableResult::Cancel;
    ResetFragment(edited->Selection());
    // The caret has to leave the table first, so that the command is run from ordinary text.
    edited->Caret = {edited->ParagraphCount() - 1, 0}; // after its table
    ASSERT_TRUE(ExecuteCommand(kCmdInsertTable));
    EXPECT_FALSE(tables_.shownChoices.DefaultEnabled) << "the template itself";
    // The choices were copied when the dialog was shown, so the callback can be called after the
    // command has ended. Restoring the defaults means the template file is gone.
    tables_.shownChoices.Restore();
    EXPECT_FALSE(FileExists(GetDefaultTableTemplatePath()));
}

TEST_F(TableDialogCommandsTest, InsertCellsRemembersTheDirection)
{
    // With the caret in "a", shifting down moves only the first column, so a and c drop one row
    // and a third row is added to hold c. Shifting right widens the first row to three cells and
    // leaves the second at two. Flag 0x4000 remembers shift down.
    struct Case
    {
        std::optional<uint8_t> answer;
        std::string grid;
        int32_t flagAfter;
    } cases[] = {
        {std::nullopt, "a|b|/c|d|/After~", 0},
        {uint8_t(icmShiftDown), "|b|/a|d|/c||/After~", 0x4000},
        {uint8_t(icmShiftRight), "|a|b|/c|d|/After~", 0},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenTable();
        // Without this the shift-down case would leave its flag set and the next dialog would not
        // open with shift right preselected.
        GetOptionsHolder().General.Flags &= ~0x4000;
        tables_.insertMode = c.answer;
        doc.Caret = {0, 0};
        ExecuteCommand(kCmdInsertCells);
        EXPECT_EQ(tables_.insertShownWith, icmShiftRight);
        EXPECT_EQ(TableGrid(doc), c.grid) << int(c.answer.value_or(9));
        EXPECT_EQ(GetOptionsHolder().General.Flags & 0x4000, c.flagAfter);
    }
}

// Default Properties on a template that is already open with unsaved changes brings it
// forward as it is: the changes and their undo steps stay; one it opens starts clean.
TEST_F(TableDialogCommandsTest, DefaultPropertiesKeepsTheChangesOfAnOpenTemplate)
{
    TDoc &letter = Open("Text\\par");
    tables_.insertResult = TInsTableResult::EditTemplate;
    answer = mrOk;
    ExecuteCommand(kCmdInsertTable);
    TDoc *tmpl = Dispatcher().ActiveDocument();
    ASSERT_NE(tmpl, &letter);
    EXPECT_FALSE(tmpl->Modified()) << "opened by the command";
    EXPECT_EQ(tmpl->History().Count(), 0) << "with no undo history";
    // The history index of the untouched template, used below to show that typing really added
    // undo steps.
    const int32_t clean = tmpl->History().Index();

    ResetFragment(tmpl->Selection());
    tmpl->Caret = {tmpl->ParagraphCount() - 1, 0};
    TypeInto(*tmpl, u"note");
    ASSERT_TRUE(tmpl->Modified());
    const int32_t steps = tmpl->History().Index();
    ASSERT_GT(steps, clean);

    // The command is run again from the letter, with EditTemplate still scripted. It must activate
    // the same document object instead of loading the file anew, which would lose "note" and its
    // history.
    Dispatcher().SetActiveDocument(&letter);
    ExecuteCommand(kCmdInsertTable);
    EXPECT_EQ(Dispatcher().ActiveDocument(), tmpl);
    EXPECT_TRUE(tmpl->Modified()) << "the unsaved change is kept";
    EXPECT_EQ(tmpl->History().Index(), steps) << "and can still be undone";
}

} // namespace
