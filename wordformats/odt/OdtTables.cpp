/*
 * Turns a table element into row records in the document and the paragraphs of their cells.
 * OdtReadTable decides between that and plain paragraphs; TableBuilder then goes through the
 * element tree once, walking each cell's text into the current story and closing it with a
 * cell-end code, and each row with a paragraph that carries the row's handle. Cells are first
 * placed by grid column alone. Right edges and the in-table mark follow once the rows are read,
 * because a later row may widen the grid. The document, the current paragraph and the row count
 * are shared through TOdtReadState, so the order of the calls matters.
 */
#include "wordformats/odt/OdtTables.h"

#include "document/PasteTargetFlags.h"
#include "document/TInlineCode.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "platform/MulDiv.h"
#include "wordformats/odt/OdtBody.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtSections.h"
#include "wordformats/odt/OdtTableStyles.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>
#include <map>

namespace {

constexpr int32_t kRelativeWidthType = 2; // fiftieths of a percent
constexpr int32_t kWholeRelativeWidth = 5000;
// Columns of a table whose page has no text width.
constexpr int32_t kFallbackColumnWidth = 1440;

// A count attribute held to 1..high; 1 when absent or not a number.
int32_t CountOf(const TXML *element, std::string_view name, int32_t high)
{
    // Zero and negative counts also give 1, so the loops over a count run at least once.
    return OdtClampedInt(OdtAttribute(element, name), 1, 1, high);
}

// The grid columns a cell of a row covers.
struct TPlacedCell
{
    int32_t Column = 0;
    int32_t Columns = 1;
};

// Cells[k] describes Cells[k] of the row record behind Handle; PlaceCells relies on the two
// staying in step.
struct TBuiltRow
{
    ObjectHandle Handle = kNoHandle;
    std::vector<TPlacedCell> Cells;
};

// A cell spanning the rows below it: where it stands, and the row that continues it next.
struct TRowSpan
{
    int32_t Columns = 1;
    int32_t RowsLeft = 0;
    size_t OriginRow = 0;
    int32_t OriginCell = 0;
    // Index in rows_ of the one row that may continue the span; if that row is built without doing
    // so, the span is dead.
    size_t NextRow = 0;
};

// The list read around the table does not number the paragraphs of its cells.
class ListPause
{
public:
    explicit ListPause(TOdtReadState &state)
        : state_(state), list_(state.CurrentList), level_(state.ListLevel),
          itemStart_(state.ItemStart), header_(state.ListHeader)
    {
        state.CurrentList = kNoHandle;
        state.ListLevel = -1;
        state.ItemStart = false;
        state.ListHeader = false;
    }
    // Being a destructor, this also restores the list when reading a cell throws.
    ~ListPause()
    {
        state_.CurrentList = list_;
        state_.ListLevel = level_;
        state_.ItemStart = itemStart_;
        state_.ListHeader = header_;
    }
    ListPause(const ListPause &) = delete;
    ListPause &operator=(const ListPause &) = delete;

private:
    TOdtReadState &state_;
    ObjectHandle list_;
    int32_t level_;
    bool itemStart_;
    bool header_;
};

class TableBuilder
{
public:
    // firstPar_ is the index of the current paragraph, which takes the first cell's text, so
    // nothing may start a paragraph between construction and Read.
    TableBuilder(TXML *table, TOdtReadState &state)
        : table_(table), state_(state), look_(OdtReadTableLook(table, state)),
          firstPar_(OdtParCount(state) - 1)
    {
    }
    void Read();

private:
    void ReadParts(const TXML *element, bool header);
    void ReadColumn(const TXML *column);
    void ReadRow(TXML *row, bool header);
    void BuildRow(TXML *row, bool header);
    void ReadCell(TXML *cell);
    void ReadCoveredCell(TXML *cell);
    void AddCell(TXML *cell, int32_t columns, bool merged);
    void JoinLastCell(TXML *cell, int32_t columns);
    TPar &EndCellText(int32_t parsBefore);
    void EndRow();
    std::vector<int32_t> ColumnWidths(int32_t count) const;
    void PlaceCells();
    void MarkInTable() const;

