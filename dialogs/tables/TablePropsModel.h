#pragma once
// The Table Properties dialog without its window. It works on copies of the table's row
// records (the working records) and keeps every rule of the pages: the table width and
// indent, row heights and flags, column and cell widths with the redistribution that keeps
// a row's width, cell alignment and margins, and shading. The borders page edits the same
// records through TableBorderEditor. On OK the working records go to the table-format
// operation as one undoable step. Widths in percent are tenths of a percent here.
#include "dialogs/format/CheckState.h"
#include "dialogs/tables/TableBorderEditor.h"
#include "document/tables/TTableRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int32_t kMinTableCellWidth = 180;  // twips
constexpr int32_t kFullRelativeWidth = 5000; // fiftieths of a percent
constexpr int32_t kTenthsPerWhole = 1000;    // tenths of a percent in 100 %

enum TTablePropsPage : int
{
    tpTable = 0,
    tpRow,
    tpColumn,
    tpCell,
    tpBorders,
    tpShading,
};
constexpr int kTablePropsPageCount = 6;

// What the command hands the dialog.
struct TablePropsSource
{
    std::vector<TTableRow> Rows;
    // The cells the selection meets, or the caret's cell.
    std::vector<TableCellRef> SelectedCells;
    bool TextSelected = false;
    // Whole table, whole rows and cells, or the caret on a row end: the borders and shading
    // scopes offer only "whole table".
    bool ScopeIsTable = false;
    bool WholeColumns = false;
    bool WholeRows = false;
    int32_t AvailableWidth = 0; // twips, for percentages
};

// A column of the table: a distinct cell extent over all rows.
struct TableColumn
{
    int32_t Left = 0, Right = 0;
    auto operator<=>(const TableColumn &) const = default;
};

// Values gathered over several cells; nullopt where they differ.
struct GatheredCells
{
    std::optional<int32_t> Width;     // twips
    std::optional<uint8_t> WidthKind; // 1 percent
    std::optional<int32_t> Alignment;
    std::optional<int32_t> Margins[4];
    bool AnyCell = false;
};

class TablePropsModel
{
public:
    explicit TablePropsModel(TablePropsSource source);

    std::vector<TTableRow> &Rows() { return rows_; }
    const std::vector<TTableRow> &Rows() const { return rows_; }
    const std::vector<TTableRow> &OriginalRows() const { return original_; }
    int32_t AvailableWidth() const { return availableWidth_; }
    // The page to open on, from the one shown last.
    int OpeningPage(int remembered) const;

    // Table page.
    int32_t TableIndent() const;
    int32_t TableWidth() const;
    bool WidthInPercent() const { return rows_.front().RelativeWidth != 0; }
    // The width as shown: twips, or tenths of a percent of the available width.
    int32_t TableWidthShown() const;
    void SetTableWidthKind(bool percent);
    // twips, or tenths of a percent when the width is in percent.
    void SetTableWidth(int32_t value);
    void SetAlignment(int32_t alignment);
    void SetLeftIndent(int32_t indent);
    void SetDefaultMargin(TCellSide side, int32_t value);

    // Row page.
    std::vector<int32_t> SelectedRows() const;
    std::string RowLabel() const;
    bool RowButtonsEnabled() const { return rows_.size() > 1; }
    void StepRow(int delta);
    bool HeaderRowEnabled() const;
    std::optional<int32_t> RowHeight() const;
    std::optional<uint8_t> CantSplit() const;
    std::optional<uint8_t> HeaderRow() const;
    // The check boxes may turn grey when the rows differed when the dialog opened.
    bool RowHeightMayBeGrey() const;
    bool CantSplitMayBeGrey() const;
    bool HeaderRowMayBeGrey() const;
    void SetRowHeightCheck(TCheckState state);
    void SetRowHeightExactly(bool exactly);
    void SetRowHeight(int32_t height, bool exactly);
    // "Allow row to break across pages": the inverse of can't split.
    void SetAllowBreak(TCheckState state);
    void SetHeaderRow(TCheckState state);

    // Column page.
    std::vector<TableColumn> Columns() const;
    std::vector<int32_t> SelectedColumns() const;
    std::string ColumnLabel() const;
    bool ColumnButtonsEnabled() const { return Columns().size() > 1; }
    void StepColumn(int delta);
    std::vector<TableCellRef> ColumnCells() const;

    // Cell page: the selected cells without those merged away.
    std::vector<TableCellRef> CellScope() const;
    GatheredCells Gather(const std::vector<TableCellRef> &cells) const;
    // The width as shown for a gathered width: twips or tenths of a percent of the table.
    int32_t CellWidthShown(int32_t width, bool percent) const;
    // twips, or tenths of a percent of the table width.
    void SetCellWidth(const std::vector<TableCellRef> &cells, int32_t value, bool percent);
    void SetCellWidthKind(const std::vector<TableCellRef> &cells, bool percent);
    void SetCellAlignment(const std::vector<TableCellRef> &cells, int32_t alignment);
    void SetCellMargin(const std::vector<TableCellRef> &cells, TCellSide side, int32_t value);
    void SetSameAsTable(const std::vector<TableCellRef> &cells, bool same);
    // All four margins "same as the whole table": checked; mixed: grey.
    TCheckState SameAsTableState(const GatheredCells &gathered) const;

    // Borders and shading scopes: 0 the selection (when offered), 1 the whole table.
    // Cells merged away are added below their merge start.
    bool SelectionScopeOffered() const { return !scopeIsTable_; }
    std::string SelectionScopeText() const;
    std::vector<TableCellRef> EditScope(int choice) const;
    bool EditScopeIsTable(int choice) const;
    std::optional<int32_t> Shading(int choice) const;
    void SetShading(int choice, int32_t color);

    TableBorderEditor &Borders() { return borders_; }

private:
    void ScaleAboutIndent(double factor);
    void SelectCells(std::vector<TableCellRef> cells);
    int32_t RowWidth(int32_t r) const;
    std::vector<TableCellRef> AllCells(bool withMergedAway) const;
    std::vector<TableCellRef> WithMergedAwayBelow(std::vector<TableCellRef> cells) const;
    void SetCellWidthInRow(int32_t r, const std::vector<int32_t> &cells, int32_t value,
                           bool percent);

    std::vector<TTableRow> rows_;
    std::vector<TTableRow> original_;
    std::vector<TableCellRef> selected_;
    std::vector<int32_t> selectedColumns_;
    bool textSelected_;
    bool scopeIsTable_;
    bool wholeColumns_, wholeRows_;
    int32_t availableWidth_;
    TableBorderEditor borders_{rows_};
};

// "Row %d", "Rows %d-%d" or "%d rows" (and the same for columns) for 0-based indexes.
std::string RunLabel(const std::vector<int32_t> &indexes, const char *one, const char *run,
                     const char *many);
