/*
 * Places as many rows of a table as fit into a box and moves the range's start to the first row
 * still to be placed or continued. FillTable takes the rows from the layout state's cache or a
 * fresh scan and runs a TableFiller, which makes the table box, resolves the columns, finds where
 * the part before stopped and places row after row. Each row is tried under a saved page state, so
 * one that does not fit is taken back whole. The list above_ carries merged cells from row to row,
 * and the part is aligned last.
 */
#include "layout/tables/TableFill.h"

#include "document/TDoc.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "layout/MeasureScale.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"
#include "layout/tables/TTableBox.h"
#include "layout/tables/TableAlign.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

// A box with the bottom it had before a fill, kept so that the fill can be repeated from the same
// height.
struct SavedBottom
{
    TBox *Box;
    int32_t Bottom;
};

// The bottoms of a box and of the boxes above it, which growing the box moves.
std::vector<SavedBottom> BottomsUpFrom(TBox &box)
{
    std::vector<SavedBottom> bottoms;
    for (TBox *b = &box; b && b->Kind != bkPage; b = b->Parent)
        bottoms.push_back({b, b->Bounds.bottom});
    return bottoms;
}

constexpr uint32_t kCellBoxFlags = kBoxCell | kBoxStory;
constexpr int32_t kRowEndGap = 20; // twips right of the last cell's border
constexpr int32_t kRowEndMarkPercent = 110;
constexpr int32_t kProvisionalRowEndWidth = 1440;

// A record for a row-end code whose row is missing: laid out as a row of no cells.
TTableRow &MissingRowRecord()
{
    // Static, so that the pointers kept in TableRowInfo, and with it in the cache, stay valid
    // after the scan. All rows without a record share it.
    static TTableRow record{};
    return record;
}

int32_t CellCountOf(const TTableRow &row)
{
    return std::clamp(row.CellCount, 0, kMaxTableCells);
}

// The cells of a row: runs of paragraphs each ending with a cell mark.
std::vector<TTextRange> CellRangesOf(const TDoc &doc, const TableRowInfo &row)
{
    std::vector<TTextRange> cells;
    int32_t first = row.First;
    for (int32_t p = row.First; p < row.End; ++p) {
        // The last paragraph before the row end closes a cell even without a cell mark. A row from
        // 4 with its row end at 8 and cell marks at 5 and 7 gives the cells 4 to 5 and 6 to 7.
        if (!EndsCell(doc, p) && p + 1 < row.End)
            continue;
        TTextRange cell;
        MakeRange(first, 0, p, doc.ParagraphAt(p)->Length(), cell);
        cells.push_back(cell);
        first = p + 1;
    }
    return cells;
}

int32_t MarginOf(const TTableRow &row, const TTableCell *cell, int side)
{
    // The cell's own margin goes before the row's; with neither set the margin is 0.
    if (cell && cell->Margins[side] != kUnsetTableValue)
        return cell->Margins[side];
    return row.CellMargins[side] != kUnsetTableValue ? row.CellMargins[side] : 0;
}

// The table parts below box, in tree order; paragraph boxes are not searched.
void CollectParts(TBox &box, int32_t first, std::vector<TTableBox *> &out)
{
    for (TBox *child : box.Children) {
        if (child->Kind == bkTable) {
            // MakeTableBox stores the table's first paragraph as Index, which identifies the parts
            // of one table. The search does not go down into a table box, whichever table it
            // belongs to.
            if (child->Index == first)
                out.push_back(static_cast<TTableBox *>(child));
        } else if (!(child->Flags & kBoxHoldsLines)) {
            CollectParts(*child, first, out);
        }
    }
}

const TLine *LastLineIn(const TBox &box)
{
    // Searches from the last child back and depth first; the box's own last line counts only when
    // no child has one.
    for (auto it = box.Children.rbegin(); it != box.Children.rend(); ++it)
        if (const TLine *line = LastLineIn(**it))
            return line;
    return box.LastLine();
}

bool IsPlainCell(const TBox &box)
{
    return box.Kind == bkCell && !(box.Flags & (kBoxRowEnd | kBoxMergedContinuation));
}

