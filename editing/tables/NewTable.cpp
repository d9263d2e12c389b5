// ocInsertNewTable: a new empty table at the caret, its look from the caller's row records, the
// user's table template or the built-in defaults.
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableTemplate.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "editing/tables/NewTableLook.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/text/TextInsertion.h"

#include <algorithm>

namespace {

// Where the table goes, in a paragraph of its own.
TTextPos TablePosition(TDoc &doc, bool followTable)
{
    TTextPos pos = doc.Caret;
    // With a selection the table goes after it. An end at or past the paragraph mark, offset
    // Length() - 1, moves on to the start of the next paragraph, so the offset alone calls for no
    // break.
    if (HasSelection(doc)) {
        pos = doc.Selection().Active()->End;
        if (pos.Offset >= doc.ParagraphAt(pos.Par)->Length() - 1) {
            ++pos.Par;
            pos.Offset = 0;
        }
    }
    // pos.Par may now be one past the document's last paragraph, hence the clamp before the story
    // is looked up.
    const TStoryPart story = doc.StoryOfPar(std::min(pos.Par, doc.ParagraphCount() - 1));
    const auto breakAt = [&doc](TTextPos at) {
        BreakParagraphAt(doc, at);
        return TTextPos{at.Par + 1, 0};
    };
    // A story's first paragraph is excluded because the one above it is in another story. Unless
    // followTable is set, a table right above forces a break even at offset 0, which leaves an
    // empty paragraph between the two tables.
    const bool afterTable = pos.Par > doc.StoryFirstPar(story) && IsParInTable(doc, pos.Par - 1);
    if (pos.Offset > 0 || (!followTable && afterTable))
        pos = breakAt(pos);
    // A selection reaching the document's end left pos past the last paragraph. With 8 paragraphs,
    // the last 5 long with its mark, pos is {8, 0}, and breaking at {7, 4} creates that paragraph.
    if (pos.Par > doc.StoryLastPar(story)) {
        const int32_t last = doc.StoryLastPar(story);
        pos = breakAt({last, doc.ParagraphAt(last)->Length() - 1});
    }
    return pos;
}

// The template cell's formats, but the font, size, character style and language of the
// text at the position, and the page break, style, outline level and list of its
// paragraph.
NewCellFormat TemplateCellFormat(const NewCellFormat &base, const TTemplateRow &row, int32_t j)
{
    NewCellFormat format = base;
    // The upper bound is exclusive, so the language keeps the base value; the paragraph loop below
    // includes its bound.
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
    // An excessive column count is cut down, but too few records for the rows leave the document
    // unchanged.
    columns = std::clamp(columns, 1, kMaxTableCells);
    if (rows < 1 || (records && static_cast<int32_t>(records->size()) < rows))
        return;
    const TTextPos pos = TablePosition(doc, followTable);
    NewCellFormat base{};
    GetCharFormatAt(doc, pos, base.Chars);
    base.Par = doc.ParagraphAt(pos.Par)->Attrs();
    // The paragraph at the position would otherwise hand its keep and page-break settings to the
    // cells.
    base.Par.KeepWithNext = 0;
    base.Par.KeepTogether = 0;
    base.Par.PageBreakBefore = 0;
    base.Par.InTable = 1;
    const std::vector<TTemplateRow> templates =
        records ? std::vector<TTemplateRow>{} : LoadTableTemplateRows();
    // Stays 0 when the caller gives records, so own is null below and their look is left alone.
    const auto count = static_cast<int32_t>(templates.size());

    TMemory text;
    for (int32_t k = 0; k < rows; ++k) {
        TTableRow row = records ? (*records)[size_t(k)] : DefaultTableRow(columns);
        std::vector<NewCellFormat> cells(size_t(columns), base);
        const TTemplateRow *own =
            count ? &templates[size_t(TemplateIndex(k, rows, count))] : nullptr;
        if (own)
            ApplyTemplateRow(row, *own, templates.front());
        for (int32_t j = 0; j < columns; ++j) {
            // A caller's record may carry merge marks; the new table starts with no cell merged.
            row.Cells[j].MergeStart = 0;
            row.Cells[j].Merged = 0;
            if (!own || own->Row.CellCount < 1)
                continue;
            const int32_t t =
                TemplateIndex(j, columns, std::min(own->Row.CellCount, kMaxTableCells));
            ApplyTemplateCell(row.Cells[j], own->Row.Cells[t]);
            cells[size_t(j)] = TemplateCellFormat(base, *own, t);
        }
        row.CellCount = columns;
        AppendNewRowText(text, cells, AddRowCopy(doc, row), nullptr, TableCellParAttrs());
    }
    // Each row has one paragraph per cell plus its row-end paragraph, so 3 rows of 4 columns make
    // 15. They go in at pos.Par, so pos then names the start of the first cell.
    InsertParagraphsText(doc, text, pos.Par, rows * (columns + 1));
    doc.Caret = pos;
    CurrentPostActions(doc).Caret = pos;
    ResetFragment(*CurrentPostActions(doc).Selection);
    doc.SetStateFlag(sfKeepCommonCharFormat, false);
}
