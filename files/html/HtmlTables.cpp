// Tables of the HTML reader: rows of at most 63 cells, row spans as covered cells, and
// column widths worked out from the first row when the table ends.
#include "document/BorderLineType.h"
#include "files/html/HtmlConvert.h"

#include "document/TInlineCode.h"
#include "files/LoadStateFlags.h"
#include "files/html/HtmlCss.h"
#include "files/html/HtmlVocabulary.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// In twips, an eighth of an inch. It applies only to columns for which the first row gives no
// width.
constexpr int32_t kMinColumnWidth = 180;

bool IsCellTag(int32_t tag)
{
    return tag == HtmlTag("td") || tag == HtmlTag("th");
}

// The innermost open element is last and is left out, so a table does not count itself. A cell of
// an outer table gets 1, a cell of a table nested in it 2. The list must not be empty.
int32_t TablesAround(const THtmlReadState &state)
{
    return static_cast<int32_t>(
        std::count_if(state.Open.begin(), state.Open.end() - 1, [](const THtmlElementState *open) {
            return open->Tag() == HtmlTag("table");
        }));
}

const THtmlElementState *Parent(const THtmlReadState &state)
{
    return state.Open.size() >= 2 ? state.Open[state.Open.size() - 2] : nullptr;
}

bool HasChild(const TXML *node, int32_t tag)
{
    return TXML::FindChildByTag(const_cast<TXML *>(node), tag) != TXML::EmptyNode();
}

void NoBorders(TTableCell &cell)
{
    for (TBorderLine &line : cell.Borders) {
        line.Type = BorderTypeNumber(TBorderLineType::None);
        line.Color = kAutoColor;
    }
}

// CellCount is also the index of the cell being built, because it goes up only when a cell ends.
// It must be below the cell limit here, which EnsureCellRoom sees to.
THtmlCellSpan &SpanOfCellBeingBuilt(THtmlReadState &state)
{
    return state.Rows.back().Spans[static_cast<size_t>(state.Row->CellCount)];
}

// The number of an attribute value; what does not parse counts as 0.
int32_t NumberOf(const WideString &value)
{
    const AnsiString text = platform::WideToUtf8(value);
    int64_t number = 0;
    // Parsing stops at the first character that is no digit: "3px" gives 3, "abc" and "+3" give 0.
    // Negative numbers become 0 and too large ones INT32_MAX.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? 0 : INT32_MAX;
    return error == std::errc() ? static_cast<int32_t>(std::clamp<int64_t>(number, 0, INT32_MAX))
                                : 0;
}

// Makes room for one more cell: a full row ends and the next one starts.
void EnsureCellRoom(THtmlReadState &state)
{
    if (state.Row->CellCount < kMaxTableCells)
        return;
    HtmlEndRow(state);
    StartHtmlRow(state);
}

TTableRow &RowOf(const THtmlReadState &state, const THtmlRow &row)
{
    return *state.Doc.TableRow(row.Handle);
}

// A colspan of 0 or one that was never set takes up one column.
int32_t SpanColumns(const THtmlCellSpan &span)
{
    return std::max(span.Columns, 1);
}

// A negative width is a percentage of the text area: -50 with an area of 9000 gives 4500. Both
// forms are held to the area.
int32_t TableWidth(const THtmlElementState &table, const THtmlReadState &state)
{
    if (table.TableWidth < 0)
        return platform::MulDiv(state.AreaWidth, std::min(100, -table.TableWidth), 100);
    return std::min(table.TableWidth, state.AreaWidth);
}

