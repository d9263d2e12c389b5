#include "wordformats/doc/DocRowProps.h"

#include "document/TCharAttrs.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocBorderLines.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <algorithm>

namespace {

constexpr size_t kWord97CellSize = 20;
constexpr size_t kWord6CellSize = 10;
constexpr size_t kWord97CellBorders = 4;
constexpr size_t kWord6CellBorders = 2;
constexpr size_t kBrc80Size = 4;
constexpr size_t kBrcSize = 8;
constexpr size_t kWord6BrcSize = 2;
constexpr size_t kShading80Size = 2;
constexpr size_t kShadingSize = 10;
constexpr uint32_t kPercentWidthType = 2;
constexpr int32_t kMergedOnly = 1;
constexpr int32_t kMergeStartAndMerged = 3;

TBorderLine UnsetLine()
{
    TBorderLine line{};
    line.Width = line.Type = line.Color = line.Spacing = kWordUnset;
    return line;
}

void ResetCell(TDocCellProps &cell)
{
    cell.merged = cell.mergeStart = cell.verticalAlignment = kWordUnset;
    cell.relativeWidth = cell.shading = kWordUnset;
    for (int side = 0; side < kDocSideCount; ++side) {
        cell.borders[side] = UnsetLine();
        cell.margins[side] = kWordUnset;
    }
}

// The bytes after a count byte, no more than it counts.
std::string_view Counted(std::string_view operand)
{
    if (operand.empty())
        return {};
    return operand.substr(1,
                          std::min<size_t>(static_cast<uint8_t>(operand[0]), operand.size() - 1));
}

int32_t CellCount(const TDocRowProps &row)
{
    return row.cellCount == kWordUnset ? 0 : row.cellCount;
}

int32_t Boundary(const TDocRowProps &row, int32_t i)
{
    return row.boundaries[static_cast<size_t>(i)] == kWordUnset
               ? 0
               : row.boundaries[static_cast<size_t>(i)];
}

void ReadCellDescriptors(std::string_view cells, int32_t n, bool word97, TDocRowProps &row)
{
    const size_t size = word97 ? kWord97CellSize : kWord6CellSize;
    const platform::LittleEndianView v(cells);
    for (int32_t i = 0; i < n && v.Has(static_cast<size_t>(i) * size, size); ++i) {
        const size_t at = static_cast<size_t>(i) * size;
        TDocCellProps &cell = row.cells[static_cast<size_t>(i)];
        if (word97) {
            const uint16_t flags = v.U16(at);
            cell.merged = flags >> 5 & 1;
            cell.mergeStart = flags >> 6 & 1;
            cell.verticalAlignment = flags >> 7 & 3;
            cell.relativeWidth = (flags >> 14 & 1) && !(flags >> 15 & 1) ? 1 : 0;
        }
        for (int side = 0; side < kDocSideCount; ++side)
            cell.borders[side] =
                word97 ? DocBrc80(cells.substr(at + kWord97CellBorders + side * kBrc80Size))
                       : DocWord6Brc(cells.substr(at + kWord6CellBorders + side * kWord6BrcSize));
    }
}

// Cell definitions: the count, the boundaries, then as many descriptors as fit.
void DefineCells(std::string_view operand, bool word97, TDocRowProps &row)
{
    const platform::LittleEndianView v(operand);
    const int32_t n = std::min<int32_t>(v.U8(2), kDocMaxCells);
    const size_t boundaries = 3;
    row.cellCount = 0;
    for (int32_t i = 0; i <= n; ++i) {
        if (!v.Has(boundaries + 2 * static_cast<size_t>(i), 2))
            return;
        row.boundaries[static_cast<size_t>(i)] = v.S16(boundaries + 2 * static_cast<size_t>(i));
    }
    row.cellCount = n;
    const size_t cells = boundaries + 2 * static_cast<size_t>(n + 1);
    ReadCellDescriptors(operand.substr(std::min(cells, operand.size())), n, word97, row);
}

void MoveBoundaries(TDocRowProps &row, int32_t from, int32_t by)
{
    for (int32_t i = from; i <= CellCount(row); ++i)
        row.boundaries[static_cast<size_t>(i)] = Boundary(row, i) + by;
}

void SetLeftEdge(TDocRowProps &row, int32_t d)
{
    const int32_t gap = row.gapHalf == kWordUnset ? 0 : row.gapHalf;
    MoveBoundaries(row, 0, d - gap - Boundary(row, 0));
}

void SetGapHalf(TDocRowProps &row, int32_t g)
{
    const int32_t old = row.gapHalf == kWordUnset ? 0 : row.gapHalf;
    row.gapHalf = g;
    if (row.boundaries[0] != kWordUnset)
        row.boundaries[0] += old - g;
}

void TableBorders(std::string_view lines, size_t size, TBorderLine (*read)(std::string_view),
                  TDocRowProps &row)
{
    for (int i = 0; i < kDocTableLineCount && lines.size() >= (i + 1) * size; ++i)
        row.tableLines[i] = read(lines.substr(i * size));
}

void CellShading80(std::string_view shadings, TDocRowProps &row)
{
    const platform::LittleEndianView v(shadings);
    const size_t n = std::min<size_t>(shadings.size() / kShading80Size, kDocMaxCells);
    for (size_t i = 0; i < n; ++i) {
        const uint16_t shd = v.U16(i * kShading80Size);
        const uint32_t pattern = shd >> 10;
        row.cells[i].shading = DocIcoColor(pattern == kSolidPattern ? shd & 0x1F : shd >> 5 & 0x1F);
    }
}

int32_t ShadingColor(const TDocShading &shading)
{
    return shading.pattern == kSolidPattern ? shading.foreground : shading.background;
}

void CellShading(std::string_view shadings, TDocRowProps &row)
{
    const size_t n = std::min<size_t>(shadings.size() / kShadingSize, kDocMaxCells);
    for (size_t i = 0; i < n; ++i)
        row.cells[i].shading = ShadingColor(DocReadShading(shadings.substr(i * kShadingSize)));
}

void BorderColors(std::string_view colors, TDocSide side, TDocRowProps &row)
{
    const platform::LittleEndianView v(colors);
    const size_t n = std::min<size_t>(colors.size() / 4, kDocMaxCells);
    for (size_t i = 0; i < n; ++i)
        row.cells[i].borders[side].Color = v.S32(4 * i);
}

void BorderTypes(std::string_view types, TDocRowProps &row)
{
    const size_t n = std::min<size_t>(types.size() / kDocSideCount, kDocMaxCells);
    for (size_t i = 0; i < n; ++i)
        for (int side = 0; side < kDocSideCount; ++side)
            row.cells[i].borders[side].Type = static_cast<uint8_t>(types[i * kDocSideCount + side]);
}

// A first/limit pair clipped to the cells of the row record.
bool CellRange(uint32_t first, uint32_t limit, int32_t &f, int32_t &l)
{
    f = static_cast<int32_t>(std::min<uint32_t>(first, kDocMaxCells));
    l = static_cast<int32_t>(std::min<uint32_t>(limit, kDocMaxCells));
    return f < l;
}

void VerticalMerge(std::string_view bytes, TDocRowProps &row)
{
    const platform::LittleEndianView v(bytes);
    if (bytes.size() < 2 || v.U8(0) >= kDocMaxCells)
        return;
    TDocCellProps &cell = row.cells[v.U8(0)];
    const uint8_t value = v.U8(1);
    if (value == 0)
        cell.merged = cell.mergeStart = 0;
    else if (value == kMergedOnly) {
        cell.merged = 1;
        cell.mergeStart = 0;
    } else if (value == kMergeStartAndMerged)
        cell.merged = cell.mergeStart = 1;
}

void VerticalAlignment(std::string_view bytes, TDocRowProps &row)
{
    const platform::LittleEndianView v(bytes);
    int32_t f = 0;
    int32_t l = 0;
    if (bytes.size() < 3 || !CellRange(v.U8(0), v.U8(1), f, l))
        return;
    for (int32_t i = f; i < l; ++i)
        row.cells[static_cast<size_t>(i)].verticalAlignment = v.U8(2);
}

void SetMargins(int32_t *margins, uint8_t sides, int32_t width)
{
    for (int side = 0; side < kDocSideCount; ++side)
        if (sides >> side & 1)
            margins[side] = width;
}

void CellMargins(std::string_view bytes, bool defaults, TDocRowProps &row)
{
    const platform::LittleEndianView v(bytes);
    if (bytes.size() < 6)
        return;
    if (defaults) {
        SetMargins(row.defaultMargins, v.U8(2), v.U16(4));
        return;
    }
    int32_t f = 0;
    int32_t l = 0;
    if (CellRange(v.U8(0), v.U8(1), f, l))
        for (int32_t i = f; i < l; ++i)
            SetMargins(row.cells[static_cast<size_t>(i)].margins, v.U8(2), v.U16(4));
}

void InsertCells(const platform::LittleEndianView &v, TDocRowProps &row)
{
    const int32_t count = CellCount(row);
    const int32_t i = v.U8(0);
    const int32_t k = std::min<int32_t>(v.U8(1), kDocMaxCells - count);
    if (i > count || k <= 0)
        return;
    for (int32_t j = count; j >= i; --j) {
        row.boundaries[static_cast<size_t>(j + k)] = row.boundaries[static_cast<size_t>(j)];
        if (j < count)
            row.cells[static_cast<size_t>(j + k)] = row.cells[static_cast<size_t>(j)];
    }
    for (int32_t j = 0; j < k; ++j) {
        ResetCell(row.cells[static_cast<size_t>(i + j)]);
        row.boundaries[static_cast<size_t>(i + j + 1)] = Boundary(row, i + j) + v.U16(2);
    }
    row.cellCount = count + k;
}

void DeleteCells(const platform::LittleEndianView &v, TDocRowProps &row)
{
    const int32_t count = CellCount(row);
    const int32_t f = std::min<int32_t>(v.U8(0), count);
    const int32_t l = std::min<int32_t>(v.U8(1), count);
    if (f >= l)
        return;
    const int32_t removed = Boundary(row, l) - Boundary(row, f);
    for (int32_t j = l + 1; j <= count; ++j)
        row.boundaries[static_cast<size_t>(j - (l - f))] = Boundary(row, j) - removed;
    for (int32_t j = l; j < count; ++j)
        row.cells[static_cast<size_t>(j - (l - f))] = row.cells[static_cast<size_t>(j)];
    row.cellCount = count - (l - f);
}

void CellWidths(const platform::LittleEndianView &v, TDocRowProps &row)
{
    const int32_t count = CellCount(row);
    const int32_t f = std::min<int32_t>(v.U8(0), count);
    const int32_t l = std::min<int32_t>(v.U8(1), count);
    if (f >= l)
        return;
    const int32_t oldLimit = Boundary(row, l);
    for (int32_t i = f; i < l; ++i)
        row.boundaries[static_cast<size_t>(i + 1)] = Boundary(row, i) + v.S16(2);
    MoveBoundaries(row, l + 1, Boundary(row, l) - oldLimit);
}

void ApplyFixed(TDocSprm effect, const platform::LittleEndianView &v, TDocRowProps &row)
{
    switch (effect) {
    case TDocSprm::TAlignment:
        row.alignment = v.U16(0);
        break;
    case TDocSprm::TLeftEdge:
        SetLeftEdge(row, v.S16(0));
        break;
    case TDocSprm::TGapHalf:
        SetGapHalf(row, v.S16(0));
        break;
    case TDocSprm::TCantSplit:
        row.cantSplit = v.U8(0);
        break;
    case TDocSprm::THeaderRow:
        row.headerRow = v.U8(0);
        break;
    case TDocSprm::THeight:
        row.height = v.S16(0);
        break;
    case TDocSprm::TRelativeWidth:
        row.relativeWidth = v.U8(0) == kPercentWidthType ? v.U16(1) : 0;
        break;
    case TDocSprm::TInsertCells:
        InsertCells(v, row);
        break;
    case TDocSprm::TDeleteCells:
        DeleteCells(v, row);
        break;
    case TDocSprm::TCellWidths:
        CellWidths(v, row);
        break;
    default:
        break;
    }
}

} // namespace

