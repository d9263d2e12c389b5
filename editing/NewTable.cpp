// Code 61: a new empty table at the caret, its look from the caller's row records, the
// user's table template or the built-in defaults.
#include "document/EditStateFlags.h"
#include "document/SelectionFormats.h"
#include "document/SelectionQueries.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TableQueries.h"
#include "document/TableTemplate.h"
#include "document/UndoRedo.h"
#include "editing/TableOperations.h"
#include "editing/TableRowText.h"
#include "editing/TextInsertion.h"

#include <algorithm>

namespace {

// 5000 fiftieths make 100 percent, so a default table takes the full width.
constexpr int32_t kFullRelativeWidth = 5000; // fiftieths of a percent
constexpr int32_t kFiftiethsOfPercent = 2;
constexpr int32_t kDefaultCellMargin = 108;
constexpr int32_t kDefaultBorderWidth = 10;
constexpr int32_t kSingleBorderLine = 1;

// The starting row when the caller brings no records; a template then overrides part of it. The
// caller has already limited the column count to the number of cells a row can hold.
TTableRow DefaultRow(int32_t columns)
{
    TTableRow row;
    InitTableRow(row);
    row.RelativeWidth = kFullRelativeWidth;
    row.WidthType = kFiftiethsOfPercent;
    row.CellMargins[csLeft] = kDefaultCellMargin;
    row.CellMargins[csRight] = kDefaultCellMargin;
    row.CellCount = columns;
    for (int32_t j = 0; j < columns; ++j) {
        TTableCell &cell = row.Cells[j];
        InitCellRecord(cell);
        for (TBorderLine &line : cell.Borders) {
            line.Width = kDefaultBorderWidth;
            line.Type = kSingleBorderLine;
        }
    }
    return row;
}

// The template entry for item k of n: the first, the last, else the one at k clamped to
// the inner entries.
int32_t TemplateIndex(int32_t k, int32_t n, int32_t count)
{
    // With 4 entries and 6 items the result is 0, 1, 2, 2, 2, 3: the last inner entry repeats. A
    // single item takes the first entry, and with fewer than 3 entries the inner items use entry
    // 0.
    if (k == 0)
        return 0;
    if (k == n - 1)
        return count - 1;
    return std::max(0, std::min(k, count - 2));
}

// Step 1 and 2: where the table goes, in a paragraph of its own.
TTextPos TablePosition(TDoc &doc, bool followTable)
{
    TTextPos pos = doc.Caret;
    if (HasSelection(doc)) {
        pos = doc.Selection().Active()->End;
        // A selection that reaches the paragraph's mark puts the table after that paragraph, not
        // into it.
        if (pos.Offset >= doc.ParagraphAt(pos.Par)->Length() - 1) {
            ++pos.Par;
            pos.Offset = 0;
        }
    }
    // The step above may have moved past the document's last paragraph, so the index is limited
    // before the story is looked up.
    const TStoryPart story = doc.StoryOfPar(std::min(pos.Par, doc.ParagraphCount() - 1));
    // Inserts a paragraph end and returns the start of the paragraph behind it, which is where the
    // table then goes.
    const auto breakAt = [&doc](TTextPos at) {
        UpdateTypingFormat(doc, doc.TypingFormat, at, 1);
        InsertPlainText(doc, u"\r", at, 0);
        return TTextPos{at.Par + 1, 0};
    };
    const bool afterTable = pos.Par > doc.StoryFirstPar(story) && IsParInTable(doc, pos.Par - 1);
    // Inside a paragraph the text is split, so the part before the position stays above the table.
    // Directly below another table an extra paragraph keeps the two apart, unless the caller wants
    // the new table to follow on.
    if (pos.Offset > 0 || (!followTable && afterTable))
        pos = breakAt(pos);
    // Past the story's end there is no paragraph to insert before, so one is made by breaking in
    // front of the last mark. If the document's last paragraph is 7 with length 5, the break goes
    // in at offset 4 and the table at paragraph 8.
    if (pos.Par > doc.StoryLastPar(story)) {
        const int32_t last = doc.StoryLastPar(story);
        pos = breakAt({last, doc.ParagraphAt(last)->Length() - 1});
    }
    return pos;
}

// Alignment, left edge and width come from the template's first row for every row, so all rows of
// the table line up. The rest comes from the template row chosen for this one.
void ApplyTemplateRow(TTableRow &row, const TTemplateRow &own, const TTemplateRow &first)
{
    row.Alignment = first.Row.Alignment;
    row.LeftEdge = first.Row.LeftEdge;
    row.RelativeWidth = first.Row.RelativeWidth;
    row.MayNotSplit = own.Row.MayNotSplit;
    row.HeaderRow = own.Row.HeaderRow;
    row.Height = own.Row.Height;
    std::copy(std::begin(own.Row.CellMargins), std::end(own.Row.CellMargins), row.CellMargins);
}

// Copies looks only. The merge fields are left out, since the new table has no merged cells.
void ApplyTemplateCell(TTableCell &cell, const TTableCell &source)
{
    std::copy(std::begin(source.Margins), std::end(source.Margins), cell.Margins);
    cell.VerticalAlignment = source.VerticalAlignment;
    CopyCellBorders(cell, source);
    cell.Background = source.Background;
    cell.PatternColor = source.PatternColor;
    cell.ShadingPercent = source.ShadingPercent;
}

// The template cell's formats, but the font, size, character style and language of the
// text at the position, and the page break, style, outline level and list of its
// paragraph.
NewCellFormat TemplateCellFormat(const NewCellFormat &base, const TTemplateRow &row, int32_t j)
{
    // Starts from the format at the position and overwrites attribute by attribute, so whatever
    // the loops pass over keeps its value. Here j is a cell of the template, not a column of the
    // new table.
    NewCellFormat format = base;
    for (int n = caBold; n < caLanguage; ++n)
        if (n != caCharStyle)
            format.Chars[n] = row.CellChars[size_t(j)][n];
    for (int n = pfFirstIndent; n <= pfShading; ++n)
        if (n != pfPageBreakBefore && n != pfStyle && n != pfOutlineLevel && n != pfList &&
            n != pfListLevel)
            CopyParAttr(format.Par, n, row.CellPars[size_t(j)]);
    return format;
}

} // namespace

