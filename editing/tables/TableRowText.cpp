/*
 * Breaks tables down into row spans and cell starts, and builds and inserts the text of new rows.
 * A span pairs paragraph numbers, which go stale when text is inserted or deleted before them,
 * with a row handle, by which FindRowSpan finds the row again in fresh spans. A new row's record
 * is stored in the document first, because the row-end code in the text carries its handle. The
 * cell paragraphs and the row-end paragraph are then written to a buffer, which goes into the
 * document in a single insertion.
 */
#include "editing/tables/TableRowText.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "editing/text/TextInsertion.h"

#include <memory>

TableRowSpan RowSpanOf(const TDoc &doc, int32_t par)
{
    TTextRange range;
    GetRowRange(doc, par, range);
    // The row's handle is read from its row-end paragraph, the one whose code carries it.
    return {range.Start.Par, range.End.Par, GetTableRowHandle(doc, range.End.Par)};
}

std::vector<TableRowSpan> TableRowSpans(const TDoc &doc, int32_t par)
{
    TTextRange table;
    GetTableRange(doc, par, table);
    std::vector<TableRowSpan> rows;
    // Each row begins right after the row-end paragraph of the one before. par must lie in a
    // table.
    for (int32_t first = table.Start.Par; first <= table.End.Par;) {
        rows.push_back(RowSpanOf(doc, first));
        first = rows.back().End + 1;
    }
    return rows;
}

std::vector<int32_t> CellStarts(const TDoc &doc, const TableRowSpan &row)
{
    std::vector<int32_t> starts{row.First};
    // Paragraphs that don't end a cell are passed over, so cells may hold several. In a row from
    // 10 to 13 whose cells end at 10 and 12, the starts are 10, 11 and 13; the last cell's end
    // yields the row-end paragraph.
    for (int32_t i = row.First; i < row.End; ++i)
        if (EndsCell(doc, i))
            starts.push_back(i + 1);
    return starts;
}

void AppendNewRowText(TMemory &buffer, const std::vector<NewCellFormat> &cells, ObjectHandle row,
                      const TCharAttrs *rowEndChars, const TParAttrs &rowEndPar)
{
    for (const NewCellFormat &cell : cells)
        AppendCellParagraph(buffer, cell);
    // Without these codes the row-end paragraph stays in the default format that paragraphs start
    // in.
    if (rowEndChars)
        AppendCharFormatCodes(buffer, *rowEndChars, &DefaultCharAttrs());
    // The handle ties the paragraph to its record, so the record must already be in the document's
    // row table.
    AppendInlineCode(buffer, icRowEnd, static_cast<uint32_t>(row));
    AppendParFormatRecord(buffer, rowEndPar);
}

NewCellFormat CellFormatAt(TDoc &doc, int32_t first)
{
    NewCellFormat format{};
    GetCharFormatAt(doc, {first, 0}, format.Chars);
    format.Par = doc.ParagraphAt(first)->Attrs();
    return format;
}

void AppendCellParagraph(TMemory &buffer, const NewCellFormat &cell)
{
    AppendCharFormatCodes(buffer, cell.Chars, &DefaultCharAttrs());
    AppendInlineCode(buffer, icCellEnd, 0);
    AppendParFormatRecord(buffer, cell.Par);
}

// parEnds must match the number of paragraphs in text; the row-end paragraph counts as one.
TTextPos InsertParagraphsText(TDoc &doc, const TMemory &text, int32_t par, int32_t parEnds)
{
    const TTextPos pos{par, 0};
    UpdateTypingFormat(doc, doc.TypingFormat, pos, 1);
    // Paragraphs start in the default format: codes that restate it would not survive an
    // undo and a redo.
    TMemory whole;
    whole.Assign(text);
    // These codes follow the last inserted paragraph and so stand before the text that par already
    // held, which continues in the format taken at this position.
    AppendCharFormatCodes(whole, doc.TypingFormat.After, &DefaultCharAttrs());
    InsertFragment(doc, whole, pos, parEnds, doc.StoryOfPar(par), ifRestoreCodesGiven);
    return pos;
}

ObjectHandle AddRowCopy(TDoc &doc, const TTableRow &record)
{
    return doc.AddTableRow(std::make_unique<TTableRow>(record));
}

const TableRowSpan *FindRowSpan(const std::vector<TableRowSpan> &rows, ObjectHandle row)
{
    for (const TableRowSpan &span : rows)
        if (span.Row == row)
            return &span;
    return nullptr;
}

int32_t ParAfterTable(const TDoc &doc, int32_t par)
{
    TTextRange table;
    GetTableRange(doc, par, table);
    const int32_t after = table.End.Par + 1;
    // The limit is the last paragraph of the table's own story, not of the document. For a table
    // ending at 40 the result is 41 if the story goes on, and -1 if 40 is its last paragraph.
    return after <= doc.StoryLastPar(doc.StoryOfPar(par)) ? after : -1;
}

void InsertNewRow(TDoc &doc, const TTableRow &record, const std::vector<NewCellFormat> &cells,
                  const TCharAttrs *rowEndChars, const TParAttrs &rowEndPar, int32_t par)
{
    // The change flag is set on a copy, so the caller's record stays as it was.
    TTableRow row = record;
    row.ColumnsChanged = 1;
    TMemory text;
    AppendNewRowText(text, cells, AddRowCopy(doc, row), rowEndChars, rowEndPar);
    const TTextPos pos =
        InsertParagraphsText(doc, text, par, static_cast<int32_t>(cells.size()) + 1);
    doc.SetStateFlag(sfScrollCaretTwoHeights, true);
    doc.Caret = pos;
    CurrentPostActions(doc).Caret = pos;
}

int32_t SelectionTablePar(const TDoc &doc)
{
    return SelectionStartOrCaret(doc).Par;
}

std::vector<TableRowSpan> SelectedRows(TDoc &doc, const std::vector<TableRowSpan> &rows)
{
    // Marking rows by index returns a row once even if several ranges touch it, and keeps the
    // order of rows whatever the order of the ranges.
    std::vector<bool> taken(rows.size(), false);
    const auto take = [&](int32_t from, int32_t to) {
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].End >= from && rows[r].First <= to)
                taken[r] = true;
    };
    if (!HasSelection(doc)) {
        take(doc.Caret.Par, doc.Caret.Par);
    } else {
        const TCompoundFragment &selection = doc.Selection();
        for (int32_t i = 0; i < selection.Count(); ++i) {
            const TTextRange &range = *selection.GetRange(i);
            // A range that ends at the very start of a later paragraph covers nothing of it. One
            // from paragraph 10 to offset 0 of 14 takes 10 to 13, so a row starting at 14 is left
            // out. A range within one paragraph still takes its row.
            const bool endsAtStart = range.End.Offset == 0 && range.End.Par > range.Start.Par;
            take(range.Start.Par, range.End.Par - (endsAtStart ? 1 : 0));
        }
    }
    std::vector<TableRowSpan> selected;
    for (size_t r = 0; r < rows.size(); ++r)
        if (taken[r])
            selected.push_back(rows[r]);
    return selected;
}