// TakenBack means the boxes made for the row are still in the tree, and the caller must restore
// the page to remove them.
enum class RowOutcome
{
    TakenBack,
    Complete,
    Continues, // on the next page
};

// Serves a single Run, since its row state builds up as rows are placed. The range and the rows
// belong to the caller and must outlive it; Run changes the range's start when at least one row
// was placed.
class TableFiller
{
public:
    TableFiller(TBox &box, TTextRange &range, const std::vector<TableRowInfo> &rows,
                const TTextRange &table)
        : box_(box), doc_(*box.Doc), page_(box.RootPage()), range_(range),
          print_(doc_.ViewMode() == vmPrintLayout), rows_(rows), table_(table)
    {
    }

    uint32_t Run();

private:
    void MakeTableBox();
    const TTableBox *FindPreviousPart() const;
    int32_t StartRow(bool &continuing);
    void RepeatHeaderRows(int32_t rowIndex);
    int32_t ColumnWidth() const;
    RowOutcome PlaceRowTrying(int32_t i, bool continuing);
    RowOutcome PlaceRow(int32_t i, bool continuing);
    int32_t RowTop(const TTableRow &row) const;
    TCellBox &NewCell(int32_t i, int32_t k, uint32_t flags, TPoint edges, int32_t top);
    TCellBox &ContinueCell(const TCellBox &origin, int32_t top);
    bool FillCell(TCellBox &cell, TTextPos start);
    TCellBox *FindAbove(int32_t x, int32_t i) const;
    TCellBox *PreviousPartCell(int32_t i, int32_t k) const;
    int32_t MergeEndOf(int32_t i, int32_t x) const;
    void MakeContinuation(int32_t i, int32_t k, const TTextRange &cell, TPoint edges, int32_t top);
    bool FinishRow(int32_t i, int32_t top, const std::vector<TCellBox *> &cells, bool complete);
    bool FitTableHeight(bool force);
    void MakeRowEndBox(int32_t i, int32_t top, const std::vector<TCellBox *> &cells);
    TTextPos ResumeAfter(const TCellBox *previous, const TTextRange &cell) const;

    TBox &box_;
    // Declared before print_, whose initialiser reads the view mode through it.
    TDoc &doc_;
    TPage &page_;
    TTextRange &range_;
    bool print_;
    const std::vector<TableRowInfo> &rows_;
    const TTextRange table_;
    TTableBox *tableBox_ = nullptr;
    const TTableBox *previous_ = nullptr; // the part before, when the table continues
    std::vector<TCellBox *> above_;       // the cells covering the row above
    int32_t placed_ = 0;                  // rows placed in this box
    int32_t rowBottom_ = 0;               // common bottom of the last row placed
    // Read once per run, after the table box is made; it decides whether a first row without room
    // is forced in or left for a later box.
    bool atTop_ = false;
    // True only during the second try in PlaceRowTrying.
    bool forced_ = false;
};

void TableFiller::MakeTableBox()
{
    const TBox *last = box_.Children.empty() ? nullptr : box_.Children.back();
    const int32_t top = last ? last->Bounds.bottom : box_.InnerMargins.top;
    tableBox_ = static_cast<TTableBox *>(NewBox(&box_, bkTable, doc_));
    tableBox_->Flags = kBoxTable;
    tableBox_->Index = table_.Start.Par;
    tableBox_->Story = box_.Story;
    // No height yet: FitTableHeight grows the box as rows come in.
    tableBox_->Bounds = {0, top, box_.Width(), top};
    tableBox_->InnerMargins.left = box_.InnerMargins.left;
    tableBox_->InnerMargins.right = box_.InnerMargins.right;
}

// The last part of the table placed before this one: on this page (an earlier column)
// or on the page before.
const TTableBox *TableFiller::FindPreviousPart() const
{
    std::vector<TTableBox *> parts;
    CollectParts(page_, table_.Start.Par, parts);
    // The box being filled already hangs in the page's tree and would otherwise be found as its
    // own predecessor.
    parts.erase(std::remove(parts.begin(), parts.end(), tableBox_), parts.end());
    if (parts.empty()) {
        PageLayoutState &state = LayoutStateOf(doc_);
        const int32_t index = page_.Index;
        // The page before is searched only when page_ is really the page the layout state holds at
        // this index.
        if (index > 0 && index < state.PageCount() && state.Pages[size_t(index)] == &page_)
            CollectParts(*state.Pages[size_t(index - 1)], table_.Start.Par, parts);
    }
    return parts.empty() ? nullptr : parts.back();
}

