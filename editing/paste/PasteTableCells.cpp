// The paste modes that put a copied table's cells into the caret's table or over selected
// cells: new columns (3382), cells (3383), a table over selected cells (3390) and content
// spread over selected cells (3391). Text changes first, from the last cell to the first so
// earlier paragraph indices hold; the changed row records go to FormatRows once at the end.
#include "document/OperationMessages.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteModes.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"
#include "embedded/UITextIds.h"

#include <algorithm>
#include <map>

namespace {

constexpr char16_t kTab = u'\t';

// One cell of a copied table: its format record and where its text lies in the temporary document.
struct ContentCell
{
    // RightEdge is still a position in the copied row, so the modes that use the record replace it
    // with one that fits the target row.
    TTableCell Record;
    TTextRange Text; // without the cell mark
};

// The left edge of cell k is the right edge of the cell before it. An index past the end is cut to
// the cell count, which gives the right edge of the last cell.
int32_t LeftEdgeOf(const TTableRow &row, int32_t k)
{
    return k <= 0 ? row.LeftEdge : row.Cells[std::min(k, row.CellCount) - 1].RightEdge;
}

// The first cell whose right edge is greater than x; the cell count when none is.
int32_t FirstCellRightOf(const TTableRow &row, int32_t x)
{
    for (int32_t k = 0; k < row.CellCount; ++k)
        if (row.Cells[k].RightEdge > x)
            return k;
    return row.CellCount;
}

std::vector<ContentCell> RowCells(const TDoc &doc, const TableRowSpan &span)
{
    const TTableRow &record = *doc.TableRow(span.Row);
    const std::vector<int32_t> starts = CellStarts(doc, span);
    std::vector<ContentCell> cells;
    // The starts hold one entry more than the row has cells, the last being the row-end paragraph,
    // so cell k runs from starts[k] to the paragraph before starts[k + 1].
    for (size_t k = 0; k + 1 < starts.size() && k < size_t(kMaxTableCells); ++k) {
        const int32_t last = starts[k + 1] - 1;
        const TTextPos end{last, std::max(0, doc.ParagraphAt(last)->Length() - 1), 0, 0};
        cells.push_back({record.Cells[k], {{starts[k], 0, 0, 0}, end}});
    }
    return cells;
}

// Reads the table that begins at paragraph 0 of the temporary document. The rows come in the order
// of TableRowSpans, which the paste functions rely on when they look up row k again for its left
// edge.
std::vector<std::vector<ContentCell>> ContentRows(const TDoc &temp)
{
    std::vector<std::vector<ContentCell>> rows;
    for (const TableRowSpan &span : TableRowSpans(temp, 0))
        rows.push_back(RowCells(temp, span));
    return rows;
}

void TellTooManyCells()
{
    GetOperationMessages().ShowInfoMessage(kTextThisOperationWouldExceedTheMaximum);
}

// On the row-end paragraph the answer is the cell count, not a cell's index. LeftEdgeOf turns that
// into the right edge of the last cell when given the same row.
int32_t CaretCellIndex(const TDoc &doc)
{
    const int32_t par = doc.Caret.Par;
    return IsRowEndPar(doc, par) ? GetTableRow(doc, par)->CellCount : GetCellIndex(doc, par);
}

// The row-end paragraph counts as part of its row. A result equal to the number of rows means that
// no row holds par.
size_t IndexOfRow(const std::vector<TableRowSpan> &rows, int32_t par)
{
    for (size_t r = 0; r < rows.size(); ++r)
        if (par >= rows[r].First && par <= rows[r].End)
            return r;
    return rows.size();
}

// The text of the cell whose first paragraph is first becomes the source range's.
void ReplaceCellText(TDoc &doc, int32_t first, TDoc &temp, const TTextRange &source, bool plain)
{
    int32_t last = first;
    while (!EndsCellOrRow(doc, last) && last + 1 < doc.ParagraphCount())
        ++last;
    const TTextPos start{first, 0, 0, 0};
    const TTextPos end{last, std::max(0, doc.ParagraphAt(last)->Length() - 1), 0, 0};
    // The range stops before the closing mark, so the cell itself survives and the row keeps its
    // number of cells. A cell without text has nothing to delete.
    if (ComparePos(start, end) < 0)
        DeleteText(doc, nullptr, start, end, 0);
    // An empty source pastes nothing, which leaves the cell empty instead of keeping its old text.
    if (ComparePos(source.Start, source.End) < 0)
        PasteRangeAt(doc, temp, source, start, plain);
}

// n empty cell paragraphs in the format of the row's cell beside, before cell index at
// (the row-end paragraph when at is the cell count).
void InsertEmptyCells(TDoc &doc, const TableRowSpan &span, int32_t at, int32_t n)
{
    // PasteCells passes zero or less when the copied cells fit into those the row already has.
    if (n <= 0)
        return;
    const std::vector<int32_t> starts = CellStarts(doc, span);
    const int32_t count = static_cast<int32_t>(starts.size()) - 1;
    // Behind the last cell there is no cell at this index, so the last one lends its format. With
    // 3 cells and at = 3, beside is 2, while the new paragraphs go in at starts[3].
    const int32_t beside = std::clamp(at, 0, std::max(0, count - 1));
    const NewCellFormat format =
        count > 0 ? CellFormatAt(doc, starts[size_t(beside)]) : NewCellFormat{};
    TMemory text;
    for (int32_t j = 0; j < n; ++j)
        AppendCellParagraph(text, format);
    InsertParagraphsText(doc, text, starts[size_t(std::clamp(at, 0, count))], n);
}

// Rows and NewRecords run in parallel, so both must be filled in the same step. The map holds one
// record per row handle, which lists a row once however many of its cells changed.
void RecordRows(TDoc &doc, const std::map<ObjectHandle, TTableRow> &records, int32_t anchor)
{
    TFormatRowsParams params;
    params.Anchor = anchor;
    for (const auto &[row, record] : records) {
        params.Rows.push_back(row);
        params.NewRecords.push_back(record);
    }
    FormatRows(doc, std::move(params));
}

// The first paragraphs of the cells the kept selection covers, once each, in order.
std::vector<int32_t> SelectedCellStarts(const TDoc &doc, const TCompoundFragment &kept)
{
    std::vector<int32_t> starts;
    for (int32_t i = 0; i < kept.Count(); ++i)
        for (const TTextRange &cell : CellRangesOf(doc, *kept.GetRange(i)))
            starts.push_back(cell.Start.Par);
    // Two ranges can cover the same cell. Sorting brings equal starts together for unique and
    // gives the ascending order that the callers' walk from the back depends on.
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The content's paragraphs without their marks; when every one holds a tab, the
// tab-separated pieces instead.
std::vector<TTextRange> ContentPieces(const TDoc &temp)
{
    const TTextRange held = HeldRange(temp);
    std::vector<TTextRange> pars;
    bool allTabbed = true;
    for (int32_t i = 0; i <= held.End.Par; ++i) {
        const TPar &par = *temp.ParagraphAt(i);
        int32_t end = i == held.End.Par ? held.End.Offset : par.Length() - 1;
        end = std::max(0, std::min(end, par.Length()));
        pars.push_back({{i, 0, 0, 0}, {i, end, 0, 0}});
        bool tabbed = false;
        for (int32_t k = 0; k < end && !tabbed; ++k)
            tabbed = par.CharAt(k) == kTab;
        // A single paragraph without a tab, even an empty one, makes the whole content count as
        // paragraphs.
        allTabbed = allTabbed && tabbed;
    }
    if (!allTabbed)
        return pars;
    std::vector<TTextRange> pieces;
    for (const TTextRange &range : pars) {
        const TPar &par = *temp.ParagraphAt(range.Start.Par);
        int32_t from = 0;
        // Runs one step past the text so that the piece after the last tab is closed too. The text
        // a, tab, tab, b has length 4 and gives the pieces 0-1, 2-2 and 3-4; the empty middle one
        // still takes up a cell.
        for (int32_t k = 0; k <= range.End.Offset; ++k) {
            if (k < range.End.Offset && par.CharAt(k) != kTab)
                continue;
            pieces.push_back({{range.Start.Par, from, 0, 0}, {range.Start.Par, k, 0, 0}});
            from = k + 1;
        }
    }
    return pieces;
}

} // namespace

void AppendEmptyRows(TDoc &doc, int32_t tablePar, int32_t n)
{
    const TableRowSpan last = TableRowSpans(doc, tablePar).back();
    TTableRow record = *doc.TableRow(last.Row);
    // The new rows start as copies of the last one, and its merge marks must not carry over into
    // them.
    for (TTableCell &cell : record.Cells)
        cell.MergeStart = cell.Merged = 0;
    const std::vector<int32_t> starts = CellStarts(doc, last);
    std::vector<NewCellFormat> cells;
    for (size_t k = 0; k + 1 < starts.size(); ++k)
        cells.push_back(CellFormatAt(doc, starts[k]));
    TCharAttrs rowEndChars{};
    GetCharFormatAt(doc, {last.End, 0, 0, 0}, rowEndChars);
    const TParAttrs rowEndPar = doc.ParagraphAt(last.End)->Attrs();
    for (int32_t i = 0; i < n; ++i) {
        // Asked again for each row, because the row just inserted has moved the end of the table.
        // The paragraph tablePar lies before that point and keeps its index.
        const int32_t at = ParAfterTable(doc, tablePar);
        if (at < 0)
            return;
        InsertNewRow(doc, record, cells, &rowEndChars, rowEndPar, at);
    }
}

// Copied row k meets table row k counted from the top of the table, not from the caret's row.
void PasteAsNewColumns(TDoc &doc, TDoc &temp)
{
    std::vector<TableRowSpan> rows = TableRowSpans(doc, doc.Caret.Par);
    const std::vector<std::vector<ContentCell>> content = ContentRows(temp);
    for (size_t k = 0; k < content.size(); ++k) {
        // Rows still to be appended will be copies of the last row, so its cell count stands in
        // for theirs.
        const TTableRow &target = *doc.TableRow((k < rows.size() ? rows[k] : rows.back()).Row);
        if (target.CellCount + static_cast<int32_t>(content[k].size()) > kMaxTableCells) {
            TellTooManyCells();
            return;
        }
    }
    const int32_t x = LeftEdgeOf(*doc.TableRow(rows.front().Row), CaretCellIndex(doc));
    const int32_t tableFirst = rows.front().First;
    if (content.size() > rows.size()) {
        AppendEmptyRows(doc, tableFirst, static_cast<int32_t>(content.size() - rows.size()));
        rows = TableRowSpans(doc, tableFirst);
    }
    std::map<ObjectHandle, TTableRow> records;
    StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks});
    for (size_t k = content.size(); k-- > 0;) {
        TTableRow record = *doc.TableRow(rows[k].Row);
        // New cells go in left of the cell that starts at x; after the last cell when
        // every cell ends left of x.
        int32_t at = 0;
        if (x > record.LeftEdge) {
            at = record.CellCount;
            for (int32_t c = 0; c < record.CellCount; ++c)
                if (record.Cells[c].RightEdge >= x) {
                    // With a left edge of 0 and right edges 1000, 2000 and 3000, x = 2000 stops at
                    // c = 1 and gives at = 2, in front of the third cell. If x = 2500 falls inside
                    // the third cell, at becomes 3, behind it.
                    at = c + 1;
                    break;
                }
        }
        const std::vector<ContentCell> &cells = content[k];
        const auto n = static_cast<int32_t>(cells.size());
        const int32_t before = LeftEdgeOf(record, at);
        int32_t edge = before;
        std::vector<TTableCell> added;
        int32_t previous = temp.TableRow(TableRowSpans(temp, 0)[k].Row)->LeftEdge;
        for (const ContentCell &cell : cells) {
            TTableCell made = cell.Record;
            // The copied widths are laid end to end from the insertion edge. From 2000, a copied
            // row with left edge 100 and right edges 600 and 1600 has widths 500 and 1000, which
            // gives the edges 2500 and 3500.
            edge += cell.Record.RightEdge - previous;
            previous = cell.Record.RightEdge;
            made.RightEdge = edge;
            added.push_back(made);
        }
        const int32_t width = edge - before;
        // Starts at the last cell so that no record is overwritten before it has moved n places.
        // Adding the full width to each right edge keeps the widths of the moved cells.
        for (int32_t c = record.CellCount - 1; c >= at; --c) {
            record.Cells[c + n] = record.Cells[c];
            record.Cells[c + n].RightEdge += width;
        }
        std::copy(added.begin(), added.end(), record.Cells + at);
        record.CellCount += n;
        InsertEmptyCells(doc, rows[k], at, n);
        // The inserted paragraphs have shifted the cells, so the starts are read again. The row's
        // first paragraph index still finds it, even when the new cells now come first.
        const std::vector<int32_t> starts = CellStarts(doc, RowSpanOf(doc, rows[k].First));
        // Goes from right to left, since text of several paragraphs shifts the starts of the cells
        // behind it.
        for (int32_t j = n - 1; j >= 0; --j)
            ReplaceCellText(doc, starts[size_t(at + j)], temp, cells[size_t(j)].Text, false);
        records[rows[k].Row] = record;
    }
    RecordRows(doc, records, tableFirst);
}

