/*
 * Runs the table commands that ask the user first. Each prepares what its dialog starts from,
 * shows it, and changes the table only when the dialog is confirmed. The answers of a plain
 * insertion and of Insert Cells are kept in the options and offered next time. The default
 * properties of new tables live in a template file, which can be opened as a document, overwritten
 * from the properties dialog or deleted; because it may be open at that moment, the code looks for
 * an open copy before it touches the file.
 */
#include "app/commands/format/TableDialogCommands.h"

#include "app/core/TCommandManager.h"
#include "app/dialogs/TableCellDialogs.h"
#include "document/DocStateFlags.h"
#include "document/OperationDispatcher.h"
#include "document/OperationMessages.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/UndoRedo.h"
#include "editing/paragraphs/ParagraphMove.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/tables/TableTextConversion.h"
#include "editing/text/TextEditStateFlags.h"
#include "embedded/UITextIds.h"
#include "files/TableTemplateWriter.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <cstdio>

namespace {

constexpr int32_t kTemplateTableSize = 10;
// The column count is remembered in one byte of this array, the row count in its own option,
// InsTableRows.
constexpr size_t kInsertColumnsByte = 0; // of "TblData"
// "Flags" of section "General": Insert Cells shifts down.
constexpr int32_t kInsertCellsShiftsDown = 0x4000;
constexpr const char *kEditTemplateInfo =
    "Use the \"Table | Table Properties...\" menu command to specify the desired default "
    "properties (borders, margins, align, shading, etc) for new tables.\r\rChoose the "
    "\"File | Save\" menu command to save changes to the default table properties.";

// Compares identity: the document open under the template's path has to be this very object.
bool IsTemplateDocument(const TDoc &doc)
{
    return FindOpenDocument(GetDefaultTableTemplatePath(), true) == &doc;
}

// A selection of several ranges, or one that tears a field apart, is refused with a message.
bool SelectionAcceptsTable(TDoc &doc)
{
    if (!HasSelection(doc))
        return true;
    NormalizeRanges(doc, doc.Selection());
    if (doc.Selection().Count() > 1) {
        ShowInfoMessage(GetUIText(kTextCurrentlyANumberOfNonContiguous));
        return false;
    }
    if (RangeCutsField(doc, *doc.Selection().GetRange(0), TFieldCutTest::PartlyCoveredField)) {
        ShowInfoMessage(GetUIText(kTextThisOperationCannotBeAppliedTo));
        return false;
    }
    return true;
}

int32_t FirstTablePar(const TDoc &doc)
{
    for (int32_t p = 0; p < doc.ParagraphCount(); ++p)
        if (IsParInTable(doc, p))
            return p;
    return -1;
}

// Opens "Default Table.rtf" (a new document taking its path when it does not exist yet),
// gives it a table when it has none, selects its first table and tells what to do. Only a
// template opened or made here starts unmodified without undo history: one that was open
// keeps the user's unsaved changes and their undo steps.
void OpenTableTemplate()
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    const WideString path = GetDefaultTableTemplatePath();
    TDoc *doc = FindOpenDocument(path, true);
    const bool wasOpen = doc != nullptr;
    if (doc) {
        // Made active because the select command below goes through the command manager, which is
        // not told the document.
        dispatcher.SetActiveDocument(doc);
    } else if (FileExists(path)) {
        dispatcher.OpenFile(path);
        // Looked up again by its path; the pointer stays null if the file did not open, and the
        // function then ends.
        doc = FindOpenDocument(path, true);
    } else if (dispatcher.NewDocument(WideString(), dfRtf, false)) {
        doc = dispatcher.ActiveDocument();
        doc->SetPath(path);
        doc->SetStateFlag(sfNeverSaved, false);
    }
    if (!doc)
        return;
    if (FirstTablePar(*doc) < 0) {
        doc->Caret = {0, 0};
        Perform(*doc, TInsertNewTableRequest{kTemplateTableSize, kTemplateTableSize});
    }
    // If the insertion above gave no table, the search returns -1 and the caret goes to paragraph
    // 0.
    doc->Caret = {std::max(0, FirstTablePar(*doc)), 0};
    GetCommandManager().Execute(kCmdSelectTable);
    if (!wasOpen) {
        doc->SetModified(false);
        DiscardUndoEntries(*doc);
    }
    ShowInfoMessage(kEditTemplateInfo);
}

