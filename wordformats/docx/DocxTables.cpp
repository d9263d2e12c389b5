/*
 * Turns table elements into row records in the document. DocxReadTable gathers the grid and a
 * template row that already carries the default style, the named style and the table's own
 * properties; DocxReadRow copies that template, layers row properties over it and reads the
 * children; DocxReadCell fills one cell record for each cell that finishes a paragraph. The work
 * in progress is in state.Body.Table, which a nested table moves aside and puts back. Properties
 * are layered from weakest to strongest, so the order of the calls decides which value wins.
 */
#include "wordformats/docx/DocxTables.h"

#include "document/TInlineCode.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/StyleInheritance.h"
#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxParValues.h"
#include "wordformats/docx/DocxValues.h"

#include <algorithm>

namespace {

// Stands in for a grid column whose width is no number, and for each column a cell takes beyond
// the grid.
constexpr int32_t kNoGridCellWidth = 180;
// In fiftieths of a percent, so 5000 / 50 is 100 percent.
constexpr int32_t kFullRelativeWidth = 5000;
constexpr int32_t kTableBorderWidth = 10;
constexpr int32_t kRelativeWidthType = 2; // fiftieths of a percent
// Rows of one read: every row is a fixed record of 63 cells, so the rest of a table
// beyond this comes in as plain paragraphs instead of exhausting memory.
constexpr int32_t kMaxDocxTableRows = 20000;

// The conditions of the accumulated string, by position from 1.
constexpr std::string_view kConditions[] = {
    "firstRow",  "lastRow",   "firstCol", "lastCol", "band1Vert", "band2Vert",
    "band1Horz", "band2Horz", "neCell",   "nwCell",  "seCell",    "swCell",
};

void InitTableBorderLine(TBorderLine &line)
{
    line.Width = kTableBorderWidth;
    line.Color = kDocxAutoColor;
}

// A missing child comes back as TXML::EmptyNode(), not as null, so lookups can be nested and
// callers compare with that node. The cast is there because the finder takes a non-const element.
TXML *Child(const TXML *element, std::string_view name)
{
    return TXML::FindChild(const_cast<TXML *>(element), name);
}

// Serves the sides that have two spellings, such as "w:left" and "w:start".
TXML *ChildEither(const TXML *element, std::string_view name, std::string_view other)
{
    return TXML::FindChildEither(const_cast<TXML *>(element), name, other);
}

// Each style is applied at most once per lookup, so that a base chain that returns to
// itself ends.
class TableStyleLookup
{
public:
    explicit TableStyleLookup(TDocxReadState &state) : state_(state) {}