// Overwrites cells from the caret's cell to the right and downwards. Each row finds its first
// target by the position x, not by a cell index, so the rows line up even when their cell counts
// differ.
void PasteCells(TDoc &doc, TDoc &temp)
{
    std::vector<TableRowSpan> rows = TableRowSpans(doc, doc.Caret.Par);
    const size_t i = IndexOfRow(rows, doc.Caret.Par);
    const int32_t x = LeftEdgeOf(*GetTableRow(doc, doc.Caret.Par), CaretCellIndex(doc));
    const std::vector<std::vector<ContentCell>> content = ContentRows(temp);
    if (i >= rows.size())
        return;
    for (size_t k = 0; k < content.size(); ++k) {
        const TableRowSpan &span = i + k < rows.size() ? rows[i + k] : rows.back();
        // The comparison is strict, so a cell that ends exactly at x is passed over and the one
        // starting there is taken. When no cell reaches beyond x, d is the cell count and the
        // copied cells extend the row.
        const int32_t d = FirstCellRightOf(*doc.TableRow(span.Row), x);
        if (d + static_cast<int32_t>(content[k].size()) > kMaxTableCells) {
            TellTooManyCells();
            return;
        }
    }
    const int32_t tableFirst = rows.front().First;
    if (i + content.size() > rows.size()) {
        AppendEmptyRows(doc, tableFirst, static_cast<int32_t>(i + content.size() - rows.size()));
        rows = TableRowSpans(doc, tableFirst);
    }
    std::map<ObjectHandle, TTableRow> records;
    StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks});
    for (size_t k = content.size(); k-- > 0;) {
        const TableRowSpan &span = rows[i + k];
        TTableRow record = *doc.TableRow(span.Row);
        const int32_t d = FirstCellRightOf(record, x);
        const std::vector<ContentCell> &cells = content[k];
        const auto n = static_cast<int32_t>(cells.size());
        const int32_t old = record.CellCount;
        int32_t previous = temp.TableRow(TableRowSpans(temp, 0)[k].Row)->LeftEdge;
        for (int32_t j = 0; j < n; ++j) {
            const int32_t c = d + j;
            const int32_t width = cells[size_t(j)].Record.RightEdge - previous;
            previous = cells[size_t(j)].Record.RightEdge;
            // An existing cell keeps its right edge, and an added one takes the copied width. With
            // right edges 1000, 2000 and 3000, d = 2 and copied widths 500, 700 and 800, the third
            // cell stays at 3000 and the new ones end at 3700 and 4500.
            const int32_t right =
                c < old ? record.Cells[c].RightEdge : LeftEdgeOf(record, c) + width;
            record.Cells[c] = cells[size_t(j)].Record;
            record.Cells[c].RightEdge = right;
            // Must grow within the loop: LeftEdgeOf cuts its index to CellCount, so a second added
            // cell would otherwise be measured from the old last cell.
            record.CellCount = std::max(record.CellCount, c + 1);
        }
        // The cells beyond the old count still need paragraphs: d = 2, n = 3 and old = 3 give two.
        InsertEmptyCells(doc, span, old, d + n - old);
        const std::vector<int32_t> starts = CellStarts(doc, RowSpanOf(doc, span.First));
        for (int32_t j = n - 1; j >= 0; --j)
            ReplaceCellText(doc, starts[size_t(d + j)], temp, cells[size_t(j)].Text, false);
        records[span.Row] = record;
    }
    RecordRows(doc, records, tableFirst);
}