// The row to place first: the row after the last one the part before completed, or
// that row again when it continues here.
int32_t TableFiller::StartRow(bool &continuing)
{
    continuing = false;
    previous_ = FindPreviousPart();
    // A part that ended the table leaves nothing to continue, so the start row then comes from the
    // range.
    if (previous_ && (previous_->Flags & kBoxTableEnds))
        previous_ = nullptr;
    if (!previous_) {
        int32_t i = 0;
        // Finds the first row that does not end before the range, or the last row. With row ends
        // at 3, 7 and 11, a start in paragraph 5 gives row 1.
        while (i + 1 < int32_t(rows_.size()) && rows_[size_t(i)].End < range_.Start.Par)
            ++i;
        if (i == 0) {
            tableBox_->Flags |= kBoxTableStarts;
            // Only an unbroken run of header rows from the first row on counts.
            while (tableBox_->HeaderRows < int32_t(rows_.size()) &&
                   rows_[size_t(tableBox_->HeaderRows)].Record->HeaderRow)
                ++tableBox_->HeaderRows;
            if (tableBox_->HeaderRows > 0)
                tableBox_->HeaderEnd = rows_[size_t(tableBox_->HeaderRows - 1)].End;
        }
        return i;
    }
    int32_t last = 0;
    bool complete = false;
    for (const TBox *child : previous_->Children)
        last = std::max(last, static_cast<const TCellBox *>(child)->RowNumber);
    for (TBox *child : previous_->Children) {
        auto *cell = static_cast<TCellBox *>(child);
        // PlaceRow makes a row-end box only for a complete row, so finding one for the last row
        // tells that the next row is due.
        complete = complete || (cell->IsRowEnd() && cell->RowNumber == last);
        // Keeps the cells that cover the last row, among them merged ones begun earlier: a cell of
        // row 2 with MergeEnd 5 still covers row 4. FindAbove and PreviousPartCell look them up
        // for the first row placed here.
        if (IsPlainCell(*cell) && cell->RowNumber <= last && last <= cell->MergeEnd)
            above_.push_back(cell);
    }
    continuing = !complete;
    const int32_t i = complete ? last + 1 : last;
    RepeatHeaderRows(i);
    return i;
}

void TableFiller::RepeatHeaderRows(int32_t rowIndex)
{
    // FirstPart leads straight to the starting part, so a third part does not have to go through
    // the second.
    const TTableBox *first = previous_->FirstPart ? previous_->FirstPart : previous_;
    if (!(first->Flags & kBoxTableStarts))
        return;
    tableBox_->FirstPart = first;
    // While the header rows themselves are still being placed there is nothing to repeat.
    // HeaderHeight stays 0 until the last of them is complete.
    if (first->HeaderRows == 0 || first->HeaderHeight <= 0 || rowIndex < first->HeaderRows)
        return;
    tableBox_->HeaderRows = first->HeaderRows;
    tableBox_->HeaderHeight = first->HeaderHeight;
    tableBox_->HeaderEnd = first->HeaderEnd;
}

int32_t TableFiller::ColumnWidth() const
{
    if (print_)
        return box_.InnerWidth();
    return doc_.SectionOfPar(table_.Start.Par)->PageSetup.TextWidth;
}

int32_t TableFiller::RowTop(const TTableRow &row) const
{
    if (placed_ > 0)
        return rowBottom_;
    // The first row of a continuing part leaves room at the top for the repeated header rows.
    if (tableBox_->HeaderRows > 0 && !(tableBox_->Flags & kBoxTableStarts))
        return tableBox_->HeaderHeight;
    // The border is centred on the cell's edge, so half of it needs room above the first row.
    return print_ && CellCountOf(row) > 0 ? row.Cells[0].EffectiveWidths[csTop] / 2 : 0;
}