void RestoreTableTemplate()
{
    const WideString path = GetDefaultTableTemplatePath();
    // An open copy is closed first, so that no document is left standing for the deleted file.
    if (TDoc *open = FindOpenDocument(path, true))
        GetDocDispatcher().CloseDocument(*open, true);
    std::remove(LocalPath(path).c_str());
}

void InsertTableCommand(TDoc &doc)
{
    if (!SelectionAcceptsTable(doc))
        return;
    TGeneralOptions &options = GetOptionsHolder().General;
    // With a selection the model is built from its text, ready for a conversion; otherwise it
    // starts from the remembered size.
    InsTableModel model = HasSelection(doc) ? InsTableModel(SelectedParagraphTexts(doc))
                                            : InsTableModel(options.TblData[kInsertColumnsByte],
                                                            options.InsTableRows);
    TableTemplateChoices choices;
    choices.DefaultEnabled = !IsTemplateDocument(doc);
    choices.RestoreEnabled = FileExists(GetDefaultTableTemplatePath());
    choices.Restore = RestoreTableTemplate;
    const TInsTableResult result = GetTableCellDialogs().AskInsertTable(model, choices);
    if (result == TInsTableResult::EditTemplate) {
        OpenTableTemplate();
        return;
    }
    if (result != TInsTableResult::Ok)
        return;
    int32_t columns = model.Columns(), rows = model.Rows();
    // Converting text leaves the remembered size alone; only a plain insertion updates it.
    if (model.ConvertMode()) {
        Perform(doc, TConvertTextToTableRequest{columns, model.SeparatorCode(), rows});
        return;
    }
    options.TblData[kInsertColumnsByte] = uint8_t(columns);
    options.InsTableRows = rows;
    Perform(doc, TInsertNewTableRequest{rows, columns});
}

// Both ends are inclusive and offsets are ignored: a range over paragraphs 4 to 6 meets a cell of
// 6 to 8, because 6 >= 6 and 4 <= 8.
bool RangeMeets(const TTextRange &range, int32_t first, int32_t last)
{
    return range.End.Par >= first && range.Start.Par <= last;
}

// The cells of rows that the selection meets, or the caret's cell.
std::vector<TableCellRef> SelectedCells(const TDoc &doc, const std::vector<TableRowSpan> &rows)
{
    std::vector<TableCellRef> cells;
    for (int32_t r = 0; r < int32_t(rows.size()); ++r) {
        // The list holds one entry more than there are cells, and each cell ends just before the
        // next entry: 10, 12, 15 stands for two cells, paragraphs 10 to 11 and 12 to 14.
        const std::vector<int32_t> starts = CellStarts(doc, rows[size_t(r)]);
        for (int32_t k = 0; k + 1 < int32_t(starts.size()); ++k) {
            const int32_t first = starts[size_t(k)], last = starts[size_t(k) + 1] - 1;
            bool touched = doc.Caret.Par >= first && doc.Caret.Par <= last;
            // With a selection the caret no longer counts; a cell is taken if one of the ranges
            // meets it.
            if (HasSelection(doc)) {
                touched = false;
                for (int32_t i = 0; i < doc.Selection().Count(); ++i)
                    touched = touched || RangeMeets(*doc.Selection().GetRange(i), first, last);
            }
            if (touched)
                cells.push_back({r, k});
        }
        // A caret on the row's end paragraph lies in no cell, so the last cell of the row stands
        // in for it. With three entries in starts that is index 3 - 2 = 1.
        if (doc.Caret.Par == rows[size_t(r)].End && cells.empty() && starts.size() > 1)
            cells.push_back({r, int32_t(starts.size()) - 2});
    }
    return cells;
}

// Collects what the properties dialog starts from: copies of the row records, the selected cells
// and how much of the table is selected. rows must not be empty, because the available width comes
// from the section of the first row.
TablePropsSource PropsSourceOf(TDoc &doc, const std::vector<TableRowSpan> &rows)
{
    TablePropsSource source;
    for (const TableRowSpan &row : rows)
        source.Rows.push_back(*doc.TableRow(row.Row));
    source.SelectedCells = SelectedCells(doc, rows);
    source.TextSelected = HasSelection(doc);
    const uint8_t extent = GetTableSelectionExtent(doc);
    source.WholeColumns = extent == tseColumns;
    source.WholeRows = extent == tseSomeRows || extent == tseAllRows;
    source.ScopeIsTable =
        source.WholeRows || (!HasSelection(doc) && IsRowEndPar(doc, doc.Caret.Par));
    source.AvailableWidth = doc.SectionOfPar(rows.front().First)->PageSetup.TextWidth;
    return source;
}