void PasteTableOverCells(TDoc &doc, TDoc &temp, const TCompoundFragment &kept)
{
    const std::vector<int32_t> targets = SelectedCellStarts(doc, kept);
    std::vector<ContentCell> sources;
    for (const std::vector<ContentCell> &row : ContentRows(temp))
        sources.insert(sources.end(), row.begin(), row.end());
    if (targets.empty() || sources.empty())
        return;
    std::map<ObjectHandle, TTableRow> records;
    StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks});
    for (size_t n = targets.size(); n-- > 0;) {
        // The copied cells, taken row by row, repeat over the targets: five targets and two
        // sources get 0, 1, 0, 1, 0. The index n counts from the first target, so walking
        // backwards does not change the pairing.
        const ContentCell &source = sources[n % sources.size()];
        const ObjectHandle row = GetTableRowHandle(doc, targets[n]);
        // The document's record is copied when a row is first met. Further cells of that row find
        // the same entry and add to the changes already made.
        auto [it, added] = records.try_emplace(row, *doc.TableRow(row));
        const int32_t k = GetCellIndex(doc, targets[n]);
        const int32_t right = it->second.Cells[k].RightEdge;
        it->second.Cells[k] = source.Record;
        // The target keeps its own right edge, so the column widths of the table stay as they
        // were.
        it->second.Cells[k].RightEdge = right;
        ReplaceCellText(doc, targets[n], temp, source.Text, false);
    }
    // The first target's paragraph index still holds, since text was replaced at or behind it.
    RecordRows(doc, records, targets.front());
}

// Replaces text and leaves the row records alone, so no call to RecordRows follows. Pieces repeat
// when there are more cells than pieces, and surplus pieces are not pasted.
void SpreadOverCells(TDoc &doc, TDoc &temp, const TCompoundFragment &kept, bool plainText)
{
    const std::vector<int32_t> targets = SelectedCellStarts(doc, kept);
    const std::vector<TTextRange> pieces = ContentPieces(temp);
    if (targets.empty() || pieces.empty())
        return;
    StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks});
    for (size_t n = targets.size(); n-- > 0;)
        ReplaceCellText(doc, targets[n], temp, pieces[n % pieces.size()], plainText);
}