void TDocRowProps::Reset()
{
    if (!touched)
        return;
    rowEnd = alignment = gapHalf = height = cantSplit = headerRow = kWordUnset;
    shading = cellCount = relativeWidth = kWordUnset;
    boundaries.fill(kWordUnset);
    for (TDocCellProps &cell : cells)
        ResetCell(cell);
    for (TBorderLine &line : tableLines)
        line = UnsetLine();
    for (int32_t &margin : defaultMargins)
        margin = kWordUnset;
    touched = false;
}

void DocRowSprm(TDocSprm effect, std::string_view operand, bool word97, TDocRowProps &row)
{
    row.touched = true;
    const std::string_view counted = Counted(operand);
    switch (effect) {
    case TDocSprm::TDefTable:
        DefineCells(operand, word97, row);
        break;
    case TDocSprm::TBorders80:
        if (word97)
            TableBorders(counted, kBrc80Size, DocBrc80, row);
        else
            TableBorders(operand, kWord6BrcSize, DocWord6Brc, row);
        break;
    case TDocSprm::TBorders:
        TableBorders(counted, kBrcSize, DocBrc, row);
        break;
    case TDocSprm::TCellShading80:
        CellShading80(counted, row);
        break;
    case TDocSprm::TCellShading:
        CellShading(counted, row);
        break;
    case TDocSprm::TBorderColorTop:
        BorderColors(counted, dsTop, row);
        break;
    case TDocSprm::TBorderColorLeft:
        BorderColors(counted, dsLeft, row);
        break;
    case TDocSprm::TBorderColorBottom:
        BorderColors(counted, dsBottom, row);
        break;
    case TDocSprm::TBorderColorRight:
        BorderColors(counted, dsRight, row);
        break;
    case TDocSprm::TVerticalMerge:
        VerticalMerge(counted, row);
        break;
    case TDocSprm::TVerticalAlignment:
        VerticalAlignment(counted, row);
        break;
    case TDocSprm::TCellMargins:
        CellMargins(counted, false, row);
        break;
    case TDocSprm::TDefaultMargins:
        CellMargins(counted, true, row);
        break;
    case TDocSprm::TTableShading:
        row.shading = ShadingColor(DocReadShading(counted));
        break;
    case TDocSprm::TBorderTypes:
        BorderTypes(counted, row);
        break;
    default:
        ApplyFixed(effect, platform::LittleEndianView(operand), row);
        break;
    }
}