// The column count is the largest sum of spans in any row, and the first row supplies the widths.
// With a width of 9000, a first cell of 3000 over two columns, a second cell without a width and
// four columns in a later row, the result is 1500, 1500, 3000, 3000. There must be at least one
// row.
std::vector<int32_t> ColumnWidths(int32_t width, const THtmlReadState &state)
{
    size_t columns = 0;
    for (const THtmlRow &row : state.Rows) {
        size_t sum = 0;
        for (int32_t c = 0; c < RowOf(state, row).CellCount; ++c)
            sum += static_cast<size_t>(SpanColumns(row.Spans[static_cast<size_t>(c)]));
        columns = std::max(columns, sum);
    }
    std::vector<int32_t> widths(columns, kUnsetHtmlLength);
    const THtmlRow &first = state.Rows.front();
    size_t column = 0;
    for (int32_t c = 0; c < RowOf(state, first).CellCount; ++c) {
        // Until PlaceCells runs, RightEdge holds the preferred width of the cell and not an edge.
        const int32_t preferred = RowOf(state, first).Cells[c].RightEdge;
        const int32_t span = SpanColumns(first.Spans[static_cast<size_t>(c)]);
        for (int32_t k = 0; k < span && column < columns; ++k, ++column)
            if (preferred != kUnsetHtmlLength) {
                // A spanning cell divides its width evenly among its columns. The sign survives
                // the division, so -50 over two columns is 25 percent for each.
                const int32_t share = preferred / span;
                widths[column] = share < 0 ? platform::MulDiv(width, -share, 100) : share;
            }
    }
    int64_t setSum = 0;
    int64_t unset = 0;
    for (int32_t &w : widths) {
        if (w == kUnsetHtmlLength)
            ++unset;
        else
            setSum += w;
    }
    for (int32_t &w : widths)
        if (w == kUnsetHtmlLength)
            w = static_cast<int32_t>(std::max<int64_t>(kMinColumnWidth, (width - setSum) / unset));
    return widths;
}

// Overwrites the preferred widths with running right edges, so ColumnWidths must be done by then.
// Widths of 1500, 1500 and 3000 under cells spanning two columns and one give the edges 3000 and
// 6000.
void PlaceCells(const std::vector<int32_t> &widths, const THtmlReadState &state)
{
    for (const THtmlRow &row : state.Rows) {
        TTableRow &record = RowOf(state, row);
        int64_t edge = 0;
        size_t column = 0;
        for (int32_t c = 0; c < record.CellCount; ++c) {
            for (int32_t k = 0;
                 k < SpanColumns(row.Spans[static_cast<size_t>(c)]) && column < widths.size(); ++k)
                edge += widths[column++];
            record.Cells[c].RightEdge =
                static_cast<int32_t>(std::min<int64_t>(edge, kMaxTableTwips));
        }
    }
}

} // namespace

bool HtmlTableIgnored(const THtmlElementState &element, THtmlReadState &state)
{
    const int32_t tag = element.Tag();
    const bool noTables = state.Doc.StateFlag(sfNoTables);
    // While a row is open, a further table is a nested one and is ignored.
    if (tag == HtmlTag("table"))
        return noTables || state.Row != nullptr;
    // A cell counts only as a direct child of a row in the outermost table and outside any list.
    // The row check keeps the later steps from building a cell without a row.
    if (IsCellTag(tag)) {
        const THtmlElementState *parent = Parent(state);
        return noTables || state.Row == nullptr || state.List != nullptr || parent == nullptr ||
               parent->Tag() != HtmlTag("tr") || TablesAround(state) != 1;
    }
    // A row without a cell directly below it is ignored, so it does not become an empty table row.
    if (tag == HtmlTag("tr"))
        return noTables || state.List != nullptr ||
               (!HasChild(element.Node, HtmlTag("td")) && !HasChild(element.Node, HtmlTag("th"))) ||
               TablesAround(state) != 1;
    return false;
}