    void ReadTableProps(const TXML *element, TDocxRow &row);
    void ApplyStyle(std::u16string_view id, TDocxRow &row);

private:
    TDocxReadState &state_;
    // Compared by node, and grows through the whole base chain of this lookup, so its size also
    // limits the depth of the recursion.
    std::vector<const TXML *> applied_;
};

// Called once for each layer, from styles to the row's own properties, so a later call writes over
// an earlier one.
void ReadRowProps(const TXML *trPr, TDocxRow &row, const TDocxReadState &state)
{
    TTableRow &record = row.Row;
    const TXML *height = Child(trPr, "w:trHeight");
    AnsiString rule;
    TXML::GetWordAttribute(height, "hRule", rule);
    // The sign carries the rule: 400 with "exact" is stored as -400, otherwise as 400. Clamping at
    // 0 first keeps a negative value in the file from turning into an exact height.
    const int32_t value = std::clamp(DocxWordInt(height, "val", 0), 0, kMaxTableTwips);
    record.Height = rule == "exact" ? -value : value;
    // An absent element keeps what an earlier layer set, while one that is present with "0"
    // switches it off. The comparison with 0 is needed because a toggle read inside a style is
    // 129, not 1.
    if (const TXML *cantSplit = Child(trPr, "w:cantSplit"); cantSplit != TXML::EmptyNode())
        record.MayNotSplit = DocxReadToggle(cantSplit, state) != 0;
    if (const TXML *header = Child(trPr, "w:tblHeader"); header != TXML::EmptyNode())
        record.HeaderRow = DocxReadToggle(header, state) != 0;
    // DocxReadRow uses this as a count of grid columns, so it must not be negative.
    row.GridBefore = std::max(0, DocxWordInt(Child(trPr, "w:gridBefore"), "val", 0));
}

// A side that is absent, or whose type is neither "dxa" nor "nil", keeps its value, so the margins
// of a table style show through where the table names none.
void ReadMargins(const TXML *element, int32_t (&margins)[4])
{
    DocxReadWidth(ChildEither(element, "w:left", "w:start"), margins[csLeft]);
    DocxReadWidth(ChildEither(element, "w:right", "w:end"), margins[csRight]);
    DocxReadWidth(Child(element, "w:top"), margins[csTop]);
    DocxReadWidth(Child(element, "w:bottom"), margins[csBottom]);
}

// The named style is applied before anything else, so that the values written directly in this
// element win over it. For a style's own "w:tblPr" this runs again from ApplyStyle.
void TableStyleLookup::ReadTableProps(const TXML *element, TDocxRow &row)
{
    TTableRow &record = row.Row;
    if (const TXML *style = Child(element, "w:tblStyle"); style != TXML::EmptyNode()) {
        WideString id;
        TXML::GetWordAttributeWide(style, "val", id);
        ApplyStyle(id, row);
    }
    if (const TXML *borders = Child(element, "w:tblBorders"); borders != TXML::EmptyNode()) {
        const std::pair<TXML *, int> lines[] = {
            {ChildEither(borders, "w:left", "w:start"), rlLeft},
            {Child(borders, "w:top"), rlTop},
            {ChildEither(borders, "w:right", "w:end"), rlRight},
            {Child(borders, "w:bottom"), rlBottom},
            {Child(borders, "w:insideH"), rlInsideHorizontal},
            {Child(borders, "w:insideV"), rlInsideVertical},
        };
        for (const auto &[line, index] : lines)
            if (line != TXML::EmptyNode())
                DocxReadBorder(line, record.Lines[index]);
    }
    if (const TXML *margins = Child(element, "w:tblCellMar"); margins != TXML::EmptyNode())
        ReadMargins(margins, record.CellMargins);
    // The horizontal position of a floating table replaces "w:jc". A value other than centre,
    // right or left leaves the alignment of the earlier layer.
    AnsiString align = DocxWordVal(Child(element, "w:jc"));
    if (AnsiString floating;
        TXML::GetWordAttribute(Child(element, "w:tblpPr"), "tblpXSpec", floating))
        align = floating;
    const TDocxValue value = DocxValueIndex(align);
    record.Alignment = value == dvCenter  ? 1
                       : value == dvRight ? 2
                       : value == dvLeft  ? 0
                                          : record.Alignment;
    // Must follow the alignment, since the indent counts only for a left-aligned table; a centred
    // or right-aligned one keeps the indent it had.
    if (record.Alignment == 0)
        DocxReadWidth(Child(element, "w:tblInd"), row.LeftIndent);
    const TXML *width = Child(element, "w:tblW");
    AnsiString type;
    // With "pct" the number is in fiftieths of a percent, so 2500 is half the width. Another type
    // sets the relative width back to 0, and without a type the earlier layer stands.
    if (TXML::GetWordAttribute(width, "type", type)) {
        record.RelativeWidth = type == "pct" ? DocxWordInt(width, "w", kUnsetTableValue) : 0;
        if (type == "pct")
            record.WidthType = kRelativeWidthType;
    }
    if (const TXML *shading = Child(element, "w:shd"); shading != TXML::EmptyNode())
        DocxReadShading(shading, record.Background);
}

// Applies the base before the style itself, so that a derived style overrides its base. StyleNodes
// therefore receives the base first and the most derived style last, the order
// DocxConditionalStyles builds on.
void TableStyleLookup::ApplyStyle(std::u16string_view id, TDocxRow &row)
{
    TXML *style = TXML::FindChildWithAttribute(state_.StylesRoot, "w:style", "w:styleId", id);
    // An unknown id, a style already applied and a chain that has become too deep all end here
    // without touching the row.
    if (style == TXML::EmptyNode() || std::ranges::find(applied_, style) != applied_.end() ||
        static_cast<int32_t>(applied_.size()) >= kMaxStyleBaseDepth)
        return;
    // Recorded before the base is followed: if A is based on B and B on A, the second visit to A
    // finds it here and returns.
    applied_.push_back(style);
    WideString base;
    if (TXML::GetWordAttributeWide(Child(style, "w:basedOn"), "val", base))
        ApplyStyle(base, row);
    ReadTableProps(Child(style, "w:tblPr"), row);
    ReadRowProps(Child(style, "w:trPr"), row, state_);
    state_.Body.Table.StyleNodes.push_back(style);
}

// The style of "w:type" "table" with "w:default" "1", from the last; looked up once.
TXML *DefaultTableStyle(TDocxReadState &state)
{
    TDocxBodyState &body = state.Body;
    // The flag and not the pointer marks the search as done, so a document without a default table
    // style isn't searched again for every table.
    if (!body.DefaultTableStyleLooked) {
        body.DefaultTableStyleLooked = true;
        const std::vector<TXML *> &styles = state.StylesRoot->Children;
        for (auto it = styles.rbegin(); it != styles.rend(); ++it)
            if ((*it)->Name == "w:style" && TXML::AttributeEquals(*it, "w:type", "table") &&
                TXML::AttributeEquals(*it, "w:default", "1")) {
                body.DefaultTableStyle = *it;
                break;
            }
    }
    return body.DefaultTableStyle;
}

// Layers the built-in values, the default table style and the table's properties, in that order.
// It adds to StyleNodes of the current table state, so that state must be reset before this is
// called.
std::unique_ptr<TDocxRow> NewTemplateRow(TXML *table, TDocxReadState &state)
{
    auto row = std::make_unique<TDocxRow>();
    InitTableRow(row->Row);
    for (TBorderLine &line : row->Row.Lines)
        InitTableBorderLine(line);
    row->Row.Background = kDocxAutoColor;
    TableStyleLookup lookup(state);
    if (TXML *style = DefaultTableStyle(state)) {
        // Placed ahead of the styles the table names, so that theirs are applied over it.
        state.Body.Table.StyleNodes.push_back(style);
        lookup.ReadTableProps(Child(style, "w:tblPr"), *row);
    }
    lookup.ReadTableProps(Child(table, "w:tblPr"), *row);
    return row;
}

// Only columns with a width attribute are counted, and GridColumn indexes this list. Without a
// "w:tblGrid" the list is empty and cells fall back to the assumed width.
std::vector<int32_t> ReadGrid(const TXML *table)
{
    std::vector<int32_t> grid;
    for (const TXML *column : Child(table, "w:tblGrid")->Children) {
        AnsiString width;
        if (column->Name == "w:gridCol" && TXML::GetWordAttribute(column, "w", width))
            grid.push_back(XmlInt(width, kNoGridCellWidth));
    }
    return grid;
}

void MarkInTable(int32_t from, int32_t to, TDocxReadState &state)
{
    // Both ends are included. When the range is empty the loop does nothing and the document isn't
    // flagged as holding tables.
    for (int32_t i = std::max(from, 0); i <= to; ++i) {
        TPar *par =
            state.Body.Story ? (*state.Body.Story)[i].get() : state.Context.Doc.ParagraphAt(i);
        par->Attrs().InTable = 1;
    }
    if (to >= from)
        state.Context.Doc.SetStateFlag(sfHoldsTables, true);
}

// A grid span or grid before beyond the grid counts as the rest of it.
int32_t ColumnsLeft(int32_t wanted, const TDocxTableState &table)
{
    const int32_t left = static_cast<int32_t>(table.Grid.size()) - table.GridColumn;
    // At least 1, so that each cell has a width: with three columns and GridColumn at 2 a span of
    // 5 becomes 1, and with GridColumn at 3 it is still 1.
    return std::clamp(wanted, 1, std::max(left, 1));
}

// Adds the widths of the columns the cell spans to its left side.
int32_t SpannedRightEdge(int32_t left, int32_t span, TDocxReadState &state)
{
    TDocxTableState &table = state.Body.Table;
    // Summed in 64 bits because the widths come from the file unchecked; the clamp at the end
    // brings the sum back into range.
    int64_t edge = left;
    // Also moves GridColumn on, so the next cell starts where this one ends. With columns 1000,
    // 2000 and 3000, a cell at left 0 that spans 2 gets 3000 as its right edge and leaves
    // GridColumn at 2.
    for (int32_t n = ColumnsLeft(span, table); n > 0; --n, ++table.GridColumn) {
        if (table.GridColumn >= 0 && table.GridColumn < static_cast<int32_t>(table.Grid.size()))
            edge += table.Grid[table.GridColumn];
        else {
            edge += kNoGridCellWidth;
            // Without a grid the cell widths are only assumed, so the row is given the full
            // relative width.
            if (table.Grid.empty())
                table.Row->Row.RelativeWidth = kFullRelativeWidth;
        }
    }
    return static_cast<int32_t>(std::clamp<int64_t>(edge, -kMaxTableTwips, kMaxTableTwips));
}

// Runs for each conditional element or style and last for the cell itself; span goes in and out,
// so a later layer without "w:gridSpan" keeps the earlier one.
void ReadCellProps(const TXML *tcPr, TTableCell &cell, int32_t &span)
{
    if (const TXML *margins = Child(tcPr, "w:tcMar"); margins != TXML::EmptyNode())
        ReadMargins(margins, cell.Margins);
    cell.RelativeWidth = Child(tcPr, "qmr:tcRelativeWidth") != TXML::EmptyNode();
    if (const TXML *merge = Child(tcPr, "w:vMerge"); merge != TXML::EmptyNode()) {
        cell.Merged = 1;
        // A "w:vMerge" with another value or none continues the merged cell above and so isn't a
        // start.
        cell.MergeStart = DocxWordVal(merge) == "restart";
    }
    const AnsiString align = DocxWordVal(Child(tcPr, "w:vAlign"));
    if (align == "center" || align == "bottom")
        cell.VerticalAlignment = align == "center" ? 1 : 2;
    if (const TXML *borders = Child(tcPr, "w:tcBorders"); borders != TXML::EmptyNode()) {
        const std::pair<TXML *, int> lines[] = {
            {ChildEither(borders, "w:left", "w:start"), csLeft},
            {Child(borders, "w:top"), csTop},
            {ChildEither(borders, "w:right", "w:end"), csRight},
            {Child(borders, "w:bottom"), csBottom},
        };
        for (const auto &[line, index] : lines)
            if (line != TXML::EmptyNode())
                DocxReadBorder(line, cell.Borders[index]);
    }
    if (const TXML *shading = Child(tcPr, "w:shd"); shading != TXML::EmptyNode())
        DocxReadShading(shading, cell.Background);
    AnsiString value;
    // Text that isn't a number keeps the span so far; zero or less is raised to 1 later, in
    // ColumnsLeft.
    if (TXML::GetWordAttribute(Child(tcPr, "w:gridSpan"), "val", value))
        span = XmlInt(value, span);
}

} // namespace