TCellBox &TableFiller::NewCell(int32_t i, int32_t k, uint32_t flags, TPoint edges, int32_t top)
{
    const TableRowInfo &info = rows_[size_t(i)];
    auto &cell = static_cast<TCellBox &>(*NewBox(tableBox_, bkCell, doc_));
    cell.Flags = kCellBoxFlags | flags | (placed_ == 0 ? kBoxCellFirstRow : 0);
    cell.Story = box_.Story;
    cell.Index = k;
    cell.Row = info.Handle;
    // A cell spans just its own row until PlaceRow or ContinueCell sets a later MergeEnd.
    cell.RowNumber = cell.MergeEnd = i;
    MakeRange(info.First, 0, info.End, 1, cell.RowRange);
    const int32_t inner = tableBox_->InnerMargins.left;
    cell.Bounds = {inner + edges.x, top, inner + edges.y, top};
    const TTableRow &row = *info.Record;
    const TTableCell *record = cell.Cell();
    // These boxes get no cell margins; MakeRowEndBox sets a left margin of its own.
    if (!record || (flags & (kBoxRowEnd | kBoxMergedContinuation)))
        return cell;
    cell.InnerMargins = {MarginOf(row, record, csLeft), MarginOf(row, record, csTop),
                         MarginOf(row, record, csRight), MarginOf(row, record, csBottom)};
    // Half the border is added to the margins above and below, but at the sides it is only their
    // lower limit. With borders of 30, a top margin of 0 becomes 15, while a side margin of 108
    // stays 108.
    cell.InnerMargins.top += record->EffectiveWidths[csTop] / 2;
    cell.InnerMargins.bottom += record->EffectiveWidths[csBottom] / 2;
    cell.InnerMargins.left = std::max(cell.InnerMargins.left, record->CollapsedLeftWidth / 2);
    cell.InnerMargins.right = std::max(cell.InnerMargins.right, record->CollapsedRightWidth / 2);
    return cell;
}

// A cell merged over rows that began on an earlier page goes on in a new box.
TCellBox &TableFiller::ContinueCell(const TCellBox &origin, int32_t top)
{
    const TPoint edges = GetColumnBounds(origin);
    // The new box keeps the number and index of the cell the merge began in, so the lookups by row
    // and left edge treat it like the origin. The fields copied below replace what NewCell took
    // from the row record, the margins included.
    TCellBox &cell = NewCell(origin.RowNumber, origin.Index, 0, edges, top);
    cell.Row = origin.Row;
    cell.TextRange = origin.TextRange;
    cell.RowRange = origin.RowRange;
    cell.MergeEnd = origin.MergeEnd;
    cell.InnerMargins = origin.InnerMargins;
    return cell;
}

// False when text remained and none of it could be placed.
bool TableFiller::FillCell(TCellBox &cell, TTextPos start)
{
    // ResumeAfter answers the end of the text for a cell finished in the part before. Such a cell
    // gets an empty box here that counts as ended, so it does not keep the row from completing.
    if (ComparePos(start, cell.TextRange.End) >= 0) {
        cell.Flags |= kBoxCellEnded;
        return true;
    }
    TTextRange range{start, cell.TextRange.End};
    // Read before the first Fill, which may already grow these boxes.
    const std::vector<SavedBottom> bottoms = BottomsUpFrom(cell);
    uint32_t flags = cell.Fill(range);
    // Shapes anchored in the cell that reach its placed lines: the cell is made again with
    // them as obstacles, from the room it had.
    while (flags & kFillShapesMoved) {
        ++page_.ShapeRebuilds;
        ReleaseBoxes(cell.Children);
        for (const SavedBottom &saved : bottoms)
            saved.Box->Bounds.bottom = saved.Bottom;
        range = {start, cell.TextRange.End};
        flags = cell.Fill(range);
    }
    // Fill moves the range's start past what it placed, so a start at the end means all the text
    // is in.
    if (ComparePos(range.Start, range.End) >= 0)
        cell.Flags |= kBoxCellEnded;
    return !(flags & kFillNothingPlaced);
}