void BeginHtmlTable(THtmlElementState &element, THtmlReadState &state)
{
    TDoc &doc = state.Doc;
    const int32_t count = doc.ParagraphCount();
    // When the current paragraph directly follows a table, it is ended first, which leaves a
    // paragraph between the two tables.
    if (count > 1 && doc.ParagraphAt(count - 1) == state.Context.Par &&
        doc.ParagraphAt(count - 2)->Attrs().InTable)
        HtmlEndParagraph(state);
    // The rows of an enclosing table wait on the element until EndHtmlTable puts them back, so
    // spans and widths are worked out from this table's rows alone.
    element.SavedRows = std::move(state.Rows);
    state.Rows.clear();
}

// The document owns the row. state.Row points to it while it is being filled, and the entry in
// Rows keeps its handle and the spans for EndHtmlTable.
void StartHtmlRow(THtmlReadState &state)
{
    auto row = std::make_unique<TTableRow>();
    InitTableRow(*row);
    THtmlRow entry;
    entry.Handle = state.Doc.AddTableRow(std::move(row));
    state.Row = state.Doc.TableRow(entry.Handle);
    state.Rows.push_back(entry);
}

void BeginHtmlCell(THtmlReadState &state)
{
    EnsureCellRoom(state);
    InitCellRecord(state.Row->Cells[state.Row->CellCount]);
    NoBorders(state.Row->Cells[state.Row->CellCount]);
    SpanOfCellBeingBuilt(state) = {};
    // A cell from above that reaches down to this column goes in first and takes the prepared
    // place, so the next place has to be prepared again, possibly in a new row.
    if (HtmlAddCoveredCell(state)) {
        EnsureCellRoom(state);
        InitCellRecord(state.Row->Cells[state.Row->CellCount]);
        NoBorders(state.Row->Cells[state.Row->CellCount]);
        SpanOfCellBeingBuilt(state) = {};
    }
}

// Must run between the start and the end of the cell, since it changes the one at CellCount. An
// attribute other than colspan is taken as a row span.
void ApplyHtmlCellSpan(const AnsiString &attribute, const WideString &value, THtmlReadState &state)
{
    const int32_t number = NumberOf(value);
    THtmlCellSpan &span = SpanOfCellBeingBuilt(state);
    if (attribute == "colspan") {
        span.Columns = std::min(number, kMaxHtmlColumnSpan);
        return;
    }
    span.Rows = std::min(number, kMaxHtmlRowSpan);
    // A span of 3 marks this cell as the start of a merge; HtmlAddCoveredCell then hands on 2 and
    // 1 to the next two rows.
    if (span.Rows > 1) {
        TTableCell &cell = state.Row->Cells[state.Row->CellCount];
        cell.MergeStart = 1;
        cell.Merged = 1;
    }
}

// Lengths are stored as twips and percentages as negative whole numbers, so 33.3% becomes -33.
// Without a usable CSS width a table keeps the value it had and a cell stays unset.
void SetHtmlPreferredWidth(THtmlElementState &element, THtmlReadState &state)
{
    const bool cell = element.Tag() != HtmlTag("table");
    if (cell && state.Row == nullptr)
        return;
    int32_t width = cell ? kUnsetHtmlLength : element.TableWidth;
    if (const WideString *value = OwnCssValue(element, CssProperty("width"))) {
        const TCSS_NumAttrVal length = ParseCssLength(LowerAscii(platform::WideToUtf8(*value)),
                                                      element.Format[caSize], state.BaseFontSize);
        if (length.Valid && length.Twips != kUnsetHtmlLength)
            width = std::clamp(length.Twips, 0, kMaxTableTwips);
        else if (length.Valid && length.UnitKind == cuPercent)
            width = -static_cast<int32_t>(std::clamp(std::nearbyint(length.Number), 0.0, 100000.0));
    }
    if (cell)
        state.Row->Cells[state.Row->CellCount].RightEdge = width;
    else
        element.TableWidth = width;
}

