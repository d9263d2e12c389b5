/*
 * Edits a private copy of a table's rows in response to dialog input, while a second copy taken at
 * construction stays unchanged so that a grey check box can put back each row's own value. The
 * selection is held as sorted cell references plus column indexes; row, column and cell queries
 * start from it, and stepping to another row or column replaces it. Cell extents are stored as
 * right edges, so each width change is turned into new edges, and columns are worked out afresh
 * from those edges whenever they are needed. Getters return an empty optional where the rows or
 * cells concerned disagree.
 */
#include "dialogs/tables/TablePropsModel.h"

#include "document/tables/TableGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// The height a row gets when "Specify height" is checked and it had none.
constexpr int32_t kCheckedRowHeight = 240;
constexpr int32_t kHundredthsPerWhole = 10000; // hundredths of a percent in 100 %

// Caps the stored count at the array limit, so that loops over a row's cells cannot index past
// kMaxTableCells whatever the record says.
int32_t UsedCells(const TTableRow &row)
{
    return std::min(row.CellCount, kMaxTableCells);
}

// A cell stores just its right edge; its left edge is the previous cell's right edge, or the row's
// own left edge for cell 0.
int32_t CellLeft(const TTableRow &row, int32_t k)
{
    return k == 0 ? row.LeftEdge : row.Cells[k - 1].RightEdge;
}

// Returns the value shared by the given rows, and nullopt as soon as one differs from those before
// it. An empty list also gives nullopt, so callers cannot tell "no rows" from "mixed".
template <class T, class F> std::optional<T> Common(const std::vector<int32_t> &rows, F value)
{
    std::optional<T> common;
    for (size_t i = 0; i < rows.size(); ++i) {
        const T v = value(rows[i]);
        if (i > 0 && v != *common)
            return std::nullopt;
        common = v;
    }
    return common;
}

// Folds one more value into a running common value. Once a difference has reset it, later values
// leave it empty, because only the call with first set may fill it; 5, 7, 5 therefore ends empty,
// not at 5.
template <class T> void Merge(std::optional<T> &gathered, T value, bool first)
{
    if (first)
        gathered = value;
    else if (gathered && *gathered != value)
        gathered.reset();
}

// Takes 64-bit operands because callers multiply twips by 1000 before dividing. A zero
// denominator, such as an unknown available width, gives 0 instead of a division by zero.
int32_t RoundedRatio(int64_t numerator, int64_t denominator)
{
    return denominator == 0 ? 0 : int32_t(std::llround(double(numerator) / double(denominator)));
}

// Needs sorted, distinct indexes: the run has no gaps exactly when its span equals its length. {2,
// 3, 4} gives 4 - 2 + 1 = 3 and passes; {2, 4} gives 3 against a size of 2 and fails.
bool Contiguous(const std::vector<int32_t> &indexes)
{
    return !indexes.empty() && indexes.back() - indexes.front() + 1 == int32_t(indexes.size());
}