TTextPos TableFiller::ResumeAfter(const TCellBox *previous, const TTextRange &cell) const
{
    if (!previous)
        return cell.Start;
    if (previous->Flags & kBoxCellEnded)
        return cell.End;
    const TLine *line = LastLineIn(*previous);
    // A box without any line placed nothing, so its text begins again from the start.
    if (!line)
        return previous->TextRange.Start;
    const int32_t par = line->Par->GetIndex();
    const int32_t offset = line->StartOffset + line->Length;
    // A line that reaches the paragraph's end resumes in the next one: in paragraph 7 of length
    // 40, a line from 25 with length 15 gives paragraph 8, offset 0, while length 10 gives
    // paragraph 7, offset 35.
    if (offset >= line->Par->Length())
        return {par + 1, 0, 0, 0};
    return {par, offset, 0, 0};
}

// The box of a merged cell that covers row i at the left edge x.
TCellBox *TableFiller::FindAbove(int32_t x, int32_t i) const
{
    for (TCellBox *cell : above_)
        if (cell->MergeEnd >= i && cell->RowNumber < i &&
            TwipsNearlyEqual(GetColumnBounds(*cell).x, x))
            return cell;
    return nullptr;
}

// Useful only for a continued row, which is the first one placed: above_ then still holds the
// cells of the part before.
TCellBox *TableFiller::PreviousPartCell(int32_t i, int32_t k) const
{
    for (TCellBox *cell : above_)
        if (cell->RowNumber == i && cell->Index == k)
            return cell;
    return nullptr;
}

// The last row whose cell at the left edge x continues the merge begun in row i.
int32_t TableFiller::MergeEndOf(int32_t i, int32_t x) const
{
    // Without a continuing cell in the next row the answer is i itself. A merge begun in row 2 and
    // continued in rows 3 and 4 gives 4.
    int32_t end = i;
    for (size_t j = size_t(i) + 1; j < rows_.size(); ++j) {
        const TTableRow &row = *rows_[j].Record;
        int32_t found = -1;
        for (int32_t k = 0; k < CellCountOf(row) && found < 0; ++k)
            if (TwipsNearlyEqual(CellEdgesOf(row, k).x, x))
                found = k;
        if (!IsMergedAwayCell(row, found))
            break;
        end = int32_t(j);
    }
    return end;
}

// The merged-away cell's own text, placed once whatever the room.
void TableFiller::MakeContinuation(int32_t i, int32_t k, const TTextRange &cell, TPoint edges,
                                   int32_t top)
{
    const TPar &first = *doc_.ParagraphAt(cell.Start.Par);
    // A row continued in another part comes through here again; a first line that already has a
    // box shows that the text was placed before.
    if (first.LineCount() > 0 && first.Lines().front()->Box)
        return;
    TCellBox &box = NewCell(i, k, kBoxMergedContinuation, edges, top);
    box.TextRange = cell;
    doc_.PushStateFlagOn(sfForcedGrowth);
    TTextRange range = cell;
    box.Fill(range);
    doc_.PopStateFlag();
    box.Flags |= kBoxCellEnded;
}

