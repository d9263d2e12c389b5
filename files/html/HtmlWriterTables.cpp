/*
 * Writes one document table as an HTML table and leaves the current paragraph just after it. Rows
 * may have different cell edges, so the edges of all rows are first gathered into one grid, and a
 * cell's colspan is the number of grid columns it covers. Row spans are also worked out ahead,
 * since a rowspan has to be known before the rows below it are written. Cell text goes back
 * through the paragraph writer, with the current paragraph in the shared state as the cursor
 * between the two.
 */
#include "files/html/HtmlWriterTables.h"

#include "document/TDoc.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "files/html/HtmlVocabulary.h"
#include "files/html/HtmlWriterParagraph.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Relative widths are in fiftieths of a percent, so 5000 gives 100%.
constexpr int32_t kRelativeWidthPerPercent = 50;

struct TableGrid
{
    // Column edges in twips, ascending; n edges make n - 1 columns.
    std::vector<int32_t> Edges;
    bool Percent = false;
    int32_t Total = 0;
    // The first row with one cell for each grid column. It carries the column widths; when it is
    // null, a sizing row does so instead.
    const TTableRow *FullRow = nullptr;
    // Whether each row ends in an extra cell of no width that carries the row's height.
    bool ExtraHeightCell = false;
    // Row spans of the first cells of vertical merges, by row and cell.
    std::vector<std::vector<int32_t>> Spans;
};

// Edges match within a tolerance, and a position that matches none counts as column 0.
int32_t ColumnOf(const TableGrid &grid, int32_t position)
{
    for (size_t k = 0; k < grid.Edges.size(); ++k)
        if (TwipsNearlyEqual(grid.Edges[k], position))
            return static_cast<int32_t>(k);
    return 0;
}

AnsiString WidthText(const TableGrid &grid, int32_t width)
{
    AnsiString value;
    if (grid.Percent && grid.Total > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", width * 100.0 / grid.Total);
        value = text;
        // Trims zeros behind the point: 2400 of 9600 goes from 25.00 to 25. The point stops the
        // loop, so 100.00 becomes 100 and not 1.
        while (value.back() == '0')
            value.pop_back();
        if (value.back() == '.')
            value.pop_back();
        value += '%';
    } else {
        value = TwipsToCssPt(width);
    }
    return "width:" + value + ";";
}

// Compares right edges and not cell numbers, because the same column can have another number in a
// row with more or fewer cells.
bool HasMergedAwayAt(const TTableRow &row, int32_t rightEdge)
{
    for (int32_t c = 0; c < row.CellCount && c < kMaxTableCells; ++c)
        if (TwipsNearlyEqual(row.Cells[c].RightEdge, rightEdge) && IsMergedAway(row.Cells[c]))
            return true;
    return false;
}

// Needs at least one row; WriteHtmlTable returns early when there is none.
TableGrid MakeGrid(const TDoc &doc, int32_t par, const std::vector<TTableRow *> &rows)
{
    TableGrid grid;
    grid.Edges = GetTableColumnEdges(doc, par, &rows, true);
    if (grid.Edges.size() >= 2)
        grid.Total = grid.Edges.back() - grid.Edges.front();
    grid.Percent = rows.front()->RelativeWidth > 0;
    grid.Spans.resize(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const TTableRow &row = *rows[r];
        if (!grid.FullRow && row.CellCount + 1 == static_cast<int32_t>(grid.Edges.size()))
            grid.FullRow = &row;
        grid.Spans[r].assign(static_cast<size_t>(std::max(0, row.CellCount)), 1);
        for (int32_t c = 0; c < row.CellCount && c < kMaxTableCells; ++c) {
            if (!row.Cells[c].MergeStart)
                continue;
            // Looks for the first row below without a merged-away cell at this edge: a merge that
            // starts in row 1 and continues in rows 2 and 3 stops at 4, so the span is 4 - 1 = 3.
            size_t below = r + 1;
            while (below < rows.size() && HasMergedAwayAt(*rows[below], row.Cells[c].RightEdge))
                ++below;
            grid.Spans[r][static_cast<size_t>(c)] = static_cast<int32_t>(below - r);
            grid.ExtraHeightCell = grid.ExtraHeightCell || row.Height != 0;
        }
    }
    return grid;
}

