// ocConvertTableToText: the rows of a table become paragraphs again, row by row from the last, the
// cells joined by the separator or kept as paragraphs.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/UndoRedo.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/ParagraphMove.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/tables/TableTextConversion.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextReplacement.h"
#include "foundation/TTabManager.h"
#include "foundation/TTabTable.h"
#include "foundation/settings/TOptionsHolder.h"

#include <algorithm>
#include <string>

namespace {

void SetSeparatorText(TMemory &text, int32_t separator)
{
    const char16_t unit = separator == kSeparateByTabs ? u'\t' : static_cast<char16_t>(separator);
    text.Append(&unit, sizeof unit);
}

// One stop at each cell's right edge; edges the layout spaces itself have none.
int16_t CellEdgeTabs(const TTableRow &row)
{
    // These stops let the tabs that replace the cell marks line the text up where the cells' right
    // edges were.
    TTabTable stops;
    for (int32_t k = 0; k < std::clamp(row.CellCount, 0, kMaxTableCells); ++k)
        if (row.Cells[k].RightEdge != kUnsetTableValue)
            AddTab(stops, row.Cells[k].RightEdge, ttLeft, tlNone);
    SortTabList(stops);
    return TabManager().AddTable(stops);
}

// Returns how many paragraphs the row lost.
int32_t RowToText(TDoc &doc, const TableRowSpan &span, int32_t separator)
{
    // The cell ends are collected while the row is still whole; the steps below take away the
    // marks and the row end.
    std::vector<int32_t> cellEnds;
    for (int32_t i = span.First; i < span.End; ++i)
        if (EndsCell(doc, i))
            cellEnds.push_back(i);
    // Only InTable and, for tabs, the tab table are set, so the other paragraph attributes stay as
    // they are.
    TParAttrs attrs = AllUnsetParAttrs();
    attrs.InTable = 0;
    if (separator == kSeparateByTabs)
        attrs.TabTable = CellEdgeTabs(*doc.TableRow(span.Row));
    // The range runs through the row end at span.End, so that paragraph leaves the table with the
    // cells.
    const TTextRange row{{span.First, 0}, {span.End, 1}};
    {
        StateFlagScope rowEnds(doc, {sfFormatRowEndsToo});
        FormatParagraphs(doc, nullptr, &row, attrs);
    }
    // With the row end gone, the paragraph that followed the row has the index span.End.
    DeleteText(doc, nullptr, {span.End, 0}, {span.End, 1}, 0);
    // The cell marks are replaced on purpose here.
    StateFlagScope cellMarks(doc, {sfTypeOverCellMarks});
    TMemory text;
    SetSeparatorText(text, separator);
    // From the last cell to the first: joining par with par + 1 renumbers only the paragraphs
    // behind it, so the indexes still to be handled stay valid.
    for (size_t k = cellEnds.size(); k-- > 0;) {
        const int32_t par = cellEnds[k];
        const int32_t mark = doc.ParagraphAt(par)->Length() - 1;
        // The last cell gets a paragraph mark with every separator; joined like the others it
        // would run into the paragraph after the row.
        if (separator == kSeparateByParagraphs || k + 1 == cellEnds.size())
            ReplaceSpecialChar(doc, par, mark, scParMark);
        else
            ReplaceRangeWithText(doc, {par, mark}, {par + 1, 0}, text, 0);
    }
    // One paragraph is the deleted row end, the others are the joins. Three cells separated by
    // tabs lose 2 + 1 = 3 paragraphs; kept as paragraphs they lose only the row end.
    return separator == kSeparateByParagraphs ? 1 : static_cast<int32_t>(cellEnds.size());
}

using ParSpans = std::vector<std::pair<int32_t, int32_t>>;

// The spans after par move up by the rows the clean-up deletes.
void CleanUpTableAt(TDoc &doc, int32_t par, ParSpans &spans)
{
    // Callers pass the paragraph before or after a converted row, which may be -1, past the end or
    // plain text; then there is nothing to clean up.
    if (par < 0 || par >= doc.ParagraphCount() || !IsParInTable(doc, par))
        return;
    const int32_t before = doc.ParagraphCount();
    NormalizeTable(doc, par);
    const int32_t removed = before - doc.ParagraphCount();
    for (auto &span : spans)
        if (span.first > par) {
            span.first -= removed;
            span.second -= removed;
        }
}

void SelectParagraphs(TDoc &doc, const ParSpans &spans)
{
    TCompoundFragment &selection = *CurrentPostActions(doc).Selection;
    ResetFragment(selection);
    for (size_t i = 0; i < spans.size(); ++i) {
        TTextRange first, last;
        MakeParRange(doc, first, spans[i].first);
        MakeParRange(doc, last, spans[i].second);
        if (i == 0)
            *selection.GetRange(0) = {first.Start, last.End};
        else
            selection.InsertRange(selection.Count(), {first.Start, last.End});
    }
    selection.Normalize();
    // The caret is taken after Normalize, from the final first range, and is set in the document
    // and in the post actions alike.
    doc.Caret = selection.GetRange(0)->Start;
    CurrentPostActions(doc).Caret = doc.Caret;
}

} // namespace

void ConvertTableToText(TDoc &doc, int32_t separator)
{
    const int32_t at = SelectionTablePar(doc);
    if (!IsParInTable(doc, at))
        return;
    std::vector<TableRowSpan> rows = TableRowSpans(doc, at);
    if (HasSelection(doc) && GetTableSelectionExtent(doc) == tseSomeRows)
        rows = SelectedRows(doc, rows);
    if (rows.empty())
        return;
    ParSpans spans; // the first and last paragraph of each row's text
    // From the last row up, so the First and End of the rows still to be converted keep their
    // values.
    for (size_t r = rows.size(); r-- > 0;) {
        int32_t removed = 0;
        {
            // The flag covers only the conversion of the row; the scope closes before the clean-up
            // below runs.
            StateFlagScope outer(doc, {sfOuterTableOperation});
            removed = RowToText(doc, rows[r], separator);
        }
        // The spans gathered so far lie below this row and move up by the paragraphs it lost.
        for (auto &span : spans) {
            span.first -= removed;
            span.second -= removed;
        }
        // End is the row end's index. A row with First 10 and End 13 and one paragraph per cell
        // becomes paragraph 10 alone with tabs (13 - 3), or 10 to 12 with paragraph marks (13 -
        // 1).
        const int32_t last = rows[r].End - removed;
        spans.insert(spans.begin(), {rows[r].First, last});
        // When rows of the table remain below the converted one, last + 1 is the first paragraph
        // of that rest, now a table of its own.
        CleanUpTableAt(doc, last + 1, spans);
    }
    // The rows left above were cut from those converted too.
    CleanUpTableAt(doc, rows.front().First - 1, spans);
    SelectParagraphs(doc, spans);
}

int32_t CellSeparatorSetting()
{
    const int32_t value = GetOptionsHolder().General.TableToText_CellSep;
    return value == kSeparateByParagraphs || value >= ' ' ? value : kSeparateByTabs;
}

void RegisterTableTextConversions()
{
    RegisterOperation<TConvertTableToTextRequest>(
        [](TOperationCall &call, TConvertTableToTextRequest &) {
            // The option is read at each call, so a changed separator applies from the next
            // conversion on.
            ConvertTableToText(call.Doc, CellSeparatorSetting());
        });
    RegisterOperation<TConvertTextToTableRequest>(
        [](TOperationCall &call, TConvertTextToTableRequest &request) {
            ConvertTextToTable(call.Doc, request.Columns, request.Separator, request.Rows);
        });
}
