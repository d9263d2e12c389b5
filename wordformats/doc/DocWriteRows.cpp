/*
 * Appends a table row's properties to the property block of the paragraph that ends the row; for
 * other paragraphs the block stays as it was. DocAppendRowProps first settles which cells the save
 * covers and the table's indent, then passes the same cell range to each helper, so that all
 * per-cell arrays start at the same cell. Borders and shading go out first in the old palette
 * forms and later in the forms with full colours. Facts about the whole table are kept in the
 * writer's CurrentTable from one row to the next.
 */
#include "wordformats/doc/DocWriteRows.h"

#include "document/BorderLineType.h"
#include "document/TDoc.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "foundation/colors/HighlightColors.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocWriteProps.h"

#include <algorithm>
#include <climits>

namespace {

constexpr uint8_t kPercentWidth = 2;
constexpr uint8_t kTwipsWidth = 3;
constexpr uint8_t kPaddingSize = 6;
constexpr uint8_t kRowEndByte = 6;
constexpr int kShd80BackShift = 5;
constexpr uint16_t kMergedFlag = 1 << 5;
constexpr uint16_t kMergeStartFlag = 1 << 6;
constexpr int kVerticalAlignShift = 7;
constexpr uint16_t kRelativeWidthFlag = 1 << 14;

// Padding sides in the order and with the bits of the format.
struct Side
{
    int side;
    uint8_t bit;
};
constexpr Side kPaddingSides[] = {{csTop, 1}, {csLeft, 2}, {csBottom, 4}, {csRight, 8}};
// Border sides in TC80 order.
constexpr int kBorderSides[] = {csTop, csLeft, csBottom, csRight};
constexpr uint16_t kColorSprms[] = {kSprmTCellTopColor, kSprmTCellLeftColor, kSprmTCellBottomColor,
                                    kSprmTCellRightColor};

// The range of cells to write, both ends included. The shift is the width of the cells left out
// before it, which is taken off each right edge.
struct TWrittenCells
{
    int32_t first = 0;
    int32_t last = -1; // inclusive
    int32_t shift = 0;
};

TWrittenCells CellsToWrite(const TDocWriter &writer, int32_t index, const TTableRow &row)
{
    TWrittenCells cells{0, row.CellCount - 1, 0};
    const TTextRange &saved = writer.Context.Options.Range;
    // Only the main story is cut to the saved range; rows in other stories are written whole.
    if (writer.Doc.StoryOfPar(index) != spMain)
        return cells;
    TTextRange rowRange;
    GetRowRange(writer.Doc, index, rowRange);
    for (int32_t k = 0; k < row.CellCount; ++k) {
        TTextRange cell;
        GetCellRangeAfter(writer.Doc, rowRange.Start.Par, k, cell);
        // Each cell that ends before the range moves first past it, and the first cell that starts
        // after the range sets last; the test on last keeps later cells from raising it again.
        // With four cells and a range over the second and third, the result is 1 to 2.
        if (cell.End.Par < saved.Start.Par)
            cells.first = k + 1;
        else if (cell.Start.Par > saved.End.Par && cells.last >= k)
            cells.last = k - 1;
    }
    // A row that lies wholly before the range keeps its last cell, and one wholly after it comes
    // out as 0 to -1, a count of zero. Without the second clamp first would be -1 and index
    // outside the cells.
    cells.first = std::min(cells.first, cells.last);
    cells.first = std::max(cells.first, 0);
    // With the row's left edge at -100 and the first written cell starting at 2300, the shift is
    // 2400. A right edge of 5000 is then written as 2600, and the cell keeps its width of 2700.
    if (cells.first > 0)
        cells.shift = row.Cells[cells.first - 1].RightEdge - row.LeftEdge;
    return cells;
}

// The first cell's own margin wins over the row's, and an unset one counts as 0.
int32_t LeftPadding(const TTableRow &row)
{
    const int32_t own = row.CellCount > 0 ? row.Cells[0].Margins[csLeft] : kUnsetTableValue;
    if (own != kUnsetTableValue)
        return own;
    return row.CellMargins[csLeft] == kUnsetTableValue ? 0 : row.CellMargins[csLeft];
}

int32_t TableIndent(TDocWriter &writer, int32_t index, bool &wholeTable)
{
    TDocWriter::TableFacts &facts = writer.CurrentTable;
    // The facts are worked out at the first row met in a table and reused while the index stays
    // within its paragraphs, which spares going through all the rows again for each one.
    if (index < facts.FirstPar || index > facts.LastPar) {
        TTextRange table;
        const std::vector<TTableRow *> rows = GetTableRows(writer.Doc, index, table);
        const TTextRange &saved = writer.Context.Options.Range;
        facts.FirstPar = table.Start.Par;
        facts.LastPar = table.End.Par;
        facts.Whole = writer.Doc.StoryOfPar(index) != spMain ||
                      (table.Start.Par >= saved.Start.Par && table.End.Par <= saved.End.Par);
        int32_t indent = INT32_MAX;
        // The indent is where the leftmost text starts, not the leftmost border: rows with left
        // edges at -108 and 0 and a padding of 108 give 0. Every row of the table gets this same
        // value.
        for (const TTableRow *row : rows)
            indent = std::min(indent, row->LeftEdge + LeftPadding(*row));
        facts.Indent = indent == INT32_MAX ? 0 : indent;
    }
    wholeTable = facts.Whole;
    return facts.Indent;
}

void PutTc80(std::string &out, const TTableCell &cell)
{
    uint16_t flags = 0;
    // The cell that starts a merge carries both flags and the cells merged into it only the first.
    // A starting cell with vertical alignment 1 gives 0x20 + 0x40 + 0x80 = 0xE0.
    if (cell.Merged || cell.MergeStart)
        flags |= kMergedFlag;
    if (cell.MergeStart)
        flags |= kMergeStartFlag;
    flags |= static_cast<uint16_t>((std::clamp(cell.VerticalAlignment, 0, 2) & 3)
                                   << kVerticalAlignShift);
    if (cell.RelativeWidth)
        flags |= kRelativeWidthFlag;
    PutWord(out, flags);
    // The width word stays 0; with the flags and four borders of four bytes it makes up the 20
    // bytes PutDefTable counts for a cell.
    PutWord(out, 0);
    for (int side : kBorderSides)
        PutLong(out, DocBrc80(cell.Borders[side]));
}

void PutDefTable(std::string &out, const TTableRow &row, const TWrittenCells &cells)
{
    constexpr uint32_t kPerCell = 22;
    constexpr uint32_t kFixed = 4;
    const auto n = static_cast<uint32_t>(cells.last - cells.first + 1);
    PutWord(out, kSprmTDefTable);
    // A cell takes 22 bytes, two for its right edge and 20 for its TC80. This SPRM's size word is
    // one more than the bytes that follow it: three cells give 70, with 69 bytes behind.
    PutWord(out, kPerCell * n + kFixed);
    PutByte(out, n);
    PutWord(out, static_cast<uint32_t>(row.LeftEdge));
    for (int32_t k = cells.first; k <= cells.last; ++k)
        PutWord(out, static_cast<uint32_t>(row.Cells[k].RightEdge - cells.shift));
    for (int32_t k = cells.first; k <= cells.last; ++k)
        PutTc80(out, row.Cells[k]);
}

// Shading arrays may end early, so they stop at the last shaded cell; -1 means there is none and
// no array is needed.
int32_t LastShadedCell(const TTableRow &row, const TWrittenCells &cells)
{
    int32_t last = -1;
    for (int32_t k = cells.first; k <= cells.last; ++k)
        if (row.Cells[k].Background != kNoCellBackground)
            last = k;
    return last;
}

void PutShading(std::string &out, const TTableRow &row, const TWrittenCells &cells)
{
    const int32_t last = LastShadedCell(row, cells);
    if (last >= 0) {
        const auto n = static_cast<uint32_t>(last - cells.first + 1);
        PutWord(out, kSprmTDefTableShd80);
        PutByte(out, 2 * n);
        // Unshaded cells before the last shaded one still get an entry, since an entry belongs to
        // a cell only by its position.
        for (int32_t k = cells.first; k <= last; ++k) {
            const auto color = static_cast<uint32_t>(row.Cells[k].Background);
            const int32_t ico =
                color == kAutomaticColor ? 0 : NearestHighlightColor(color, kDocWhite);
            // The background index sits above the five bits of the foreground: index 7 is written
            // as 224, with the foreground automatic.
            PutWord(out, static_cast<uint32_t>(ico) << kShd80BackShift);
        }
    }
    if (row.Background != kNoCellBackground) {
        PutWord(out, kSprmTSetShdTable);
        DocAppendShd(out, static_cast<uint32_t>(row.Background));
    }
}

void PutPaddings(std::string &out, const TTableRow &row, const TWrittenCells &cells)
{
    constexpr uint8_t kOneCell = 1;
    for (int32_t k = cells.first; k <= cells.last; ++k)
        for (const Side &side : kPaddingSides) {
            const int32_t padding = row.Cells[k].Margins[side.side];
            // Only an unset padding is skipped. A padding of 0 has to be written, because it
            // overrides the row's default.
            if (padding == kUnsetTableValue)
                continue;
            PutWord(out, kSprmTCellPadding);
            PutByte(out, kPaddingSize);
            // The cells are numbered from the first one written, and the second number lies one
            // past the end: cell 3 in a range that starts at 2 is given as 1 and 2.
            PutByte(out, static_cast<uint32_t>(k - cells.first));
            PutByte(out, static_cast<uint32_t>(k - cells.first + kOneCell));
            PutByte(out, side.bit);
            PutByte(out, kTwipsWidth);
            PutWord(out, static_cast<uint32_t>(padding));
        }
    for (const Side &side : kPaddingSides) {
        const int32_t padding = row.CellMargins[side.side];
        // For the row's defaults 0 is left out too, as there is nothing beneath them to override.
        if (padding == 0 || padding == kUnsetTableValue)
            continue;
        PutWord(out, kSprmTCellPaddingDefault);
        PutByte(out, kPaddingSize);
        PutByte(out, 0);
        PutByte(out, kOneCell);
        PutByte(out, side.bit);
        PutByte(out, kTwipsWidth);
        PutWord(out, static_cast<uint32_t>(padding));
    }
}

void PutBorderExtras(std::string &out, const TTableRow &row, const TWrittenCells &cells)
{
    const auto n = static_cast<uint32_t>(cells.last - cells.first + 1);
    bool lackingTypes = false;
    bool exactColors = true;
    for (int32_t k = cells.first; k <= cells.last; ++k)
        for (int side : kBorderSides) {
            const TBorderLine &line = row.Cells[k].Borders[side];
            lackingTypes = lackingTypes || DocBrc80LacksType(line);
            if (TBorderLineType(line.Type) != TBorderLineType::None &&
                IsNonHighlightColor(static_cast<uint32_t>(line.Color)))
                exactColors = false;
        }
    // One line a BRC80 cannot name is enough to write the types of all the cells, four bytes for
    // each in the order of the TC80 borders.
    if (lackingTypes) {
        PutWord(out, kSprmTCellBrcType);
        PutByte(out, 4 * n);
        for (int32_t k = cells.first; k <= cells.last; ++k)
            for (int side : kBorderSides)
                PutByte(out, static_cast<uint32_t>(row.Cells[k].Borders[side].Type));
    }
    if (exactColors)
        return;
    // Colours are grouped the other way round from the types: one SPRM for each side, holding that
    // side's colour for every written cell. Lines of type None are included to keep the positions.
    for (size_t s = 0; s < std::size(kBorderSides); ++s) {
        PutWord(out, kColorSprms[s]);
        PutByte(out, 4 * n);
        for (int32_t k = cells.first; k <= cells.last; ++k)
            PutLong(out, static_cast<uint32_t>(row.Cells[k].Borders[kBorderSides[s]].Color));
    }
}

void PutCellShading(std::string &out, const TTableRow &row, const TWrittenCells &cells)
{
    const int32_t last = LastShadedCell(row, cells);
    if (last < 0)
        return;
    const auto n = static_cast<uint32_t>(last - cells.first + 1);
    // The same array goes out under both codes, for readers that look at only one of them.
    for (uint16_t sprm : {kSprmTDefTableShd, kSprmTDefTableShdRaw}) {
        PutWord(out, sprm);
        PutByte(out, kDocShdSize * n);
        for (int32_t k = cells.first; k <= last; ++k)
            DocAppendShdBody(out, static_cast<uint32_t>(row.Cells[k].Background));
    }
}

} // namespace

