// A fixed-seed run of merges, splits, inserts and deletes of rows, columns and cells on a
// 6 x 6 table: after every step the table is still a valid one, and undoing everything
// gives back the table byte for byte.
#include "TableOpsFixture.h"

#include "document/OperationRequests.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableSelection.h"
#include "editing/tables/TableRowText.h"
#include "editing/tables/TableSurgery.h"

#include <random>

namespace {

// Applies 80 randomly chosen edits to one table that starts at paragraph 0. Each step lists the
// shown cells afresh, picks one, puts the caret or a selection there and performs one of six kinds
// of edit, and then Invalid checks the row records against the text and the merges against the
// rows above. The edits pile up in one undo history, which is at last undone and redone as a whole
// and compared with the states at both ends.
class TableSurgeryRandomTest : public TableOpsTest
{
protected:
    // Both paragraph numbers are inclusive, and hold only until the next edit moves the text.
    struct Cell
    {
        int32_t First, Last;
    };

    // The cells that are shown (not merged away), in table order.
    std::vector<Cell> VisibleCells()
    {
        std::vector<Cell> cells;
        for (const TableRowSpan &row : TableRowSpans(*doc, 0)) {
            // This has one entry more than the row has cells, so cell k runs from starts[k] to
            // starts[k + 1] - 1, the last cell included.
            const std::vector<int32_t> starts = CellStarts(*doc, row);
            for (size_t k = 0; k + 1 < starts.size(); ++k)
                if (!IsMergedAwayCell(*doc->TableRow(row.Row), int32_t(k)))
                    cells.push_back({starts[k], starts[k + 1] - 1});
        }
        return cells;
    }

    // Why the table is not valid; empty when it is.
    std::string Invalid()
    {
        const std::vector<TableRowSpan> rows = TableRowSpans(*doc, 0);
        for (size_t r = 0; r < rows.size(); ++r) {
            const TTableRow &row = *doc->TableRow(rows[r].Row);
            const std::string at = "row " + std::to_string(r) + ": ";
            if (int32_t(CellStarts(*doc, rows[r]).size()) - 1 != row.CellCount)
                return at + "cell marks differ from the cell count";
            if (row.CellCount < 1 || row.CellCount > kMaxTableCells)
                return at + "cell count " + std::to_string(row.CellCount);
            bool shown = false;
            for (int32_t k = 0; k < row.CellCount; ++k) {
                shown = shown || !IsMergedAway(row.Cells[k]);
                if (IsMergedAway(row.Cells[k]) && !MergeStartAbove(rows, r, row.Cells[k].RightEdge))
                    return at + "merged-away cell " + std::to_string(k) + " without a start above";
            }
            // A row needs a shown cell; this also keeps VisibleCells from coming back empty, which
            // would make pick divide by zero.
            if (!shown)
                return at + "merged-away cells only";
        }
        return "";
    }

    // Climbs from the row above r until it meets the merge's start; a row without a Merged cell at
    // that right edge breaks the chain. Cells are matched by edge and not by index, as splits and
    // inserts give rows different cell counts. For r = 0 the loop does not run and the answer is
    // false.
    bool MergeStartAbove(const std::vector<TableRowSpan> &rows, size_t r, int32_t right)
    {
        while (r-- > 0) {
            const TTableRow &row = *doc->TableRow(rows[r].Row);
            const int32_t k = LastCellWithRightEdge(row, right);
            if (k < 0 || !row.Cells[k].Merged)
                return false;
            if (row.Cells[k].MergeStart)
                return true;
        }
        return false;
    }
};

TEST_F(TableSurgeryRandomTest, RandomEditsKeepTheTableValidAndUndoAllRestoresIt)
{
    const std::vector<int32_t> edges{1000, 2000, 3000, 4000, 5000, 6000};
    Table(std::vector<std::vector<int32_t>>(6, edges));
    Par("{23=2}");
    const std::vector<std::string> before = State();
    // The fixed seed repeats the same run, so a failing step number can be reached again. One more
    // or one fewer call of pick changes every choice after it.
    std::mt19937 random(34);
    const auto pick = [&random](size_t n) { return size_t(random() % n); };
    int32_t operations = 0;
    for (int step = 0; step < 80; ++step) {
        const std::vector<Cell> cells = VisibleCells();
        const size_t i = pick(cells.size());
        const Cell cell = cells[i];
        // A merge partner: the next cell, or the cell straight below.
        Cell other = cells[std::min(i + 1, cells.size() - 1)];
        // The next cell is the default partner, or the cell itself when it is the last. A cell
        // with equal bounds in the following row replaces it about half the time. pick comes first
        // in the condition, so a number is drawn for each shown cell, matching or not.
        for (const Cell &below : cells)
            if (pick(2) && GetRowNumber(*doc, below.First) == GetRowNumber(*doc, cell.First) + 1 &&
                GetCellBounds(*doc, below.First) == GetCellBounds(*doc, cell.First))
                other = below;
        const size_t kind = pick(6);
        Caret(cell.First, 0);
        std::string what;
        if (kind == 0) {
            // Puts the earlier cell first, as cells do not overlap: 0-0 and 7-7 give {0, 0}, {7,
            // 7}.
            SelectCells({{std::min(cell.First, other.First), std::min(cell.Last, other.Last)},
                         {std::max(cell.First, other.First), std::max(cell.Last, other.Last)}});
            TMergeCellsState state;
            GetMergeCellsState(*doc, state);
            what = "merge";
            if (state.CanMerge)
                operations += Perform(*doc, TMergeCellsRequest{});
        } else if (kind == 1) {
            const SplitCounts counts{int32_t(1 + pick(3)), int32_t(1 + pick(3))};
            // The split request carries no counts, so they must be stored before it is performed.
            StoreSplitCounts(counts);
            what = "split " + std::to_string(counts.Columns) + "x" + std::to_string(counts.Rows);
            operations += Perform(*doc, TSplitCellsRequest{});
        } else if (kind == 2) {
            what = "insert a row";
            operations += InsertRowsAt(pick(2) != 0);
        } else if (kind == 3) {
            what = "insert a column";
            operations += InsertColumnsAt(pick(2) != 0);
        } else if (kind == 4) {
            uint8_t mode = pick(2) ? icmShiftRight : icmShiftDown;
            what = "insert a cell";
            operations += Perform(*doc, TInsertCellsRequest{mode});
        } else {
            // Mode 2 is drawn only while more than two rows are left.
            uint8_t mode = uint8_t(pick(TableRowSpans(*doc, 0).size() > 2 ? 3 : 2));
            what = "delete, mode " + std::to_string(mode);
            operations += Perform(*doc, TDeleteTableCellsRequest{mode});
        }
        // Must come before Invalid, which reads the table from paragraph 0, as the next step does
        // too.
        ASSERT_TRUE(IsParInTable(*doc, 0)) << "step " << step << ", " << what;
        const std::string invalid = Invalid();
        ASSERT_EQ(invalid, "") << "step " << step << ", " << what << "\n" << Grid();
    }
    // Refused edits add nothing to the count, so this keeps the test from passing on a run that
    // hardly changed the table.
    EXPECT_GT(operations, 60);
    const std::vector<std::string> after = State();
    // Building the table is not in the history, so undoing everything stops at the full 6 x 6
    // table.
    UndoAll(*doc);
    EXPECT_TRUE(State() == before) << "undo all: " << Difference(State(), before);
    RedoAll(*doc);
    EXPECT_TRUE(State() == after) << "redo all: " << Difference(State(), after);
}

} // namespace