// The template is written whole before it replaces the old one; a failure is told.
bool SaveTableTemplate(TDoc &doc, const std::vector<TTableRow> &rows)
{
    const WideString path = GetDefaultTableTemplatePath();
    // Another open copy of the template is closed before the file is replaced; the document the
    // command runs on is spared, since it is still in use.
    if (TDoc *open = FindOpenDocument(path, true); open && open != &doc)
        GetDocDispatcher().CloseDocument(*open, true);
    const FileResult result = WriteTableTemplate(path, rows);
    if (!result && result.Failure)
        GetOperationMessages().ShowFailure(*result.Failure);
    return bool(result);
}

void TablePropertiesCommand(TDoc &doc)
{
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, SelectionTablePar(doc));
    if (rows.empty())
        return;
    // Stays empty when the template itself is edited, so the dialog receives no function for
    // saving the default there.
    std::function<bool(const std::vector<TTableRow> &)> saveAsDefault;
    if (!IsTemplateDocument(doc))
        saveAsDefault = [&doc](const std::vector<TTableRow> &records) {
            return SaveTableTemplate(doc, records);
        };
    std::optional<std::vector<TTableRow>> records =
        GetTableCellDialogs().EditTableProperties(PropsSourceOf(doc, rows), saveAsDefault);
    if (!records)
        return;
    TFormatRowsParams params;
    for (const TableRowSpan &row : rows)
        params.Rows.push_back(row.Row);
    params.NewRecords = std::move(*records);
    params.Anchor = rows.front().First;
    // The flag has to be set while the operation runs, so the scope is opened before Perform and
    // lasts to the end of the function.
    StateFlagScope normalize(doc, {sfNormalizeAfterRowFormat});
    Perform(doc, TFormatRowsRequest{std::move(params)});
}

void InsertCellsCommand(TDoc &doc)
{
    // A reference into the options, so the assignment below remembers the chosen direction for the
    // next time.
    int32_t &flags = GetOptionsHolder().General.Flags;
    const std::optional<uint8_t> mode = GetTableCellDialogs().AskInsertMode(
        (flags & kInsertCellsShiftsDown) ? uint8_t(icmShiftDown) : uint8_t(icmShiftRight));
    if (!mode)
        return;
    flags =
        *mode == icmShiftDown ? flags | kInsertCellsShiftsDown : flags & ~kInsertCellsShiftsDown;
    Perform(doc, TInsertCellsRequest{*mode});
}

} // namespace

std::vector<std::u16string> SelectedParagraphTexts(const TDoc &doc)
{
    TTextRange span{doc.Caret, doc.Caret};
    if (HasSelection(doc))
        GetFragmentSpan(doc.Selection(), span);
    // An end at the very start of a paragraph takes nothing from it. A span from paragraph 3,
    // offset 2, to paragraph 5, offset 0, is shortened to the end of paragraph 4 and gives two
    // texts, not three with an empty last one.
    if (span.End.Par > span.Start.Par && span.End.Offset == 0)
        --span.End.Par, span.End.Offset = doc.ParagraphAt(span.End.Par)->Length();
    std::vector<std::u16string> texts;
    for (int32_t p = span.Start.Par; p <= span.End.Par; ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        const int32_t from = p == span.Start.Par ? span.Start.Offset : 0;
        const int32_t to = p == span.End.Par ? span.End.Offset : par.Length();
        std::u16string text;
        for (int32_t at = from; at < to; ++at)
            text.push_back(par.CharAt(at));
        texts.push_back(std::move(text));
    }
    return texts;
}

bool TableDialogCommandCarried(TCommandId id)
{
    return id == kCmdInsertTable || id == kCmdTableProperties || id == kCmdInsertCells;
}

// True means that the id was one of these, also when the dialog was cancelled or the selection
// refused.
bool ExecuteTableDialogCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdInsertTable:
        InsertTableCommand(doc);
        return true;
    case kCmdTableProperties:
        TablePropertiesCommand(doc);
        return true;
    case kCmdInsertCells:
        InsertCellsCommand(doc);
        return true;
    default:
        return false;
    }
}
