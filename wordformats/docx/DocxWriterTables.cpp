// Tables of the DOCX writer: a run of table rows becomes one "w:tbl" whose grid holds
// every cell boundary of its rows.
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "files/WriterToolkit.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxWriterBody.h"
#include "wordformats/docx/DocxWriterFormats.h"

#include <algorithm>

namespace {

// Indexed by the row's Alignment, which WriteTableProps checks to be 0 to 2 before it reads the
// array.
constexpr const char *kTableAligns[] = {"left", "center", "right"};
constexpr const char *kCellAligns[] = {"top", "center", "bottom"};

// One row to write, clipped to the range asked for. When the range starts or ends inside a row,
// Range covers less than the row, while Row still describes the whole of it.
struct TRowPart
{
    TTableRow *Row = nullptr;
    TTextRange Range{}; // the part of the row inside the written range
};

// Counts a paragraph towards the save progress only when it belongs to the main text, so
// paragraphs of other stories leave ProgressPosition alone.
void ReportProgress(TDocxWriterState &state, int32_t index)
{
    if (state.Context.Doc.StoryOfPar(index) != spMain)
        return;
    ++state.Context.ProgressPosition;
    ReportSaveProgress(state.Context);
}

// The type "dxa" means twentieths of a point, and the number is written as it stands, so callers
// must pass widths and edges already in that unit.
void WriteWidth(TXML *parent, const char *name, int32_t width)
{
    TXML *node = TXML::AddWordElement(parent, name);
    TXML::AddWordAttribute(node, "type", "dxa");
    TXML::AddWordAttributeInt(node, "w", width);
}

// Writes the sides that are set and, given a reference, differ from it. With a reference of 100 on
// every side and margins of 100 left and 150 right, only "right" is written. The side constants
// index both arrays, so the order of the output does not depend on their values.
void WriteMargins(TXML *parent, const char *name, const int32_t (&margins)[4],
                  const int32_t *reference)
{
    TXML *node = TXML::AddWordElement(parent, name);
    constexpr std::pair<int, const char *> sides[] = {
        {csLeft, "left"}, {csRight, "right"}, {csTop, "top"}, {csBottom, "bottom"}};
    for (auto [side, sideName] : sides)
        if (margins[side] != kUnsetTableValue &&
            (reference == nullptr || reference[side] != margins[side]))
            WriteWidth(node, sideName, margins[side]);
}

void WriteShading(TXML *parent, int32_t color)
{
    TXML::AddWordAttribute(TXML::AddWordElement(parent, "shd"), "fill", DocxColorText(color));
}

// Serves both the table's own properties and a later row's exceptions to them. Without a reference
// it writes the row's settings in full; with one, margins and alignment equal to the reference are
// left out.
void WriteTableProps(const TTableRow *reference, const TTableRow &row, TXML *element)
{
    WriteMargins(element, "tblCellMar", row.CellMargins,
                 reference ? reference->CellMargins : nullptr);
    if ((reference == nullptr || reference->Alignment != row.Alignment) && row.Alignment >= 0 &&
        row.Alignment < 3)
        DocxAddVal(element, "jc", kTableAligns[row.Alignment]);
    if (row.RelativeWidth != 0) {
        TXML *width = TXML::AddWordElement(element, "tblW");
        TXML::AddWordAttribute(width, "type", "pct");
        TXML::AddWordAttributeInt(width, "w", row.RelativeWidth);
    }
    // A row without a background still gets a shading element when the reference has one, since it
    // would otherwise take on the table's colour.
    if (row.Background != kNoCellBackground ||
        (reference != nullptr && reference->Background != row.Background))
        WriteShading(element, row.Background);
}

// Returns the position of the first grid edge not less than the given one, so the grid must be
// sorted ascending. With edges 0, 1000, 2500 and 4000, the edge 2500 gives 2.
int32_t GridIndex(const std::vector<int32_t> &grid, int32_t edge)
{
    return static_cast<int32_t>(std::lower_bound(grid.begin(), grid.end(), edge) - grid.begin());
}

// The cell count is clamped to the size of the cell array before it is used as an index. A row
// without cells ends where it begins, at its left edge.
int32_t RightEdgeOfLastCell(const TTableRow &row)
{
    const int32_t count = std::clamp(row.CellCount, 0, kMaxTableCells);
    return count > 0 ? row.Cells[count - 1].RightEdge : row.LeftEdge;
}

void WriteRowProps(const TTableRow &row, const std::vector<int32_t> &grid, int32_t left, TXML *tr)
{
    TXML *trPr = TXML::AddWordElement(tr, "trPr");
    // Grid columns to the left of the row's first cell. In a grid of 0, 1000, 2500 and 4000, a row
    // starting at 1000 skips one column.
    if (const int32_t before = GridIndex(grid, row.LeftEdge); before > 0)
        DocxAddValInt(trPr, "gridBefore", before);
    // The grid has one column fewer than it has edges. With the four edges 0, 1000, 2500 and 4000,
    // a row ending at 2500 leaves 3 - 2 = 1 column after it.
    const int32_t after =
        static_cast<int32_t>(grid.size()) - 1 - GridIndex(grid, RightEdgeOfLastCell(row));
    if (after > 0)
        DocxAddValInt(trPr, "gridAfter", after);
    if (row.LeftEdge != left)
        WriteWidth(trPr, "wBefore", row.LeftEdge);
    // The sign of the height carries its rule: 0 is automatic, 300 means at least 300, and -300
    // means exactly 300. The value itself is therefore written without its sign.
    TXML *height = TXML::AddWordElement(trPr, "trHeight");
    TXML::AddWordAttributeInt(height, "val", std::abs(row.Height));
    TXML::AddWordAttribute(height, "hRule",
                           row.Height == 0  ? "auto"
                           : row.Height < 0 ? "exact"
                                            : "atLeast");
    if (row.MayNotSplit)
        TXML::AddWordElement(trPr, "cantSplit");
    if (row.HeaderRow)
        TXML::AddWordElement(trPr, "tblHeader");
}

void WriteCellProps(const TTableRow &row, int32_t c, const std::vector<int32_t> &grid, TXML *tc)
{
    const TTableCell &cell = row.Cells[c];
    TXML *tcPr = TXML::AddWordElement(tc, "tcPr");
    // A cell stores only its right edge; its left edge is the previous cell's right edge, or the
    // row's left edge for the first cell. A cell from 1000 to 4000 in a grid of 0, 1000, 2500 and
    // 4000 spans 3 - 1 = 2 columns.
    const int32_t previous = c == 0 ? row.LeftEdge : row.Cells[c - 1].RightEdge;
    if (const int32_t span = GridIndex(grid, cell.RightEdge) - GridIndex(grid, previous); span > 1)
        DocxAddValInt(tcPr, "gridSpan", span);
    WriteMargins(tcPr, "tcMar", cell.Margins, nullptr);
    if (cell.RelativeWidth) {
        TXML *comment = TXML::AddElement(tcPr, "qmr:tcRelativeWidth");
        comment->Tag = 1;
    }
    // A cell flagged both as start and as merged counts as the start, so it opens a new vertical
    // merge instead of continuing the one above.
    if (cell.MergeStart || cell.Merged)
        DocxAddVal(tcPr, "vMerge", cell.MergeStart ? "restart" : "continue");
    // Any value other than 1 or 2 falls back to 0, top, which also keeps the array index in
    // bounds.
    const int32_t align =
        cell.VerticalAlignment == 1 || cell.VerticalAlignment == 2 ? cell.VerticalAlignment : 0;
    DocxAddVal(tcPr, "vAlign", kCellAligns[align]);
    TXML *borders = TXML::AddWordElement(tcPr, "tcBorders");
    constexpr std::pair<int, const char *> sides[] = {
        {csLeft, "left"}, {csRight, "right"}, {csTop, "top"}, {csBottom, "bottom"}};
    for (auto [side, name] : sides)
        DocxWriteBorder(cell.Borders[side], TXML::AddWordElement(borders, name), false);
    if (cell.Background != kNoCellBackground)
        WriteShading(tcPr, cell.Background);
}

// Steps from cell to cell by jumping past each cell's last paragraph, and stops at the row end
// paragraph, which gets no "w:tc". The content goes back through DocxWriteBlocks, clipped to the
// part, so a partly covered cell yields only its covered text.
void WriteCells(TDocxWriterState &state, const TRowPart &part, const std::vector<int32_t> &grid,
                TXML *tr)
{
    const TDoc &doc = state.Context.Doc;
    for (int32_t p = part.Range.Start.Par; p <= part.Range.End.Par && !IsRowEndPar(doc, p);) {
        const int32_t c = GetCellIndex(doc, p);
        TTextRange cell;
        GetCellRange(doc, p, cell);
        TTextRange cut;
        // The index must be valid before WriteCellProps reads the cell with it; a paragraph that
        // gives no usable cell ends the row here.
        if (c < 0 || c >= std::min(part.Row->CellCount, kMaxTableCells) ||
            !IntersectRanges(&cut, cell, part.Range))
            break;
        TXML *tc = TXML::AddWordElement(tr, "tc");
        WriteCellProps(*part.Row, c, grid, tc);
        DocxWriteBlocks(state, cut, tc);
        p = cell.End.Par + 1;
    }
}

// Gathers consecutive rows until the range ends or a paragraph lies outside a table. A paragraph
// without a row record also stops it, so the result may be empty; WriteTable handles that case.
std::vector<TRowPart> CollectRows(TDocxWriterState &state, const TTextRange &range)
{
    const TDoc &doc = state.Context.Doc;
    std::vector<TRowPart> rows;
    for (int32_t p = range.Start.Par; p <= range.End.Par && IsParInTable(doc, p);) {
        TTextRange rowRange;
        GetRowRange(doc, p, rowRange);
        TRowPart part;
        part.Row = GetTableRow(doc, p);
        if (part.Row == nullptr || !IntersectRanges(&part.Range, rowRange, range))
            break;
        rows.push_back(part);
        p = rowRange.End.Par + 1;
    }
    return rows;
}

// Returns the range after the table.
TTextRange WriteTable(TDocxWriterState &state, const TTextRange &range, TXML *container)
{
    const std::vector<TRowPart> rows = CollectRows(state, range);
    // A paragraph that counts as in a table but yields no row is written as a plain one. Moving
    // the start to the next paragraph keeps the loop in DocxWriteBlocks advancing.
    if (rows.empty()) {
        DocxWriteParagraph(state, range.Start.Par, range.Start.Offset, -1, container);
        TTextRange rest = range;
        SetPos(range.Start.Par + 1, 0, rest.Start);
        return rest;
    }
    std::vector<TTableRow *> tableRows;
    // The leftmost edge of all the rows becomes the table's indent, as a later row may begin
    // further left than the first.
    int32_t left = rows.front().Row->LeftEdge;
    for (const TRowPart &part : rows) {
        tableRows.push_back(part.Row);
        left = std::min(left, part.Row->LeftEdge);
    }
    const std::vector<int32_t> grid =
        GetTableColumnEdges(state.Context.Doc, range.Start.Par, &tableRows, false);
    // While the depth is not zero, DocxWriteBlocks treats cell paragraphs as plain text. Without
    // this, writing a cell would start the same table again and recurse without end. The decrement
    // after the rows must stay paired with it.
    ++state.TableDepth;
    TXML *tbl = TXML::AddWordElement(container, "tbl");
    TXML *tblPr = TXML::AddWordElement(tbl, "tblPr");
    WriteTableProps(nullptr, *rows.front().Row, tblPr);
    WriteWidth(tblPr, "tblInd", left);
    TXML::AddWordAttribute(TXML::AddWordElement(tblPr, "tblLayout"), "type", "fixed");
    TXML *tblGrid = TXML::AddWordElement(tbl, "tblGrid");
    // Neighbouring edges give the column widths: 0, 1000, 2500 and 4000 become columns of 1000,
    // 1500 and 1500.
    for (size_t i = 1; i < grid.size(); ++i)
        TXML::AddWordAttributeInt(TXML::AddWordElement(tblGrid, "gridCol"), "w",
                                  grid[i] - grid[i - 1]);
    for (size_t r = 0; r < rows.size(); ++r) {
        TXML *tr = TXML::AddWordElement(tbl, "tr");
        // The table's properties came from the first row, so each later row states its differences
        // from that row as exceptions.
        if (r > 0)
            WriteTableProps(rows.front().Row, *rows[r].Row, TXML::AddWordElement(tr, "tblPrEx"));
        WriteRowProps(*rows[r].Row, grid, left, tr);
        WriteCells(state, rows[r], grid, tr);
        // The row end paragraph gets no "w:p" of its own, so markers ending there are passed on
        // for deferral. A part cut off before its row end skips this.
        if (IsRowEndPar(state.Context.Doc, rows[r].Range.End.Par))
            DocxDeferMarkerEnds(state, rows[r].Range.End.Par);
        ReportProgress(state, rows[r].Range.End.Par);
    }
    --state.TableDepth;
    TTextRange rest = range;
    rest.Start = rows.back().Range.End;
    const TPar *par = state.Context.Doc.ParagraphAt(rest.Start.Par);
    // When the last row stops at the end of its paragraph and the range goes on, writing resumes
    // at the next paragraph's start, so the row end is not written again.
    if (ComparePos(rest.Start, rest.End) < 0 && par && rest.Start.Offset >= par->Length())
        SetPos(rest.Start.Par + 1, 0, rest.Start);
    return rest;
}

// Writes plain paragraphs from the range's start; returns the range left at the first
// table paragraph, or an empty range.
TTextRange WritePlain(TDocxWriterState &state, const TTextRange &range, TXML *container)
{
    const TDoc &doc = state.Context.Doc;
    TTextRange rest = range;
    // An empty rest is the default result; it stays so unless a table paragraph stops the loop.
    rest.Start = rest.End;
    for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
        // The first paragraph is written without this test, so each call makes progress. Inside a
        // cell the test is off, because every paragraph there is in a table.
        if (p > range.Start.Par && state.TableDepth == 0 && IsParInTable(doc, p)) {
            SetPos(p, 0, rest.Start);
            return rest;
        }
        const int32_t start = p == range.Start.Par ? range.Start.Offset : 0;
        const int32_t end = p == range.End.Par ? range.End.Offset : -1;
        DocxWriteParagraph(state, p, start, end, container);
        ReportProgress(state, p);
    }
    return rest;
}

} // namespace

// Alternates between plain stretches and tables, each call returning what is left of the range.
// Cell content arrives here again from WriteCells and is then written as plain paragraphs.
void DocxWriteBlocks(TDocxWriterState &state, TTextRange range, TXML *container)
{
    const TDoc &doc = state.Context.Doc;
    // Lets an empty range through once, so that a range whose start equals its end still writes
    // its paragraph.
    bool first = true;
    while (first || ComparePos(range.Start, range.End) < 0) {
        first = false;
        if (range.Start.Par > range.End.Par || range.Start.Par >= doc.ParagraphCount())
            return;
        if (state.TableDepth != 0 || !IsParInTable(doc, range.Start.Par))
            range = WritePlain(state, range, container);
        else
            range = WriteTable(state, range, container);
    }
}