void DocxReadWidth(const TXML *element, int32_t &value)
{
    AnsiString type;
    TXML::GetWordAttribute(element, "type", type);
    if (type == "dxa")
        value = DocxWordInt(element, "w", value);
    else if (type == "nil")
        value = 0;
}

void DocxMergeCnfStyle(TXML *element, TDocxReadState &state)
{
    AnsiString value;
    if (!TXML::GetWordAttribute(Child(element, "w:cnfStyle"), "val", value))
        return;
    TDocxBodyState &body = state.Body;
    // The first string is taken whole and later ones only add to it: "100000000000" joined with
    // "000010000000" gives "100010000000". Positions past the length of the first are dropped.
    // DocxReadRow and DocxReadCell restore the old string when they end, so a cell's conditions
    // don't reach its neighbour.
    if (!body.HasCnfStyle) {
        body.HasCnfStyle = true;
        body.CnfStyle = value;
        return;
    }
    const size_t n = std::min(value.size(), body.CnfStyle.size());
    for (size_t i = 0; i < n; ++i)
        if (value[i] == '1')
            body.CnfStyle[i] = '1';
}

std::vector<TXML *> DocxConditionalStyles(const TDocxReadState &state)
{
    std::vector<TXML *> nodes;
    const std::vector<TXML *> &styles = state.Body.Table.StyleNodes;
    if (styles.empty())
        return nodes;
    std::vector<std::string_view> active;
    if (state.Body.HasCnfStyle) {
        const AnsiString &cnf = state.Body.CnfStyle;
        // Bounded by both lengths, so a short string simply leaves the remaining conditions off.
        for (size_t i = 0; i < std::size(kConditions) && i < cnf.size(); ++i)
            if (cnf[i] == '1')
                active.push_back(kConditions[i]);
    }
    for (TXML *style : styles)
        for (TXML *child : style->Children) {
            AnsiString type;
            if (child->Name == "w:tblStylePr" && TXML::GetWordAttribute(child, "type", type) &&
                std::ranges::find(active, std::string_view(type)) != active.end())
                nodes.push_back(child);
        }
    // For styles base and derived the result is the conditional elements, then derived, then base.
    // Walking it backwards applies base, derived and last the conditional formatting, which thus
    // wins over both.
    nodes.insert(nodes.end(), styles.rbegin(), styles.rend());
    return nodes;
}