RowOutcome TableFiller::PlaceRow(int32_t i, bool continuing)
{
    const TableRowInfo &info = rows_[size_t(i)];
    TTableRow &row = *info.Record;
    row.RowNumber = i;
    MakeRange(info.First, 0, info.End, 1, row.TextRange);
    const std::vector<TTextRange> cells = CellRangesOf(doc_, info);
    const int32_t top = RowTop(row);
    std::vector<TCellBox *> covering;
    bool nothing = false;
    bool merged = false;
    for (int32_t k = 0; k < int32_t(cells.size()); ++k) {
        const TPoint edges = CellEdgesOf(row, k);
        if (k < CellCountOf(row))
            merged = merged || row.Cells[k].Merged || row.Cells[k].MergeStart;
        // A merged-away cell without a covering box above is placed below like an ordinary cell,
        // so its text still shows.
        if (TCellBox *origin = IsMergedAwayCell(row, k) ? FindAbove(edges.x, i) : nullptr) {
            if (origin->Parent != tableBox_) {
                TCellBox &cell = ContinueCell(*origin, top);
                // FillCell stands left of the || so that it runs even when an earlier cell already
                // set nothing.
                nothing = !FillCell(cell, ResumeAfter(origin, origin->TextRange)) || nothing;
                // From here on the new box stands for the merged cell, so covering, and later
                // above_, points into this part.
                origin = &cell;
            }
            covering.push_back(origin);
            MakeContinuation(i, k, cells[size_t(k)], edges, top);
            continue;
        }
        TCellBox &cell = NewCell(i, k, 0, edges, top);
        cell.TextRange = cells[size_t(k)];
        if (k < CellCountOf(row) && row.Cells[k].MergeStart)
            cell.MergeEnd = MergeEndOf(i, edges.x);
        const TTextPos start =
            continuing ? ResumeAfter(PreviousPartCell(i, k), cell.TextRange) : cell.TextRange.Start;
        nothing = !FillCell(cell, start) || nothing;
        covering.push_back(&cell);
    }
    if (nothing && !forced_)
        return RowOutcome::TakenBack;
    // A merged cell that goes on below may still have text left without holding up this row.
    const bool complete = std::all_of(covering.begin(), covering.end(), [i](const TCellBox *c) {
        return c->MergeEnd > i || (c->Flags & kBoxCellEnded);
    });
    const bool firstAtTop = placed_ == 0 && atTop_;
    // A row that may not split, and outside print layout any row, waits for the next box as a
    // whole. Rows with merged cells and a first row at the top are exempt and go on in the next
    // part.
    if (!complete && (row.MayNotSplit || !print_) && !firstAtTop && !merged)
        return RowOutcome::TakenBack;
    // FinishRow comes first because it must run in every case; its answer matters only while the
    // row can still be taken back.
    if (!FinishRow(i, top, covering, complete) && !firstAtTop && !forced_)
        return RowOutcome::TakenBack;
    if (complete)
        MakeRowEndBox(i, top, covering);
    // Set only once the row is kept, so a row taken back leaves above_ and placed_ as they were
    // for the second try.
    above_ = covering;
    ++placed_;
    return complete ? RowOutcome::Complete : RowOutcome::Continues;
}

// The cells that end in the row (every cell of a row that continues on the next page)
// get a common bottom, at least the row's height, and align their content. False when
// the table could not grow to it.
bool TableFiller::FinishRow(int32_t i, int32_t top, const std::vector<TCellBox *> &cells,
                            bool complete)
{
    std::vector<TCellBox *> ending;
    for (TCellBox *cell : cells)
        if (!complete || cell->MergeEnd <= i)
            ending.push_back(cell);
    int32_t bottom = top;
    for (const TCellBox *cell : ending)
        bottom = std::max(bottom, cell->Bounds.bottom);
    // A positive height is a minimum, a negative one is exact. At top 1000, a height of 600 gives
    // a bottom of 1600 or more, and -600 gives 1600 whatever the text needs.
    const int32_t height = rows_[size_t(i)].Record->Height;
    if (complete && height > 0)
        bottom = std::max(bottom, top + height);
    else if (complete && height < 0)
        bottom = top - height;
    // Merged cells that go on below reach at least as far as this row.
    for (TCellBox *cell : cells)
        cell->Bounds.bottom = std::max(cell->Bounds.bottom, bottom);
    for (TCellBox *cell : ending) {
        // Set outright, since the loop before only raises bottoms and an exact height may be less
        // than the text took. The content is aligned after this because it depends on the final
        // bottom.
        cell->Bounds.bottom = bottom;
        const TTableCell *record = cell->Cell();
        const int32_t align = record ? record->VerticalAlignment : 0;
        if (align == 1)
            cell->StackCentre();
        else if (align == 2)
            cell->StackBottom();
        else
            cell->StackTop();
    }
    rowBottom_ = bottom;
    // This part starts with row 0 and placed_ does not count the current row yet, so the test
    // holds for the last header row. Its bottom is the height later parts reserve.
    if (complete && (tableBox_->Flags & kBoxTableStarts) && placed_ + 1 == tableBox_->HeaderRows)
        tableBox_->HeaderHeight = bottom;
    return FitTableHeight(forced_);
}