void DocAppendRowProps(TDocWriter &writer, int32_t index, std::string &block)
{
    if (!IsRowEndPar(writer.Doc, index))
        return;
    const TTableRow *row = GetTableRow(writer.Doc, index);
    if (row == nullptr || row->CellCount <= 0)
        return;
    const TWrittenCells cells = CellsToWrite(writer, index, *row);
    bool wholeTable = false;
    const int32_t indent = TableIndent(writer, index, wholeTable);
    PutWord(block, kSprmPFTtp);
    PutByte(block, 1);
    PutWord(block, kSprmTDxaGapHalf);
    // This is the row's own margin; a different padding in the first cell goes out with the cell
    // paddings and counts towards the indent.
    PutWord(block, static_cast<uint32_t>(row->CellMargins[csLeft] == kUnsetTableValue
                                             ? 0
                                             : row->CellMargins[csLeft]));
    PutDefTable(block, *row, cells);
    PutWord(block, kSprmTDyaRowHeight);
    PutWord(block, static_cast<uint32_t>(row->Height));
    // The percentage is that of the full table, so a saved part of it goes without and keeps the
    // widths of its cell edges.
    if (wholeTable && row->RelativeWidth != 0) {
        PutWord(block, kSprmTTableWidth);
        PutByte(block, kPercentWidth);
        PutWord(block, static_cast<uint32_t>(row->RelativeWidth));
    }
    if (row->MayNotSplit) {
        PutWord(block, kSprmTFCantSplit);
        PutByte(block, 1);
    }
    if (row->HeaderRow) {
        PutWord(block, kSprmTTableHeader);
        PutByte(block, 1);
    }
    for (uint16_t sprm : {kSprmTJc90, kSprmTJc}) {
        PutWord(block, sprm);
        PutWord(block, static_cast<uint32_t>(row->Alignment));
    }
    PutShading(block, *row, cells);
    PutPaddings(block, *row, cells);
    PutWord(block, kSprmTTableIndent);
    PutByte(block, kTwipsWidth);
    PutWord(block, static_cast<uint32_t>(indent));
    PutBorderExtras(block, *row, cells);
    PutCellShading(block, *row, cells);
    PutByte(block, kRowEndByte);
}