    TXML *table_;
    TOdtReadState &state_;
    TOdtTableLook look_;
    int32_t firstPar_;
    int32_t lastRowEndPar_ = -1;
    std::vector<TOdtColumnWidth> columns_;
    std::vector<TBuiltRow> rows_;
    std::map<int32_t, TRowSpan> spans_; // by the first column of the spanning cell
    // The row being built.
    std::unique_ptr<TTableRow> row_;
    TBuiltRow placed_;
    int32_t column_ = 0;  // of the cell element being read
    int32_t spanEnd_ = 0; // the column after the last cell made
    // Kept so that JoinLastCell can turn this paragraph's cell end back into an ordinary end.
    TPar *lastCellEnd_ = nullptr;
};

void TableBuilder::Read()
{
    {
        const ListPause pause(state_);
        // While the depth is above zero, OdtReadTable reads a table met in a cell as paragraphs of
        // that cell.
        ++state_.TableDepth;
        ReadParts(table_, false);
        --state_.TableDepth;
    }
    // Without a built row there is no grid to divide, and ColumnWidths divides by a count that
    // must not be 0.
    if (rows_.empty())
        return;
    PlaceCells();
    MarkInTable();
}

// The header flag is handed down through groups, so a row at any depth below
// table:table-header-rows counts as a header row. Elements not named here are skipped.
void TableBuilder::ReadParts(const TXML *element, bool header)
{
    for (TXML *child : element->Children) {
        const AnsiString &name = child->Name;
        if (name == "table:table-row")
            ReadRow(child, header);
        else if (name == "table:table-column")
            ReadColumn(child);
        else if (name == "table:table-header-rows")
            ReadParts(child, true);
        else if (name == "table:table-rows" || name == "table:table-row-group" ||
                 name == "table:table-columns" || name == "table:table-header-columns" ||
                 name == "table:table-column-group")
            ReadParts(child, header);
    }
}

void TableBuilder::ReadColumn(const TXML *column)
{
    const TOdtColumnWidth width = OdtReadColumnWidth(column, state_);
    for (int32_t n = CountOf(column, "table:number-columns-repeated", kMaxTableCells);
         n > 0 && columns_.size() < static_cast<size_t>(kMaxTableCells); --n)
        columns_.push_back(width);
}

void TableBuilder::ReadRow(TXML *row, bool header)
{
    // Each repeat walks the same element again and makes its text anew. The row limit counts all
    // tables of the read, and reaching it also drops the remaining repeats.
    for (int32_t n = CountOf(row, "table:number-rows-repeated", kMaxOdtRowRepeat); n > 0; --n) {
        if (state_.TableRowsRead >= kMaxOdtTableRows) {
            // Past the limit the row's text comes in once, as paragraphs.
            OdtWalk(row, state_);
            return;
        }
        BuildRow(row, header);
    }
}

void TableBuilder::BuildRow(TXML *row, bool header)
{
    row_ = std::make_unique<TTableRow>();
    InitTableRow(*row_);
    row_->Alignment = look_.Alignment;
    row_->LeftEdge = look_.LeftEdge;
    row_->RelativeWidth = look_.RelativeWidth;
    if (look_.RelativeWidth != 0)
        row_->WidthType = kRelativeWidthType;
    row_->HeaderRow = header ? 1 : 0;
    // Comes after the values of the table's look, so whatever the row's style sets is what stands.
    OdtApplyRowStyle(row, *row_, state_);
    placed_ = {};
    column_ = 0;
    spanEnd_ = 0;
    lastCellEnd_ = nullptr;
    for (TXML *child : row->Children) {
        const bool covered = child->Name == "table:covered-table-cell";
        if (!covered && child->Name != "table:table-cell")
            continue;
        // Each cell element moves on by one column, whatever it spans; the covered cells after it
        // account for the rest. A cell spanning 3 at column 0 sets spanEnd_ to 3, the covered
        // cells at 1 and 2 are passed over, and the next cell stands at column 3.
        for (int32_t n = CountOf(child, "table:number-columns-repeated", kMaxTableCells); n > 0;
             --n) {
            if (covered)
                ReadCoveredCell(child);
            else
                ReadCell(child);
            column_ = std::min(column_ + 1, kMaxTableCells);
        }
    }
    EndRow();
}

void TableBuilder::ReadCell(TXML *cell)
{
    // The span is cut at the last column a row can hold. The outer max keeps it at 1 when column_
    // has already reached kMaxTableCells and no columns are left.
    const int32_t columns =
        std::max(1, std::min(CountOf(cell, "table:number-columns-spanned", kMaxTableCells),
                             kMaxTableCells - column_));
    // The cell takes the place of the spans from above that reached its columns.
    spans_.erase(spans_.lower_bound(column_), spans_.lower_bound(column_ + columns));
    const int32_t rows = CountOf(cell, "table:number-rows-spanned", kMaxOdtTableRows);
    // Must come before AddCell, while CellCount is still the index this cell will get;
    // rows_.size() is likewise the index this row will get in EndRow. A cell spanning 3 rows in
    // row 4 is stored with RowsLeft 2, OriginRow 4 and NextRow 5. A cell that will be joined to
    // the last one has no record of its own and so starts no span.
    if (rows > 1 && row_->CellCount < kMaxTableCells && column_ < kMaxTableCells)
        spans_[column_] = {columns, rows - 1, rows_.size(), row_->CellCount, rows_.size() + 1};
    AddCell(cell, columns, false);
}

void TableBuilder::ReadCoveredCell(TXML *cell)
{
    // Covered by the cell to its left.
    if (column_ < spanEnd_)
        return;
    // A continuation is found only at the first column of its span. The cell added for it takes
    // the span's full width, so the covered cells to its right end at the check above.
    const auto it = spans_.find(column_);
    if (it == spans_.end() || it->second.RowsLeft <= 0 || it->second.NextRow != rows_.size()) {
        // Covered by nothing: an empty cell keeps the columns in place.
        AddCell(cell, 1, false);
        return;
    }
    TRowSpan &span = it->second;
    --span.RowsLeft;
    ++span.NextRow;
    // The origin is marked merged only when a row really continues it, so a row span without
    // covered cells below leaves an ordinary cell.
    TTableCell &origin = state_.Doc.TableRow(rows_[span.OriginRow].Handle)->Cells[span.OriginCell];
    origin.MergeStart = 1;
    origin.Merged = 1;
    AddCell(cell, span.Columns, true);
}

void TableBuilder::AddCell(TXML *cell, int32_t columns, bool merged)
{
    // The first cell element of a row stands at column 0 and always makes a cell, so by the time
    // either limit is reached there is a last cell to join.
    if (row_->CellCount >= kMaxTableCells || column_ >= kMaxTableCells) {
        JoinLastCell(cell, columns);
        return;
    }
    TTableCell &record = row_->Cells[row_->CellCount];
    InitCellRecord(record);
    OdtApplyCellStyle(cell, record, state_);
    record.Merged = merged ? 1 : 0;
    // Taken before the walk, so that EndCellText can tell whether the cell made paragraphs of its
    // own.
    const int32_t parsBefore = OdtParCount(state_);
    OdtWalk(cell, state_);
    lastCellEnd_ = &EndCellText(parsBefore);
    ++row_->CellCount;
    placed_.Cells.push_back({column_, columns});
    spanEnd_ = column_ + columns;
}

// Past the last cell a row holds, cells are read into the last one.
void TableBuilder::JoinLastCell(TXML *cell, int32_t columns)
{
    const int32_t parsBefore = OdtParCount(state_);
    OdtWalk(cell, state_);
    // The cell brought no text, so the last cell keeps the end it has.
    if (OdtParCount(state_) == parsBefore && state_.Context.Par->Length() == 0)
        return;
    // The old cell end becomes an ordinary paragraph end first; otherwise the joined text would
    // leave two cell ends for one record.
    LoaderSwapEndCode(*lastCellEnd_, icCellEnd, icSpecialChar);
    lastCellEnd_ = &EndCellText(parsBefore);
    TPlacedCell &last = placed_.Cells.back();
    last.Columns =
        std::max(last.Columns, std::min(column_ + columns, kMaxTableCells) - last.Column);
    spanEnd_ = last.Column + last.Columns;
}

// The paragraph that ends the cell: its last paragraph, or one made for a cell without
// any.
TPar &TableBuilder::EndCellText(int32_t parsBefore)
{
    TPar &current = *state_.Context.Par;
    // A finished paragraph leaves an empty one behind it as the current one. With 5 paragraphs
    // before and two read, the count is 7, the empty one is at index 6 and the cell's last is at
    // 5, which is count - 2. Text still open in the current paragraph, or a cell that made none,
    // takes the path below.
    if (OdtParCount(state_) > parsBefore && current.Length() == 0) {
        TPar &finished = OdtParAt(OdtParCount(state_) - 2, state_);
        LoaderSwapEndCode(finished, icSpecialChar, icCellEnd);
        return finished;
    }
    SetDefaultParAttrs(current.Attrs());
    current.AppendCode(icCellEnd, 0);
    OdtStartNextParagraph(state_);
    return current;
}

void TableBuilder::EndRow()
{
    // A row without cells leaves no record and no entry in rows_, so a row span carries on across
    // it into the next row built.
    if (row_->CellCount == 0)
        return;
    TPar &par = *state_.Context.Par;
    SetDefaultParAttrs(par.Attrs());
    // Gives row_ away to the document; from here on the row is reached by its handle, which the
    // row-end code needs.
    placed_.Handle = state_.Doc.AddTableRow(std::move(row_));
    par.AppendCode(icRowEnd, static_cast<uint32_t>(placed_.Handle));
    lastRowEndPar_ = OdtParCount(state_) - 1;
    ++state_.TableRowsRead;
    OdtStartNextParagraph(state_);
    // Last, since rows_.size() served as this row's index while its cells were read.
    rows_.push_back(std::move(placed_));
}

// Widths by the columns' styles: all in twips, else all by relative shares of the table's
// width, else equal.
std::vector<int32_t> TableBuilder::ColumnWidths(int32_t count) const
{
    std::vector<TOdtColumnWidth> columns(
        columns_.begin(), columns_.begin() + std::min<size_t>(columns_.size(), count));
    // Rows may reach beyond the declared columns; the added entries hold default widths.
    columns.resize(static_cast<size_t>(count));
    int64_t twips = 0;
    int64_t shares = 0;
    bool allTwips = true;
    bool allShares = true;
    for (const TOdtColumnWidth &column : columns) {
        twips += column.Twips;
        shares += column.Share;
        allTwips = allTwips && column.Twips > 0;
        allShares = allShares && column.Share > 0;
    }
    std::vector<int32_t> widths(static_cast<size_t>(count));
    if (allTwips) {
        std::ranges::transform(columns, widths.begin(),
                               [](const TOdtColumnWidth &column) { return column.Twips; });
        return widths;
    }
    // OdtReadTable starts a pending master page before building, so the last section is the one
    // the table stands in.
    const TPageSetup &page = state_.Doc.Sections().back()->PageSetup;
    const int32_t text = page.PageWidth - page.LeftMargin - page.RightMargin;
    // The table's own width comes first, then its part of the text width: 9000 twips at 2500
    // fiftieths of a percent give 4500.
    const int64_t total = look_.Width > 0 ? look_.Width
                          : text > 0      ? platform::MulDiv(text,
                                                        look_.RelativeWidth ? look_.RelativeWidth
                                                                                 : kWholeRelativeWidth,
                                                             kWholeRelativeWidth)
                                          : int64_t{kFallbackColumnWidth} * count;
    // A total of 9000 with shares 1, 2 and 3 gives 1500, 3000 and 4500. The product is taken in 64
    // bits, and the division drops fractions, so the sum may fall a few twips short of the total.
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] =
            static_cast<int32_t>(allShares ? total * columns[i].Share / shares : total / count);
    return widths;
}