// The paddings are written before CellCount goes up, because after that the index refers to the
// next cell.
void EndHtmlCell(THtmlReadState &state)
{
    if (state.Row == nullptr)
        return;
    TTableCell &cell = state.Row->Cells[state.Row->CellCount];
    for (size_t side = 0; side < 4; ++side) {
        const int32_t padding = state.Paddings[side];
        cell.Margins[side] =
            padding == kUnsetHtmlLength ? kUnsetTableValue : std::min(padding, kMaxTableTwips);
    }
    ++state.Row->CellCount;
    state.Context.Par->AppendCode(icCellEnd, 0);
    HtmlEndParagraph(state);
}

void EndHtmlTableRow(THtmlReadState &state)
{
    if (state.Row == nullptr)
        return;
    // Adds the covered cells to the right of the row's last own cell, until no span from above
    // continues at the next column.
    while (HtmlAddCoveredCell(state)) {
    }
    HtmlEndRow(state);
    state.Row = nullptr;
    HtmlEndParagraph(state);
}

void EndHtmlTable(THtmlElementState &element, THtmlReadState &state)
{
    // ColumnWidths reads the first row, so a table without rows must not reach it.
    if (!state.Rows.empty()) {
        const int32_t width = TableWidth(element, state);
        PlaceCells(ColumnWidths(width, state), state);
    }
    state.Rows = std::move(element.SavedRows);
}

void HtmlEndRow(THtmlReadState &state)
{
    TTableRow &row = *state.Row;
    row.Background = kNoCellBackground;
    // Content still in the paragraph is closed off first, so that the row end gets a paragraph of
    // its own. A row without cells writes no row end.
    if (state.Context.Par->Length() > 0)
        HtmlEndParagraph(state);
    if (row.CellCount == 0)
        return;
    state.Context.Par->Attrs().InTable = 1;
    state.Context.Par->AppendCode(icRowEnd, static_cast<uint32_t>(state.Rows.back().Handle));
    state.Doc.SetStateFlag(sfHoldsTables, true);
}

// The spans so far give the column where the next cell starts, and a covered cell is added only
// when a cell above starts at exactly that column and still has rows to cover. If the row above
// has spans of 2 and 1 and this row holds one cell of span 2, the column is 2 and the second cell
// matches. True means that a cell was added.
bool HtmlAddCoveredCell(THtmlReadState &state)
{
    if (state.Rows.size() < 2 || state.Row == nullptr)
        return false;
    const THtmlRow &current = state.Rows.back();
    const THtmlRow &previous = state.Rows[state.Rows.size() - 2];
    int64_t sum = 0;
    for (int32_t c = 0; c < state.Row->CellCount; ++c)
        sum += SpanColumns(current.Spans[static_cast<size_t>(c)]);
    const TTableRow &above = RowOf(state, previous);
    int64_t before = 0;
    int32_t match = -1;
    for (int32_t c = 0; c < above.CellCount && before <= sum; ++c) {
        if (before == sum) {
            match = c;
            break;
        }
        before += SpanColumns(previous.Spans[static_cast<size_t>(c)]);
    }
    if (match < 0 || previous.Spans[static_cast<size_t>(match)].Rows <= 1)
        return false;
    // Copied before EnsureCellRoom, which may add a row and so move the entries that previous
    // refers to.
    const THtmlCellSpan spanAbove = previous.Spans[static_cast<size_t>(match)];
    const TBorderLine bottom = above.Cells[match].Borders[csBottom];
    EnsureCellRoom(state);
    TTableCell &cell = state.Row->Cells[state.Row->CellCount];
    InitCellRecord(cell);
    NoBorders(cell);
    cell.Merged = 1;
    // The lowest cell of a merge thus carries the bottom border of the cell that started it.
    cell.Borders[csBottom] = bottom;
    SpanOfCellBeingBuilt(state) = {spanAbove.Columns, spanAbove.Rows - 1};
    ++state.Row->CellCount;
    state.Context.Par->AppendCode(icCellEnd, 0);
    HtmlEndParagraph(state);
    return true;
}