// The table box as tall as its lowest cell with half its bottom border.
bool TableFiller::FitTableHeight(bool force)
{
    int32_t needed = 0;
    for (const TBox *child : tableBox_->Children) {
        const TTableCell *cell = static_cast<const TCellBox *>(child)->Cell();
        // A lowest plain cell ending at 1600 with a bottom border of 30 needs 1615; other boxes
        // count without a border.
        const int32_t half = IsPlainCell(*child) && cell ? cell->EffectiveWidths[csBottom] / 2 : 0;
        needed = std::max(needed, child->Bounds.bottom + half);
    }
    const int32_t more = needed - tableBox_->Height();
    int32_t granted = 0;
    // The box is not made smaller here: when it is tall enough already, that counts as success.
    return more <= 0 || box_.TryGrow(*tableBox_, more, force, granted);
}

void TableFiller::MakeRowEndBox(int32_t i, int32_t top, const std::vector<TCellBox *> &cells)
{
    const TableRowInfo &info = rows_[size_t(i)];
    const TCellBox *last = nullptr;
    for (const TCellBox *cell : cells)
        if (!last || cell->Bounds.right > last->Bounds.right)
            last = cell;
    const int32_t left =
        last ? last->Bounds.right : tableBox_->InnerMargins.left + info.Record->LeftEdge;
    // A rightmost cell merged from an earlier row has its top up there, so the row end then takes
    // this row's top instead.
    const bool ownRow = last && last->RowNumber == i;
    const TTableCell *record = last ? last->Cell() : nullptr;
    TCellBox &end = NewCell(i, -1, kBoxRowEnd, {0, 0}, ownRow ? last->Bounds.top : top);
    end.InnerMargins.left = (record ? record->CollapsedRightWidth / 2 : 0) + kRowEndGap;
    end.Bounds.left = left;
    // Gives the mark room to be laid out; the measured width replaces it below.
    end.Bounds.right = left + end.InnerMargins.left + kProvisionalRowEndWidth;
    MakeRange(info.End, 0, info.End, doc_.ParagraphAt(info.End)->Length(), end.TextRange);
    doc_.PushStateFlagOn(sfForcedGrowth);
    TTextRange range = end.TextRange;
    end.Fill(range);
    // The row is already accepted at this point, so the growth is forced and its answer is not
    // needed.
    FitTableHeight(true);
    doc_.PopStateFlag();
    end.Flags |= kBoxCellEnded;
    // Measuring takes a first and a last position; with fewer the provisional width stays. A mark
    // of 200 twips gets 220, plus the margins.
    if (const TLine *line = LastLineIn(end); line && line->Positions.size() >= 2) {
        const MeasureScale scale = LineLayout().ScaleFor(*line->Par->Owner(), false);
        const int32_t mark = scale.ToTwips(line->Positions.back() - line->Positions.front());
        end.Bounds.right = left + end.InnerMargins.left +
                           platform::MulDiv(mark, kRowEndMarkPercent, 100) + end.InnerMargins.right;
    }
}

RowOutcome TableFiller::PlaceRowTrying(int32_t i, bool continuing)
{
    page_.SaveState();
    RowOutcome outcome = PlaceRow(i, continuing);
    if (outcome != RowOutcome::TakenBack) {
        page_.DropState();
        return outcome;
    }
    page_.RestoreState();
    page_.DropState();
    // Below other rows or other content the row can wait for the next box, where it may find more
    // room.
    if (placed_ > 0 || !atTop_)
        return outcome;
    // Nothing fits even at the top of an empty box: the row goes in without the repeated
    // header rows, and overflowing when it still does not fit, so the text after it is
    // not lost.
    tableBox_->HeaderRows = tableBox_->HeaderHeight = 0;
    tableBox_->HeaderEnd = -1;
    forced_ = true;
    doc_.PushStateFlagOn(sfForcedGrowth);
    // This try cannot end in TakenBack, because forced_ and the position at the top lift each
    // condition for it in PlaceRow.
    outcome = PlaceRow(i, continuing);
    doc_.PopStateFlag();
    forced_ = false;
    return outcome;
}