void TableBuilder::PlaceCells()
{
    int32_t count = static_cast<int32_t>(columns_.size());
    for (const TBuiltRow &row : rows_)
        for (const TPlacedCell &cell : row.Cells)
            count = std::max(count, cell.Column + cell.Columns);
    count = std::min(count, kMaxTableCells);
    const std::vector<int32_t> widths = ColumnWidths(count);
    for (const TBuiltRow &row : rows_) {
        TTableRow &record = *state_.Doc.TableRow(row.Handle);
        for (size_t k = 0; k < row.Cells.size(); ++k) {
            const TPlacedCell &cell = row.Cells[k];
            // Summed from the row's left edge over the grid, not from the previous cell, so rows
            // with the same left edge line up. With left edge 0 and widths 1000, 2000 and 1500, a
            // cell at column 1 covering 2 columns ends at 4500.
            int64_t edge = record.LeftEdge;
            for (int32_t c = 0; c < std::min(cell.Column + cell.Columns, count); ++c)
                edge += widths[static_cast<size_t>(c)];
            record.Cells[k].RightEdge =
                static_cast<int32_t>(std::clamp<int64_t>(edge, -kMaxTableTwips, kMaxTableTwips));
        }
    }
}

void TableBuilder::MarkInTable() const
{
    // Row-end paragraphs are marked too. The paragraph started after the last row, and text of
    // rows beyond the limit, stay outside the table.
    for (int32_t i = firstPar_; i <= lastRowEndPar_; ++i)
        OdtParAt(i, state_).Attrs().InTable = 1;
    state_.Doc.SetStateFlag(sfHoldsTables, true);
}