namespace {

constexpr int kCellSideOf[kDocSideCount] = {csTop, csLeft, csBottom, csRight};
constexpr int kRowLineOf[kDocTableLineCount] = {
    rlTop, rlLeft, rlBottom, rlRight, rlInsideHorizontal, rlInsideVertical};

int32_t OrZero(int32_t value)
{
    return value == kWordUnset ? 0 : value;
}

TBorderLine CellLine(const TBorderLine &line)
{
    TBorderLine out{};
    out.Width = OrZero(line.Width);
    out.Type = OrZero(line.Type);
    out.Color = OrZero(line.Color);
    out.Spacing = OrZero(line.Spacing);
    return out;
}

void MakeCell(const TDocRowProps &props, int32_t i, TTableCell &cell)
{
    const TDocCellProps &source = props.cells[static_cast<size_t>(i)];
    InitCellRecord(cell);
    cell.RightEdge = Boundary(props, i + 1);
    cell.RelativeWidth = static_cast<uint8_t>(OrZero(source.relativeWidth));
    cell.VerticalAlignment = OrZero(source.verticalAlignment);
    cell.MergeStart = OrZero(source.mergeStart) != 0;
    cell.Merged = OrZero(source.merged) != 0;
    for (int side = 0; side < kDocSideCount; ++side) {
        cell.Borders[kCellSideOf[side]] = CellLine(source.borders[side]);
        if (source.margins[side] != kWordUnset)
            cell.Margins[kCellSideOf[side]] = source.margins[side];
    }
    cell.Background = source.shading == kWordUnset ? kNoCellBackground : source.shading;
}

} // namespace