void WriteTableStart(THtmlWriteState &state, const TableGrid &grid, const TTableRow &first)
{
    AnsiString out = "<table style=\"border-spacing:0;border-collapse:collapse;";
    if (first.Alignment == 0 && first.LeftEdge != 0)
        out += "margin-left:" + TwipsToCssPt(first.LeftEdge) + ";";
    out += "width:";
    out += first.RelativeWidth > 0
               ? std::to_string(first.RelativeWidth / kRelativeWidthPerPercent) + "%"
               : TwipsToCssPt(grid.Total);
    if (first.Alignment == 1)
        out += ";margin-left:auto;margin-right:auto";
    else if (first.Alignment == 2)
        out += ";margin-left:auto;margin-right:0";
    HtmlWrite(state, out + "\">\r\n");
}

void WriteFillerCell(THtmlWriteState &state, const TableGrid &grid, int32_t columns, int32_t width)
{
    HtmlWrite(state, "<td colspan=\"" + std::to_string(columns) + "\" style=\"" +
                         WidthText(grid, width) + "border:none\"></td>\r\n");
}

// A cell's own margin wins over the row's, and a side set in neither gets 0.
int32_t Padding(const TTableRow &row, const TTableCell &cell, int side)
{
    int32_t value = cell.Margins[side];
    if (value == kUnsetTableValue)
        value = row.CellMargins[side];
    return value == kUnsetTableValue ? 0 : value;
}

void WriteCellStart(THtmlWriteState &state, const TableGrid &grid, const TTableRow &row, int32_t c,
                    int32_t span, int32_t columns, int32_t width)
{
    const TTableCell &cell = row.Cells[c];
    AnsiString out = "<td";
    out += cell.VerticalAlignment == 0   ? " valign=\"top\""
           : cell.VerticalAlignment == 1 ? " valign=\"middle\""
                                         : " valign=\"bottom\"";
    if (cell.MergeStart)
        out += " rowspan=\"" + std::to_string(span) + "\"";
    if (columns > 1)
        out += " colspan=\"" + std::to_string(columns) + "\"";
    out += " style=\"";
    // Compares addresses, so the row has to be the same object MakeGrid saw. Other rows leave the
    // widths out, because their cells may span several columns.
    if (&row == grid.FullRow)
        out += WidthText(grid, width);
    out += PaddingToCss(Padding(row, cell, csLeft), Padding(row, cell, csRight),
                        Padding(row, cell, csTop), Padding(row, cell, csBottom));
    if (cell.Background != kNoCellBackground)
        out += "background:" + ColorToHtml(static_cast<uint32_t>(cell.Background)) + ";";
    out += BordersToCss(cell.Borders[csLeft], cell.Borders[csRight], cell.Borders[csTop],
                        cell.Borders[csBottom]);
    HtmlWrite(state, out + "\">\r\n");
}