void InsertNewTable(TDoc &doc, int32_t rows, int32_t columns, const std::vector<TTableRow> *records,
                    bool followTable)
{
    columns = std::clamp(columns, 1, kMaxTableCells);
    // Checked before the position is worked out, because that step may already insert paragraph
    // breaks.
    if (rows < 1 || (records && static_cast<int32_t>(records->size()) < rows))
        return;
    const TTextPos pos = TablePosition(doc, followTable);
    // Read only now, since a break may have changed which paragraph stands at the position. The
    // keep and page-break attributes are cleared so that the cells do not inherit them from the
    // surrounding text.
    NewCellFormat base{};
    GetCharFormatAt(doc, pos, base.Chars);
    base.Par = doc.ParagraphAt(pos.Par)->Attrs();
    base.Par.KeepWithNext = 0;
    base.Par.KeepTogether = 0;
    base.Par.PageBreakBefore = 0;
    base.Par.InTable = 1;
    // Given records decide the look alone: no template is loaded, so the template steps below are
    // skipped.
    const std::vector<TTemplateRow> templates =
        records ? std::vector<TTemplateRow>{} : LoadTableTemplateRows();
    const auto count = static_cast<int32_t>(templates.size());

    TMemory text;
    for (int32_t k = 0; k < rows; ++k) {
        TTableRow row = records ? (*records)[size_t(k)] : DefaultRow(columns);
        std::vector<NewCellFormat> cells(size_t(columns), base);
        const TTemplateRow *own =
            count ? &templates[size_t(TemplateIndex(k, rows, count))] : nullptr;
        if (own)
            ApplyTemplateRow(row, *own, templates.front());
        for (int32_t j = 0; j < columns; ++j) {
            // Cleared for records too, so the result is a plain grid even when the caller's rows
            // had merged cells.
            row.Cells[j].MergeStart = 0;
            row.Cells[j].Merged = 0;
            if (!own || own->Row.CellCount < 1)
                continue;
            const int32_t t =
                TemplateIndex(j, columns, std::min(own->Row.CellCount, kMaxTableCells));
            ApplyTemplateCell(row.Cells[j], own->Row.Cells[t]);
            cells[size_t(j)] = TemplateCellFormat(base, *own, t);
        }
        // A caller's record may carry another cell count, and the row must match the cells that
        // are written for it.
        row.CellCount = columns;
        AppendNewRowText(text, cells, AddRowCopy(doc, row), nullptr, TableCellParAttrs());
    }
    // Each cell is one paragraph and each row end another: 3 rows of 4 columns make 15.
    InsertParagraphsText(doc, text, pos.Par, rows * (columns + 1));
    // The caret goes to the start of the first cell, and any selection is dropped.
    doc.Caret = pos;
    CurrentPostActions(doc).Caret = pos;
    ResetFragment(*CurrentPostActions(doc).Selection);
    doc.SetStateFlag(sfKeepCommonCharFormat, false);
}