// The table's style may name a master page or break to a new page before the table.
void ChoosePageOfTable(const TXML *table, TOdtReadState &state)
{
    const TXML *style = OdtTableElementStyle(table, state);
    WideString master;
    // A named master page wins over a page break; the break alone asks for "Standard".
    if (TXML::GetAttributeWide(style, "style:master-page-name", master))
        OdtSetPendingMasterPage(master, state);
    else if (TXML::AttributeEquals(
                 TXML::FindChild(const_cast<TXML *>(style), "style:table-properties"),
                 "fo:break-before", "page"))
        OdtSetPendingMasterPage(u"Standard", state);
}

} // namespace

void OdtReadTable(TXML *table, TOdtReadState &state)
{
    // Tested before the style is looked at, so a nested table cannot start a page.
    if (state.TableDepth > 0) {
        OdtWalk(table, state);
        return;
    }
    ChoosePageOfTable(table, state);
    // Comes after ChoosePageOfTable, so the page a table asks for stays pending even when the
    // table is read as paragraphs.
    if (state.InsideParagraph || state.Doc.StateFlag(sfNoTables)) {
        OdtWalk(table, state);
        return;
    }
    // Must precede the builder, which notes the current paragraph as the table's first when it is
    // constructed.
    OdtStartPendingMasterPage(state);
    TableBuilder(table, state).Read();
}