void DocxReadTable(TXML *table, TDocxContentState &content, TDocxReadState &state)
{
    // The children are still read, so the text of the table arrives as plain paragraphs.
    if (state.Context.Doc.StateFlag(sfNoTables)) {
        DocxReadChildren(table, content, state);
        return;
    }
    ++content.TableDepth;
    // Set aside so that a nested table can't disturb the row being built around it, and moved back
    // at the end.
    TDocxTableState saved = std::move(state.Body.Table);
    TDocxTableState &current = state.Body.Table;
    current = {};
    current.Grid = ReadGrid(table);
    current.Template = NewTemplateRow(table, state);
    // The paragraph already open when the table starts receives its first text, so the range to
    // mark begins there.
    const int32_t first = DocxStoryParCount(state) - 1;
    DocxReadChildren(table, content, state);
    // Nested tables lie within the range of the outermost one, and LastRowEndPar is set only by
    // rows at that depth.
    if (content.TableDepth == 1)
        MarkInTable(first, current.LastRowEndPar, state);
    state.Body.Table = std::move(saved);
    --content.TableDepth;
}

void DocxReadRow(TXML *tr, TDocxContentState &content, TDocxReadState &state)
{
    TDocxTableState &table = state.Body.Table;
    // Here the cells find no open row of their own, so they too only pass their contents on.
    if (content.TableDepth != 1 || !table.Template || state.Body.RowsRead >= kMaxDocxTableRows) {
        DocxReadChildren(tr, content, state);
        return;
    }
    // A row directly inside a row that is still open is skipped with its contents; building it
    // would replace the record in use.
    if (table.Row)
        return;
    table.Row = std::make_unique<TDocxRow>(*table.Template);
    // Stays valid while a nested table is read: the table state is moved away and back, but the
    // record it owns stays at its address.
    TDocxRow &row = *table.Row;
    // "w:tblPrEx" may name a style, which adds nodes that hold for this row only; the list is cut
    // back to this length after the cells.
    const size_t styleCount = table.StyleNodes.size();
    TableStyleLookup lookup(state);
    lookup.ReadTableProps(Child(tr, "w:tblPrEx"), row);
    const bool hadCnf = state.Body.HasCnfStyle;
    const AnsiString cnf = state.Body.CnfStyle;
    TXML *trPr = Child(tr, "w:trPr");
    DocxMergeCnfStyle(trPr, state);
    const std::vector<TXML *> nodes = DocxConditionalStyles(state);
    // Backwards, so that conditional formatting comes after the styles; the row's own properties
    // follow last and override both.
    for (size_t i = nodes.size(); i-- > 0;)
        if (const TXML *conditional = Child(nodes[i], "w:trPr"); conditional != TXML::EmptyNode())
            ReadRowProps(conditional, row, state);
    ReadRowProps(trPr, row, state);
    table.GridColumn = 0;
    const int32_t before =
        std::min<int32_t>(row.GridBefore, static_cast<int32_t>(table.Grid.size()));
    // The skipped columns shift the row: with indent 100, columns 500 and 1000 and one column
    // before, the left edge is 600 and the first cell starts in column 1.
    int64_t left = row.LeftIndent;
    for (int32_t i = 0; i < before; ++i)
        left += table.Grid[i];
    row.Row.LeftEdge =
        static_cast<int32_t>(std::clamp<int64_t>(left, -kMaxTableTwips, kMaxTableTwips));
    table.GridColumn = before;
    // Keeps a paragraph of the previous row from being taken for this row's last cell.
    table.LastCellEnd = nullptr;
    DocxReadChildren(tr, content, state);
    table.StyleNodes.resize(std::min(styleCount, table.StyleNodes.size()));
    // A row whose cells finished no paragraph leaves no row record. Otherwise the paragraph left
    // open after the last cell becomes the row's end and carries the handle of the record.
    if (row.Row.CellCount > 0) {
        TPar &par = *state.Context.Par;
        SetDefaultParAttrs(par.Attrs());
        // The document gets a copy, so the record must be complete by now; later changes to row
        // wouldn't reach it.
        const ObjectHandle handle =
            state.Context.Doc.AddTableRow(std::make_unique<TTableRow>(row.Row));
        par.AppendCode(icRowEnd, static_cast<uint32_t>(handle));
        // Taken before the next paragraph is opened, so it is the index of the row end itself.
        table.LastRowEndPar = DocxStoryParCount(state) - 1;
        ++state.Body.RowsRead;
        DocxNewParagraph(state);
    }
    state.Body.HasCnfStyle = hadCnf;
    state.Body.CnfStyle = cnf;
    table.Row.reset();
}