// Writes the row's cells from paragraph par on; returns the paragraph after the row.
int32_t WriteRow(THtmlWriteState &state, const TableGrid &grid, const TTableRow &row,
                 const std::vector<int32_t> &spans, int32_t par, int32_t tableEnd)
{
    TDoc &doc = state.Context.Doc;
    const int32_t height = std::abs(row.Height);
    HtmlWrite(state, height != 0 ? "<tr style=\"height:" + TwipsToCssPt(height) + "\">\r\n"
                                 : AnsiString("<tr>\r\n"));
    const int32_t leftColumn = ColumnOf(grid, row.LeftEdge);
    if (leftColumn > 0)
        WriteFillerCell(state, grid, leftColumn, row.LeftEdge - grid.Edges.front());
    // The left edge of the next cell. It moves on for merged-away cells too, or the cell after one
    // would count too many columns.
    int32_t previous = row.LeftEdge;
    for (int32_t c = 0; c < row.CellCount && c < kMaxTableCells; ++c) {
        if (par > tableEnd || IsRowEndPar(doc, par))
            break;
        TTextRange cellRange;
        GetCellRange(doc, par, cellRange);
        const TTableCell &cell = row.Cells[c];
        // A merged-away cell gets no td, since the rowspan from above already fills its place; its
        // paragraphs are skipped.
        if (!IsMergedAway(cell)) {
            // With edges 0, 2000, 5000 and 9000, a cell from 2000 to 9000 covers 3 - 1 = 2
            // columns.
            const int32_t columns = ColumnOf(grid, cell.RightEdge) - ColumnOf(grid, previous);
            WriteCellStart(state, grid, row, c, spans[static_cast<size_t>(c)], columns,
                           cell.RightEdge - previous);
            // WriteHtmlParagraphs starts at the current paragraph, so that has to be the cell's
            // first one.
            state.CurrentPar = cellRange.Start.Par;
            WriteHtmlParagraphs(state, cellRange.End.Par);
            HtmlWrite(state, "</td>\r\n");
        }
        previous = cell.RightEdge;
        par = cellRange.End.Par + 1;
    }
    const int32_t lastColumn = static_cast<int32_t>(grid.Edges.size()) - 1;
    // A row that ends short of the last edge is filled up with one borderless cell.
    if (const int32_t rest = lastColumn - ColumnOf(grid, previous); rest > 0)
        WriteFillerCell(state, grid, rest, grid.Edges.back() - previous);
    if (grid.ExtraHeightCell)
        HtmlWrite(state, "<td style=\"width:0;height:" + TwipsToCssPt(height) +
                             ";border:none\"></td>\r\n");
    HtmlWrite(state, "</tr>\r\n");
    while (par <= tableEnd && !IsRowEndPar(doc, par))
        ++par; // cells the row does not describe
    // Steps over the row's end paragraph to the first paragraph of the next row.
    return par + 1;
}

// One empty cell of no height per grid column sets the widths when no row has a cell for each
// column.
void WriteSizingRow(THtmlWriteState &state, const TableGrid &grid)
{
    HtmlWrite(state, "<tr style=\"height:0;border:none\">\r\n");
    for (size_t k = 1; k < grid.Edges.size(); ++k)
        HtmlWrite(state, "<td style=\"" + WidthText(grid, grid.Edges[k] - grid.Edges[k - 1]) +
                             "border:none\"></td>\r\n");
    if (grid.ExtraHeightCell)
        HtmlWrite(state, "<td style=\"width:0;border:none\"></td>\r\n");
    HtmlWrite(state, "</tr>\r\n");
}

} // namespace

void WriteHtmlTable(THtmlWriteState &state)
{
    TDoc &doc = state.Context.Doc;
    TTextRange range;
    const std::vector<TTableRow *> rows = GetTableRows(doc, state.CurrentPar, range);
    if (rows.empty()) {
        // A table paragraph without a row: written as an ordinary paragraph.
        WriteHtmlParagraph(state);
        return;
    }
    const TableGrid grid = MakeGrid(doc, state.CurrentPar, rows);
    WriteTableStart(state, grid, *rows.front());
    int32_t par = range.Start.Par;
    for (size_t r = 0; r < rows.size() && par <= range.End.Par; ++r)
        par = WriteRow(state, grid, *rows[r], grid.Spans[r], par, range.End.Par);
    if (!grid.FullRow)
        WriteSizingRow(state, grid);
    HtmlWrite(state, "</table>\r\n");
    // Set outright, because the cell writing moved the current paragraph and skipped cells may
    // have left it short of the table's end.
    state.CurrentPar = range.End.Par + 1;
}