std::vector<int32_t> RowsOf(const std::vector<TableCellRef> &cells)
{
    std::vector<int32_t> rows;
    for (const TableCellRef &cell : cells)
        rows.push_back(cell.Row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

// The indexes must be sorted and distinct, and the formats must take one, two and one int
// respectively. {1, 2, 3} becomes "Rows 2-4", while {0, 2} has a gap and becomes "2 rows".
std::string RunLabel(const std::vector<int32_t> &indexes, const char *one, const char *run,
                     const char *many)
{
    char text[64];
    if (indexes.size() == 1)
        std::snprintf(text, sizeof text, one, indexes.front() + 1);
    else if (Contiguous(indexes))
        std::snprintf(text, sizeof text, run, indexes.front() + 1, indexes.back() + 1);
    else
        std::snprintf(text, sizeof text, many, int(indexes.size()));
    return text;
}

TablePropsModel::TablePropsModel(TablePropsSource source)
    : rows_(std::move(source.Rows)), original_(rows_), textSelected_(source.TextSelected),
      scopeIsTable_(source.ScopeIsTable), wholeColumns_(source.WholeColumns),
      wholeRows_(source.WholeRows), availableWidth_(source.AvailableWidth)
{
    // Other methods call rows_.front() without a check, so an empty table gets one initialised
    // row. The original copy is renewed too, since both vectors are read with the same row
    // indexes.
    if (rows_.empty())
        rows_.emplace_back(), InitTableRow(rows_.back()), original_ = rows_;
    // SelectedRows().front() is used when stepping, so the selection must hold at least one cell.
    if (source.SelectedCells.empty())
        source.SelectedCells.push_back({0, 0});
    SelectCells(std::move(source.SelectedCells));
}

// Replaces the selection and derives the selected columns from it. A column counts as selected
// when one selected cell matches both its left and right edge within the twips tolerance.
void TablePropsModel::SelectCells(std::vector<TableCellRef> cells)
{
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    selected_ = std::move(cells);
    const std::vector<TableColumn> columns = Columns();
    selectedColumns_.clear();
    for (size_t c = 0; c < columns.size(); ++c)
        for (const TableCellRef &cell : selected_) {
            const TTableRow &row = rows_[cell.Row];
            if (TwipsNearlyEqual(CellLeft(row, cell.Cell), columns[c].Left) &&
                TwipsNearlyEqual(row.Cells[cell.Cell].RightEdge, columns[c].Right)) {
                selectedColumns_.push_back(int32_t(c));
                // One matching cell is enough; going on would add the same column index again.
                break;
            }
        }
    // StepColumn starts from the first selected column, so the list must not stay empty.
    if (selectedColumns_.empty())
        selectedColumns_.push_back(0);
}

int TablePropsModel::OpeningPage(int remembered) const
{
    const int page = std::clamp(remembered, 0, kTablePropsPageCount - 1);
    // Pages after the column page are kept whatever the selection is; only the table, row and
    // column pages give way to a whole-column or whole-row selection, columns being tested first.
    if (page > tpColumn)
        return page;
    if (wholeColumns_)
        return tpColumn;
    if (wholeRows_)
        return tpRow;
    return page;
}

// Rows may start at different positions, so the leftmost row edge stands for the indent of the
// table.
int32_t TablePropsModel::TableIndent() const
{
    int32_t indent = rows_.front().LeftEdge;
    for (const TTableRow &row : rows_)
        indent = std::min(indent, row.LeftEdge);
    return indent;
}

// Measures from the leftmost row edge to the furthest right edge. Only the last used cell of a row
// is looked at, which relies on right edges ascending within the row.
int32_t TablePropsModel::TableWidth() const
{
    const int32_t indent = TableIndent();
    int32_t width = 0;
    for (const TTableRow &row : rows_)
        if (UsedCells(row) > 0)
            width = std::max(width, row.Cells[UsedCells(row) - 1].RightEdge - indent);
    return width;
}

int32_t TablePropsModel::TableWidthShown() const
{
    if (!WidthInPercent())
        return TableWidth();
    // A table 4500 twips wide in 9000 available gives 4500 * 1000 / 9000 = 500, which is 50.0 %.
    return RoundedRatio(int64_t(TableWidth()) * kTenthsPerWhole, availableWidth_);
}

// Switches the unit without moving an edge. The relative width is stored in fiftieths of a
// percent, so hundredths are halved: 4500 of 9000 twips gives 5000 hundredths and is stored as
// 2500. Without an available width it stays 0, which WidthInPercent reads as twips.
void TablePropsModel::SetTableWidthKind(bool percent)
{
    const int32_t relative =
        percent && availableWidth_ > 0
            ? int32_t(int64_t(TableWidth()) * kHundredthsPerWhole / availableWidth_ / 2)
            : 0;
    for (TTableRow &row : rows_)
        row.RelativeWidth = relative;
}

void TablePropsModel::SetTableWidth(int32_t value)
{
    const int32_t current = TableWidth();
    // Scaling divides by the current width, and in percent mode by the available width too, so the
    // request is ignored when either is not positive.
    if (current <= 0 || (WidthInPercent() && availableWidth_ <= 0))
        return;
    double factor = double(value) / current;
    int32_t relative = 0;
    if (WidthInPercent()) {
        // The factor comes from the real current width, not from the stored relative width. With
        // 4500 of 9000 twips and a value of 800 (80 %), the current share is 5000 hundredths, the
        // factor 8000 / 5000 = 1.6, the new width 7200 and the stored relative width 4000.
        const double currentHundredths = double(current) * kHundredthsPerWhole / availableWidth_;
        factor = value * 10 / currentHundredths;
        relative = value * kFullRelativeWidth / kTenthsPerWhole;
    }
    ScaleAboutIndent(factor);
    for (TTableRow &row : rows_)
        row.RelativeWidth = relative;
}

void TablePropsModel::ScaleAboutIndent(double factor)
{
    // Read once before any edge moves. It is the fixed point of the scaling: an edge lying on it
    // stays put, and rows indented further keep their proportional offset.
    const int32_t indent = TableIndent();
    const auto scale = [&](int32_t &edge) {
        edge = indent + int32_t(std::lround((edge - indent) * factor));
    };
    for (TTableRow &row : rows_) {
        scale(row.LeftEdge);
        for (int32_t k = 0; k < UsedCells(row); ++k)
            scale(row.Cells[k].RightEdge);
    }
}

void TablePropsModel::SetAlignment(int32_t alignment)
{
    for (TTableRow &row : rows_)
        row.Alignment = alignment;
}

// Moves every row by the same distance, so cell widths and the offsets between rows are unchanged.
// The new indent applies to the leftmost row.
void TablePropsModel::SetLeftIndent(int32_t indent)
{
    const int32_t shift = indent - TableIndent();
    for (TTableRow &row : rows_) {
        row.LeftEdge += shift;
        for (int32_t k = 0; k < UsedCells(row); ++k)
            row.Cells[k].RightEdge += shift;
    }
}

void TablePropsModel::SetDefaultMargin(TCellSide side, int32_t value)
{
    for (TTableRow &row : rows_)
        row.CellMargins[side] = value;
}

std::vector<int32_t> TablePropsModel::SelectedRows() const
{
    return RowsOf(selected_);
}

std::string TablePropsModel::RowLabel() const
{
    return RunLabel(SelectedRows(), "Row %d", "Rows %d-%d", "%d rows");
}

void TablePropsModel::StepRow(int delta)
{
    const int32_t count = int32_t(rows_.size());
    // The double modulo wraps in both directions, since % keeps the sign of a negative operand:
    // with 3 rows, row 0 and delta -1 give -1, then 2, the last row.
    const int32_t row = ((SelectedRows().front() + delta) % count + count) % count;
    std::vector<TableCellRef> cells;
    for (int32_t k = 0; k < UsedCells(rows_[row]); ++k)
        cells.push_back({row, k});
    // A row without cells still yields a reference to its cell 0, so the selection keeps a row to
    // step on from.
    SelectCells(cells.empty() ? std::vector<TableCellRef>{{row, 0}} : cells);
}

// Header rows must form an unbroken block from the top: the selected rows have to be adjacent and
// either start at row 0 or follow a row that is already a header.
bool TablePropsModel::HeaderRowEnabled() const
{
    const std::vector<int32_t> rows = SelectedRows();
    return Contiguous(rows) && (rows.front() == 0 || rows_[rows.front() - 1].HeaderRow);
}

std::optional<int32_t> TablePropsModel::RowHeight() const
{
    return Common<int32_t>(SelectedRows(), [this](int32_t r) { return rows_[r].Height; });
}

std::optional<uint8_t> TablePropsModel::CantSplit() const
{
    return Common<uint8_t>(SelectedRows(), [this](int32_t r) { return rows_[r].MayNotSplit; });
}

std::optional<uint8_t> TablePropsModel::HeaderRow() const
{
    return Common<uint8_t>(SelectedRows(), [this](int32_t r) { return rows_[r].HeaderRow; });
}

// Compares the original rows, not the working ones: after an edit has made the working rows equal,
// grey must remain available as the way back to the differing values.
bool TablePropsModel::RowHeightMayBeGrey() const
{
    return !Common<int32_t>(SelectedRows(), [this](int32_t r) { return original_[r].Height; });
}

bool TablePropsModel::CantSplitMayBeGrey() const
{
    return !Common<uint8_t>(SelectedRows(), [this](int32_t r) { return original_[r].MayNotSplit; });
}

bool TablePropsModel::HeaderRowMayBeGrey() const
{
    return !Common<uint8_t>(SelectedRows(), [this](int32_t r) { return original_[r].HeaderRow; });
}

// Height 0 means no specified height. Grey gives each row its own original height back. Checking
// leaves a height already present alone, and otherwise takes the original one or, if that was 0 as
// well, 240.
void TablePropsModel::SetRowHeightCheck(TCheckState state)
{
    for (const int32_t r : SelectedRows()) {
        const int32_t original = original_[r].Height;
        if (state == TCheckState::Unchecked)
            rows_[r].Height = 0;
        else if (state == TCheckState::Grey)
            rows_[r].Height = original;
        else if (rows_[r].Height == 0)
            rows_[r].Height = original != 0 ? original : kCheckedRowHeight;
    }
}

// The sign carries the mode: negative is exact, positive is not. Taking the absolute value first
// makes repeated calls harmless, and a height of 0 stays 0 in both modes.
void TablePropsModel::SetRowHeightExactly(bool exactly)
{
    for (const int32_t r : SelectedRows()) {
        const int32_t height = std::abs(rows_[r].Height);
        rows_[r].Height = exactly ? -height : height;
    }
}

void TablePropsModel::SetRowHeight(int32_t height, bool exactly)
{
    for (const int32_t r : SelectedRows())
        rows_[r].Height = exactly ? -height : height;
}

// The box says "allow" while the record says "may not split", so unchecked stores 1 and checked
// stores 0. Grey restores each row's original flag.
void TablePropsModel::SetAllowBreak(TCheckState state)
{
    for (const int32_t r : SelectedRows())
        rows_[r].MayNotSplit = state == TCheckState::Grey        ? original_[r].MayNotSplit
                               : state == TCheckState::Unchecked ? 1
                                                                 : 0;
}

void TablePropsModel::SetHeaderRow(TCheckState state)
{
    for (const int32_t r : SelectedRows())
        rows_[r].HeaderRow = state == TCheckState::Grey      ? original_[r].HeaderRow
                             : state == TCheckState::Checked ? 1
                                                             : 0;
}

// Collects the left and right edges of all cells, sorts them and drops an entry that nearly equals
// the last one kept. Cells spanning others count as columns of their own: a row with edges 0,
// 1000, 2000 and a row with edges 0, 2000 give (0, 1000), (0, 2000) and (1000, 2000).
std::vector<TableColumn> TablePropsModel::Columns() const
{
    std::vector<TableColumn> all;
    for (const TTableRow &row : rows_)
        for (int32_t k = 0; k < UsedCells(row); ++k)
            all.push_back({CellLeft(row, k), row.Cells[k].RightEdge});
    std::sort(all.begin(), all.end());
    std::vector<TableColumn> columns;
    for (const TableColumn &column : all)
        if (columns.empty() || !TwipsNearlyEqual(columns.back().Left, column.Left) ||
            !TwipsNearlyEqual(columns.back().Right, column.Right))
            columns.push_back(column);
    return columns;
}

std::vector<int32_t> TablePropsModel::SelectedColumns() const
{
    return selectedColumns_;
}

std::string TablePropsModel::ColumnLabel() const
{
    return RunLabel(selectedColumns_, "Column %d", "Columns %d-%d", "%d columns");
}

// Wraps round like StepRow, then selects every cell that has the extent of the new column.
void TablePropsModel::StepColumn(int delta)
{
    const std::vector<TableColumn> columns = Columns();
    const int32_t count = int32_t(columns.size());
    const int32_t c = ((selectedColumns_.front() + delta) % count + count) % count;
    std::vector<TableCellRef> cells;
    for (int32_t r = 0; r < int32_t(rows_.size()); ++r)
        for (int32_t k = 0; k < UsedCells(rows_[r]); ++k)
            if (TwipsNearlyEqual(CellLeft(rows_[r], k), columns[c].Left) &&
                TwipsNearlyEqual(rows_[r].Cells[k].RightEdge, columns[c].Right))
                cells.push_back({r, k});
    SelectCells(cells);
    // SelectCells derives columns by near equality and could list a neighbouring extent as well;
    // stepping must end on exactly one column.
    selectedColumns_ = {c};
}

// Looks the cells up by extent again, because the selected indexes are remembered while the
// columns follow the current edges. Width edits can leave fewer columns than before, hence the
// bound check on c.
std::vector<TableCellRef> TablePropsModel::ColumnCells() const
{
    const std::vector<TableColumn> columns = Columns();
    std::vector<TableCellRef> cells;
    for (int32_t r = 0; r < int32_t(rows_.size()); ++r)
        for (int32_t k = 0; k < UsedCells(rows_[r]); ++k)
            for (const int32_t c : selectedColumns_)
                if (c < int32_t(columns.size()) &&
                    TwipsNearlyEqual(CellLeft(rows_[r], k), columns[c].Left) &&
                    TwipsNearlyEqual(rows_[r].Cells[k].RightEdge, columns[c].Right))
                    cells.push_back({r, k});
    return cells;
}

std::vector<TableCellRef> TablePropsModel::CellScope() const
{
    std::vector<TableCellRef> cells;
    for (const TableCellRef &cell : selected_)
        if (!IsMergedAwayCell(rows_[cell.Row], cell.Cell))
            cells.push_back(cell);
    return cells;
}

// Each property is merged separately, so cells may agree on alignment and still differ in width.
// With no cells all the optionals stay empty, and AnyCell tells that case from mixed values.
GatheredCells TablePropsModel::Gather(const std::vector<TableCellRef> &cells) const
{
    GatheredCells g;
    for (size_t i = 0; i < cells.size(); ++i) {
        const TTableRow &row = rows_[cells[i].Row];
        const TTableCell &cell = row.Cells[cells[i].Cell];
        const bool first = i == 0;
        Merge(g.Width, cell.RightEdge - CellLeft(row, cells[i].Cell), first);
        Merge(g.WidthKind, cell.RelativeWidth, first);
        Merge(g.Alignment, cell.VerticalAlignment, first);
        for (int side = 0; side < 4; ++side)
            Merge(g.Margins[side], cell.Margins[side], first);
    }
    g.AnyCell = !cells.empty();
    return g;
}

// The base is the width of the whole table, not of the cell's row: 1500 twips in a table of 6000
// shows as 250, or 25.0 %.
int32_t TablePropsModel::CellWidthShown(int32_t width, bool percent) const
{
    return percent ? RoundedRatio(int64_t(width) * kTenthsPerWhole, TableWidth()) : width;
}

int32_t TablePropsModel::RowWidth(int32_t r) const
{
    const TTableRow &row = rows_[r];
    return UsedCells(row) > 0 ? row.Cells[UsedCells(row) - 1].RightEdge - row.LeftEdge : 0;
}

void TablePropsModel::SetCellWidth(const std::vector<TableCellRef> &cells, int32_t value,
                                   bool percent)
{
    // Grouped by row because the redistribution has to know all the concerned cells of a row at
    // once; handling them singly would let one concerned cell take width from another. The indexes
    // are sorted since SetCellWidthInRow uses the first and last as the bounds of the group.
    std::map<int32_t, std::vector<int32_t>> byRow;
    for (const TableCellRef &cell : cells)
        byRow[cell.Row].push_back(cell.Cell);
    for (auto &[r, indexes] : byRow) {
        std::sort(indexes.begin(), indexes.end());
        SetCellWidthInRow(r, indexes, value, percent);
    }
}

// Absolute widths widen or narrow the row; a width in percent keeps the row's width, the
// other cells giving or taking the difference, none narrower than 180 twips.
void TablePropsModel::SetCellWidthInRow(int32_t r, const std::vector<int32_t> &concerned,
                                        int32_t value, bool percent)
{
    TTableRow &row = rows_[r];
    const int32_t count = UsedCells(row);
    std::vector<int32_t> widths(count);
    std::vector<bool> isConcerned(count, false);
    for (int32_t k = 0; k < count; ++k)
        widths[k] = row.Cells[k].RightEdge - CellLeft(row, k);
    for (const int32_t k : concerned)
        isConcerned[k] = true;
    const int32_t n = int32_t(concerned.size());
    if (!percent) {
        for (const int32_t k : concerned)
            widths[k] = value;
    } else {
        const int32_t others = count - n;
        // The value applies to each of the n cells, so their joint width is n times the share. It
        // is capped so that every other cell can keep 180 twips, and never drops below 0.
        const int64_t wanted = int64_t(TableWidth()) * n * value / kTenthsPerWhole;
        const int32_t total = int32_t(std::max<int64_t>(
            0, std::min<int64_t>(wanted, RowWidth(r) - int64_t(others) * kMinTableCellWidth)));
        int32_t excess = 0;
        for (const int32_t k : concerned) {
            // The excess is summed from the widths really assigned, so the remainder lost in total
            // / n does not alter the row's width.
            excess += total / n - widths[k];
            widths[k] = total / n;
        }
        // Cells that can give width, nearest first: those right of the first concerned cell, then
        // those to its left going outwards. The left loop needs no test, as the sorted list has no
        // concerned cell before its first.
        std::vector<int32_t> order;
        for (int32_t k = concerned.front() + 1; k < count; ++k)
            if (!isConcerned[k])
                order.push_back(k);
        for (int32_t k = concerned.front() - 1; k >= 0; --k)
            order.push_back(k);
        // When the concerned cells shrink, a single cell takes all the freed width: the first one
        // past the last concerned cell, or else the head of the order. Subtracting the negative
        // excess widens it.
        if (excess < 0 && !order.empty()) {
            const auto right = std::find_if(order.begin(), order.end(),
                                            [&](int32_t k) { return k > concerned.back(); });
            widths[right != order.end() ? *right : order.front()] -= excess;
        }
        // When they grow, each cell gives what it has above 180 until the excess is used up. In a
        // 6000-twip table with four cells of 1500, setting cell 1 to 400 (40 %) makes it 2400; the
        // excess of 900 comes wholly from cell 2, which drops to 600. At 600 (60 %) the excess is
        // 2100: cell 2 gives 1320 and cell 3 the other 780.
        for (const int32_t k : order) {
            if (excess <= 0)
                break;
            const int32_t give = std::min(excess, std::max(0, widths[k] - kMinTableCellWidth));
            widths[k] -= give;
            excess -= give;
        }
    }
    // Edges are rebuilt from the left, so with absolute widths the cells after a changed one shift
    // and keep their own widths.
    int32_t edge = row.LeftEdge;
    for (int32_t k = 0; k < count; ++k)
        row.Cells[k].RightEdge = edge += widths[k];
}

void TablePropsModel::SetCellWidthKind(const std::vector<TableCellRef> &cells, bool percent)
{
    for (const TableCellRef &cell : cells)
        rows_[cell.Row].Cells[cell.Cell].RelativeWidth = percent ? 1 : 0;
}

void TablePropsModel::SetCellAlignment(const std::vector<TableCellRef> &cells, int32_t alignment)
{
    for (const TableCellRef &cell : cells)
        rows_[cell.Row].Cells[cell.Cell].VerticalAlignment = alignment;
}

void TablePropsModel::SetCellMargin(const std::vector<TableCellRef> &cells, TCellSide side,
                                    int32_t value)
{
    for (const TableCellRef &cell : cells)
        rows_[cell.Row].Cells[cell.Cell].Margins[side] = value;
}

// The unset marker makes a cell follow the table's margins. Turning this off writes the first
// row's default margins into the cell as its own values.
void TablePropsModel::SetSameAsTable(const std::vector<TableCellRef> &cells, bool same)
{
    for (const TableCellRef &cell : cells)
        for (int side = 0; side < 4; ++side)
            rows_[cell.Row].Cells[cell.Cell].Margins[side] =
                same ? kUnsetTableValue : rows_.front().CellMargins[side];
}

// A side on which the cells differ gives grey at once, as does an empty gathering. Checked needs
// all four sides unset; one side with its own value is enough for unchecked.
TCheckState TablePropsModel::SameAsTableState(const GatheredCells &gathered) const
{
    bool all = true;
    for (const std::optional<int32_t> &margin : gathered.Margins) {
        if (!margin)
            return TCheckState::Grey;
        all = all && *margin == kUnsetTableValue;
    }
    return all ? TCheckState::Checked : TCheckState::Unchecked;
}

std::string TablePropsModel::SelectionScopeText() const
{
    return textSelected_ ? "selected cells" : "current cell";
}

std::vector<TableCellRef> TablePropsModel::AllCells(bool withMergedAway) const
{
    std::vector<TableCellRef> cells;
    for (int32_t r = 0; r < int32_t(rows_.size()); ++r)
        for (int32_t k = 0; k < UsedCells(rows_[r]); ++k)
            if (withMergedAway || !IsMergedAwayCell(rows_[r], k))
                cells.push_back({r, k});
    return cells;
}

// Follows each merge start downwards, finding the cell in the next row by its right edge rather
// than its index, because rows may hold different numbers of cells. The walk ends at the first row
// whose matching cell is not merged away.
std::vector<TableCellRef>
TablePropsModel::WithMergedAwayBelow(std::vector<TableCellRef> cells) const
{
    // Fixed before the loop, which appends to the same vector; the added cells are not merge
    // starts to follow.
    const size_t given = cells.size();
    for (size_t i = 0; i < given; ++i) {
        const TTableCell &start = rows_[cells[i].Row].Cells[cells[i].Cell];
        if (!start.MergeStart)
            continue;
        for (int32_t r = cells[i].Row + 1; r < int32_t(rows_.size()); ++r) {
            const int32_t k = LastCellWithRightEdge(rows_[r], start.RightEdge);
            if (!IsMergedAwayCell(rows_[r], k))
                break;
            cells.push_back({r, k});
        }
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// Choice 0 means the selection only while that scope is offered; otherwise every choice means the
// whole table.
bool TablePropsModel::EditScopeIsTable(int choice) const
{
    return choice != 0 || !SelectionScopeOffered();
}

std::vector<TableCellRef> TablePropsModel::EditScope(int choice) const
{
    return EditScopeIsTable(choice) ? AllCells(true) : WithMergedAwayBelow(CellScope());
}

std::optional<int32_t> TablePropsModel::Shading(int choice) const
{
    std::optional<int32_t> common;
    const std::vector<TableCellRef> cells = EditScope(choice);
    for (size_t i = 0; i < cells.size(); ++i)
        Merge(common, rows_[cells[i].Row].Cells[cells[i].Cell].Background, i == 0);
    return common;
}

// A row background is first copied into those of its cells that have none and then cleared. Cells
// outside the scope thus keep the colour they had from the row, and the row colour no longer
// applies to cells set to kNoCellBackground here.
void TablePropsModel::SetShading(int choice, int32_t color)
{
    const std::vector<TableCellRef> cells = EditScope(choice);
    for (const int32_t r : RowsOf(cells)) {
        TTableRow &row = rows_[r];
        if (row.Background == kNoCellBackground)
            continue;
        for (int32_t k = 0; k < UsedCells(row); ++k)
            if (row.Cells[k].Background == kNoCellBackground)
                row.Cells[k].Background = row.Background;
        row.Background = kNoCellBackground;
    }
    for (const TableCellRef &cell : cells)
        rows_[cell.Row].Cells[cell.Cell].Background = color;
}