uint32_t TableFiller::Run()
{
    // This outer state lies around those saved per row, so that the table box goes away too when
    // no row was placed.
    page_.SaveState();
    MakeTableBox();
    // Must come before the first row is placed: RowTop, NewCell and the column edges read what it
    // writes into the records.
    ResolveTableColumns(ColumnWidth(), rows_);
    bool continuing = false;
    int32_t i = StartRow(continuing);
    atTop_ = tableBox_->IsAtTop();
    uint32_t result = 0;
    // Rows that begin after the range's last paragraph are left alone, and the range then starts
    // at the first of them.
    while (i < int32_t(rows_.size()) && rows_[size_t(i)].First <= range_.End.Par) {
        const RowOutcome outcome = PlaceRowTrying(i, continuing);
        if (outcome == RowOutcome::TakenBack) {
            result = kFillBoxFull;
            break;
        }
        if (outcome == RowOutcome::Continues) {
            result = kFillBoxFull;
            break;
        }
        continuing = false;
        ++i;
    }
    if (placed_ == 0) {
        page_.RestoreState();
        page_.DropState();
        return kFillNothingPlaced;
    }
    page_.DropState();
    if (i >= int32_t(rows_.size())) {
        tableBox_->Flags |= kBoxTableEnds;
        range_.Start = {rows_.back().End + 1, 0, 0, 0};
    } else {
        // A row that continues gives its own first paragraph again. Where its cells resume is not
        // kept in the range: the next part reads it from the boxes of this one, through StartRow
        // and ResumeAfter.
        range_.Start = {rows_[size_t(i)].First, 0, 0, 0};
    }
    // The shift is added to the bounds, so this may run only once per part, after the last row is
    // in.
    AlignTable(*tableBox_, rows_);
    return result;
}

} // namespace

bool StartsTableRow(const TDoc &doc, int32_t par)
{
    if (!IsParInTable(doc, par))
        return false;
    const int32_t last = doc.StoryLastPar(doc.StoryOfPar(par));
    // Looks ahead within the story for a row end in the same run of table paragraphs; without one
    // the paragraphs do not count as a row.
    for (int32_t p = par; p <= last && IsParInTable(doc, p); ++p)
        if (IsRowEndPar(doc, p))
            return true;
    return false;
}

std::vector<TableRowInfo> ScanTableRows(const TDoc &doc, int32_t par, TTextRange &table)
{
    GetTableRange(doc, par, table);
    std::vector<TableRowInfo> rows;
    int32_t first = table.Start.Par;
    for (int32_t p = table.Start.Par; p <= table.End.Par; ++p) {
        // A row is recorded only at its row end, so paragraphs after the last row end yield none.
        if (!IsRowEndPar(doc, p))
            continue;
        TableRowInfo info{GetTableRowHandle(doc, p), nullptr, first, p};
        info.Record = doc.TableRow(info.Handle);
        if (!info.Record)
            info.Record = &MissingRowRecord();
        rows.push_back(info);
        first = p + 1;
    }
    return rows;
}

uint32_t FillTable(TBox &box, TTextRange &range)
{
    PageLayoutState::TableRowsCache &cache = LayoutStateOf(*box.Doc).TableRows;
    const int32_t par = range.Start.Par;
    // The cached rows serve as long as the start paragraph lies in their table. With table
    // paragraphs 10 to 30 cached, a start at 18 reuses them and one at 40 scans again.
    if (cache.Active && !cache.Rows.empty() && cache.Table.Start.Par <= par &&
        par <= cache.Table.End.Par)
        return TableFiller(box, range, cache.Rows, cache.Table).Run();
    TTextRange table;
    std::vector<TableRowInfo> rows = ScanTableRows(*box.Doc, par, table);
    if (!cache.Active)
        return TableFiller(box, range, rows, table).Run();
    cache.Table = table;
    cache.Rows = std::move(rows);
    // The rows were moved into the cache, so the filler must refer to them there and not to the
    // local list.
    return TableFiller(box, range, cache.Rows, cache.Table).Run();
}