void DocxReadCell(TXML *tc, TDocxContentState &content, TDocxReadState &state)
{
    TDocxTableState &table = state.Body.Table;
    // A cell of a nested table, or one without an open row, only adds its paragraphs to what
    // surrounds it.
    if (content.TableDepth != 1 || !table.Row) {
        DocxReadChildren(tc, content, state);
        return;
    }
    TTableRow &row = table.Row->Row;
    // Past the last cell a row holds, cells are read into the last one.
    const bool overflow = row.CellCount >= kMaxTableCells;
    // Takes the properties of a cell that has no place in the row, so the reading code is the same
    // and the values are dropped.
    TTableCell spare;
    TTableCell &cell = overflow ? spare : row.Cells[row.CellCount];
    InitCellRecord(cell);
    const bool hadCnf = state.Body.HasCnfStyle;
    const AnsiString cnf = state.Body.CnfStyle;
    TXML *tcPr = Child(tc, "w:tcPr");
    DocxMergeCnfStyle(tcPr, state);
    int32_t span = 1;
    const std::vector<TXML *> nodes = DocxConditionalStyles(state);
    for (size_t i = nodes.size(); i-- > 0;)
        if (const TXML *conditional = Child(nodes[i], "w:tcPr"); conditional != TXML::EmptyNode())
            ReadCellProps(conditional, cell, span);
    ReadCellProps(tcPr, cell, span);
    // A cell begins where the one before it ends, and the first one at the row's left edge.
    const int32_t left = overflow        ? row.Cells[kMaxTableCells - 1].RightEdge
                         : row.CellCount ? row.Cells[row.CellCount - 1].RightEdge
                                         : row.LeftEdge;
    // Called once for each cell, as it also advances GridColumn.
    const int32_t right = SpannedRightEdge(left, span, state);
    const int32_t parsBefore = DocxStoryParCount(state);
    DocxReadChildren(tc, content, state);
    // A cell counts only if it finished a paragraph, since its end code has to stand in one.
    if (DocxStoryParCount(state) > parsBefore) {
        TPar *finished = DocxParagraphBefore(state);
        if (overflow) {
            // The earlier end code is turned back and this paragraph gets it instead, so the row
            // keeps one cell end for each record. The last cell grows to the new right edge.
            // LastCellEnd is set here, because a full row has finished cells.
            LoaderSwapEndCode(*table.LastCellEnd, icCellEnd, icSpecialChar);
            row.Cells[kMaxTableCells - 1].RightEdge = right;
        } else {
            cell.RightEdge = right;
            ++row.CellCount;
        }
        LoaderSwapEndCode(*finished, icSpecialChar, icCellEnd);
        table.LastCellEnd = finished;
    }
    state.Body.HasCnfStyle = hadCnf;
    state.Body.CnfStyle = cnf;
}