void DocMakeTableRow(const TDocRowProps &props, TTableRow &row)
{
    InitTableRow(row);
    row.CellCount = std::clamp(props.cellCount, 0, kDocMaxCells);
    if (props.alignment != kWordUnset)
        row.Alignment = props.alignment;
    row.CellMargins[csLeft] = row.CellMargins[csRight] = OrZero(props.gapHalf);
    row.LeftEdge = Boundary(props, 0);
    if (props.height != kWordUnset)
        row.Height = props.height;
    if (props.cantSplit != kWordUnset)
        row.MayNotSplit = props.cantSplit != 0;
    if (props.headerRow != kWordUnset)
        row.HeaderRow = props.headerRow != 0;
    for (int line = 0; line < kDocTableLineCount; ++line)
        if (props.tableLines[line].Type != kWordUnset)
            row.Lines[kRowLineOf[line]] = props.tableLines[line];
    row.Background = props.shading == kWordUnset ? kNoCellBackground : props.shading;
    if (props.relativeWidth != kWordUnset)
        row.RelativeWidth = props.relativeWidth;
    for (int32_t i = 0; i < row.CellCount; ++i)
        MakeCell(props, i, row.Cells[i]);
    for (int side = 0; side < kDocSideCount; ++side)
        if (props.defaultMargins[side] != kWordUnset)
            row.CellMargins[kCellSideOf[side]] = props.defaultMargins[side];
}
