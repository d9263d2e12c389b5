// ocConvertTextToTable: the paragraphs of the selection become table rows, split into cells at a
// separator or taken a paragraph per cell; the new rows look like the table next to them
// or like a new table.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableTemplate.h"
#include "document/undo/UndoRedo.h"
#include "editing/DropCapCheck.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/ParagraphMove.h"
#include "editing/sections/SectionMerge.h"
#include "editing/tables/NewTableLook.h"
#include "editing/tables/TableCellText.h"
#include "editing/tables/TableRowText.h"
#include "editing/tables/TableTextConversion.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/TextReplacement.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <optional>

namespace {

int32_t LengthOf(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Length();
}

// The dash set: the placeholders of the non-breaking and optional hyphens and the dashes.
bool IsDash(char16_t ch)
{
    switch (ch) {
    case 0x000C:
    case 0x000F:
    case u'-':
    case 0x2010:
    case 0x2011:
    case 0x2013:
    case 0x2014:
    case 0x2015:
        return true;
    default:
        return false;
    }
}

bool IsSeparator(char16_t ch, char16_t separator)
{
    // With the separator "-" an em dash splits the text too; with a comma, dashes remain ordinary
    // text.
    return IsDash(ch) ? separator == u'-' : ch == separator;
}

// Both ends are inclusive. ConvertTextToTable moves Last along as cells and row ends add
// paragraphs.
struct ParSpan
{
    int32_t First;
    int32_t Last;
};

// The selected paragraphs stand alone, and a paragraph follows them in the story.
ParSpan IsolateParagraphs(TDoc &doc, TTextPos s, TTextPos e)
{
    // A selection that ends at the start of a paragraph does not take that paragraph in; its end
    // goes back to the paragraph before.
    if (e.Par > s.Par && e.Offset == 0)
        SetPosBeforeParMark(doc, e, e.Par - 1);
    // Length counts the paragraph mark, so Length - 1 is the position just before it.
    e.Offset = std::min(e.Offset, LengthOf(doc, e.Par) - 1);
    // The text before the selection becomes a paragraph of its own, and the end moves with the
    // rest: {4, 3} to {4, 8} becomes {5, 0} to {5, 5}.
    if (s.Offset > 0) {
        BreakParagraphAt(doc, s);
        if (e.Par == s.Par)
            e.Offset -= s.Offset;
        ++e.Par;
        s = {s.Par + 1, 0};
    }
    // In the story's last paragraph the break is made even when the selection reaches its end;
    // this gives the empty paragraph that must follow the table.
    if (e.Offset < LengthOf(doc, e.Par) - 1 || e.Par == doc.StoryLastPar(doc.StoryOfPar(e.Par)))
        BreakParagraphAt(doc, e);
    return {s.Par, e.Par};
}

// The section after the one that the break at the end of par closes.
ObjectHandle NextSection(TDoc &doc, ObjectHandle section)
{
    const std::vector<TSection *> &sections = doc.Sections();
    // The loop stops before the last section, which has no successor; for it, and for an unknown
    // handle, the result is kNoHandle.
    for (size_t i = 0; i + 1 < sections.size(); ++i)
        if (sections[i]->Handle == section)
            return sections[i + 1]->Handle;
    return kNoHandle;
}

// A table holds no section, column or page breaks.
void FlattenBreaks(TDoc &doc, const ParSpan &span)
{
    for (int32_t p = span.Last; p >= span.First; --p) {
        for (int32_t at = LengthOf(doc, p) - 1; at >= 0; --at) {
            const char16_t ch = doc.ParagraphAt(p)->CharAt(at);
            // The break character itself stays for now; when the paragraph becomes a cell, its
            // last character is replaced by a cell mark.
            if (ch == kSectionBreakChar) {
                const ObjectHandle section = doc.ParagraphAt(p)->GetSectionAtEnd();
                const ObjectHandle next = NextSection(doc, section);
                if (next != kNoHandle)
                    AssignSectionProperties(doc, next, section);
            } else if (ch == scColumnBreak || ch == scPageBreak) {
                // One character takes the place of one, so the offsets still to be visited do not
                // shift.
                ReplaceSpecialChar(doc, p, at, scLineBreak);
            }
        }
    }
}

// A neighbour's row with columns cells spread evenly over its width; no cell merged.
TTableRow FitNeighbourRow(TTableRow row, int32_t columns)
{
    const int32_t n = std::clamp(row.CellCount, 0, kMaxTableCells);
    if (n == 0)
        return DefaultTableRow(columns);
    // Further cells copy the last cell's look, then all edges are set anew. With LeftEdge 0, a
    // last edge of 9000 and three columns they are 3000, 6000 and 9000, so the row keeps its
    // width. An unset last edge leaves every edge unset, and width is not used. The caller has
    // checked that columns is at most kMaxTableCells.
    if (n != columns) {
        const int32_t lastEdge = row.Cells[n - 1].RightEdge;
        const int32_t width = lastEdge - row.LeftEdge;
        for (int32_t j = n; j < columns; ++j)
            row.Cells[j] = row.Cells[n - 1];
        for (int32_t j = 0; j < columns; ++j)
            row.Cells[j].RightEdge = lastEdge == kUnsetTableValue
                                         ? kUnsetTableValue
                                         : row.LeftEdge + platform::MulDiv(width, j + 1, columns);
        row.CellCount = columns;
    }
    // The flags go even when the cell count already fits, since each new cell holds text of its
    // own.
    for (int32_t j = 0; j < columns; ++j)
        row.Cells[j].MergeStart = row.Cells[j].Merged = 0;
    return row;
}

// The look: the table right above, else the one right below, else a new table's look.
class RowLook
{
public:
    // Must be built after IsolateParagraphs, which settles which paragraphs adjoin the span, and
    // before the first row is added. The neighbour's record is copied, so later changes to its
    // table do not reach it.
    RowLook(TDoc &doc, const ParSpan &span, int32_t columns, int32_t rows)
        : columns_(columns), rows_(rows)
    {
        // The search stays within the story, so a table that ends the preceding story is not taken
        // for a neighbour.
        const TStoryPart story = doc.StoryOfPar(span.First);
        if (span.First > doc.StoryFirstPar(story) && IsParInTable(doc, span.First - 1))
            neighbour_ = *GetTableRow(doc, span.First - 1);
        else if (span.Last < doc.StoryLastPar(story) && IsParInTable(doc, span.Last + 1))
            neighbour_ = *GetTableRow(doc, span.Last + 1);
        else
            templates_ = LoadTableTemplateRows();
    }
    TTableRow Row(int32_t k) const
    {
        // With a neighbour every row gets the same record; only the template look depends on the
        // row's index k.
        return neighbour_ ? FitNeighbourRow(*neighbour_, columns_)
                          : NewRowLook(k, rows_, columns_, templates_);
    }

private:
    int32_t columns_;
    int32_t rows_;
    std::optional<TTableRow> neighbour_;
    std::vector<TTemplateRow> templates_;
};

// Only these four attributes change. That lets MarkInTable pass an all-unset set and CompleteRow
// the real attributes of a paragraph.
TParAttrs CellParAttrs(TParAttrs attrs)
{
    attrs.KeepWithNext = 0;
    attrs.KeepTogether = 0;
    attrs.PageBreakBefore = 0;
    attrs.InTable = 1;
    return attrs;
}

int32_t CountSeparators(const TPar &par, char16_t separator, int32_t most)
{
    int32_t count = 0;
    // Starts before the paragraph mark and stops at most, so separators beyond the needed ones are
    // not counted and stay in the text.
    for (int32_t at = par.Length() - 2; at >= 0 && count < most; --at)
        count += IsSeparator(par.CharAt(at), separator) ? 1 : 0;
    return count;
}

int32_t FirstSeparator(const TPar &par, char16_t separator)
{
    for (int32_t at = 0; at + 1 < par.Length(); ++at)
        if (IsSeparator(par.CharAt(at), separator))
            return at;
    return -1;
}

// Paragraph p split at its first separators into cells; returns the row's last paragraph
// and how many cells are missing.
int32_t SplitIntoCells(TDoc &doc, int32_t p, int32_t columns, int32_t separator, int32_t &missing)
{
    const char16_t ch = separator == kSeparateByTabs ? u'\t' : static_cast<char16_t>(separator);
    const int32_t found = CountSeparators(*doc.ParagraphAt(p), ch, columns - 1);
    // Example: "a,b" for four columns has one separator, so 4 - 1 - 1 = 2 cells are missing.
    missing = columns - 1 - found;
    TMemory parBreak;
    const char16_t unit = u'\r';
    parBreak.Append(&unit, sizeof unit);
    int32_t q = p;
    for (int32_t i = 0; i < found; ++i, ++q) {
        const int32_t at = FirstSeparator(*doc.ParagraphAt(q), ch);
        if (at < 0)
            break;
        // The separator first turns into a paragraph break, which ends paragraph q at that offset;
        // then this new mark becomes the cell mark. The rest of the text is now paragraph q + 1,
        // where the next round searches.
        ReplaceRangeWithText(doc, {q, at}, {q, at + 1}, parBreak, 0);
        ReplaceSpecialChar(doc, q, at, kCellMarkKind);
    }
    // Surplus tabs at the start of the last cell are dropped: "a", three tabs and "b" in two
    // columns give the cells "a" and "b". The paragraph mark ends the loop at the latest.
    if (separator == kSeparateByTabs) {
        int32_t tabs = 0;
        while (doc.ParagraphAt(q)->CharAt(tabs) == u'\t')
            ++tabs;
        if (tabs > 0)
            DeleteText(doc, nullptr, {q, 0}, {q, tabs}, 0);
    }
    ReplaceSpecialChar(doc, q, LengthOf(doc, q) - 1, kCellMarkKind);
    return q;
}

// The missing cells in the format at the end of the row's last paragraph, then the row end.
void CompleteRow(TDoc &doc, const TTableRow &record, int32_t last, int32_t missing)
{
    // The format is read at the mark of the row's last filled cell, so the empty cells continue
    // its look.
    NewCellFormat cell{};
    GetCharFormatAt(doc, {last, LengthOf(doc, last) - 1}, cell.Chars);
    cell.Par = CellParAttrs(doc.ParagraphAt(last)->Attrs());
    TMemory text;
    AppendNewRowText(text, std::vector<NewCellFormat>(size_t(missing), cell),
                     AddRowCopy(doc, record), nullptr, TableCellParAttrs());
    // The missing cells and the row end make missing + 1 paragraphs. They go in before paragraph
    // last + 1, which exists because IsolateParagraphs leaves a paragraph behind the span.
    InsertParagraphsText(doc, text, last + 1, missing + 1);
}

void MarkInTable(TDoc &doc, int32_t first, int32_t last)
{
    TParAttrs attrs = AllUnsetParAttrs();
    attrs = CellParAttrs(attrs);
    // Covers only the cells made from existing text; the cells that CompleteRow adds already carry
    // InTable.
    const TTextRange range{{first, 0}, {last, LengthOf(doc, last)}};
    FormatParagraphs(doc, nullptr, &range, attrs);
}

bool HoldsTable(const TDoc &doc, const TTextPos &s, const TTextPos &e)
{
    for (int32_t p = s.Par; p <= e.Par; ++p)
        if (IsParInTable(doc, p))
            return true;
    return false;
}

} // namespace

void ConvertTextToTable(TDoc &doc, int32_t columns, int32_t separator, int32_t rows)
{
    TTextRange selected{doc.Caret, doc.Caret};
    if (HasSelection(doc))
        GetFragmentSpan(doc.Selection(), selected);
    // All refusals come before the first edit, so a refused call leaves the document unchanged.
    if (columns < 1 || columns > kMaxTableCells || rows < 1 ||
        HoldsTable(doc, selected.Start, selected.End))
        return;
    StateFlagScope scope(doc, {sfKeepCallerLanguage, sfOuterTableOperation});
    ParSpan span = IsolateParagraphs(doc, selected.Start, selected.End);
    FlattenBreaks(doc, span);
    const RowLook look(doc, span, columns, rows);
    int32_t p = span.First;
    // Ends at whichever runs out first: paragraphs beyond the requested rows stay plain text, and
    // too few paragraphs give fewer rows.
    for (int32_t k = 0; k < rows && p <= span.Last; ++k) {
        int32_t last = 0;
        int32_t missing = 0;
        if (separator == kSeparateByParagraphs) {
            last = std::min(span.Last, p + columns - 1);
            for (int32_t q = p; q <= last; ++q)
                ReplaceSpecialChar(doc, q, LengthOf(doc, q) - 1, kCellMarkKind);
            // Example: seven paragraphs in three columns leave one for the third row, so 3 - 1 = 2
            // cells are missing.
            missing = columns - (last - p + 1);
        } else {
            last = SplitIntoCells(doc, p, columns, separator, missing);
            // Each split has added a paragraph, so the end of the span moves by as many.
            span.Last += last - p;
        }
        CompleteRow(doc, look.Row(k), last, missing);
        MarkInTable(doc, p, last);
        span.Last += missing + 1;
        // Skips the added cells and the row end: with last 12 and one missing cell, the cell is
        // 13, the row end 14 and the next row starts at 15.
        p = last + missing + 2;
    }
    const int32_t rowEnd = p - 1;
    for (int32_t q = rowEnd; q >= span.First; --q)
        CheckDropCap(doc, q);
    doc.Caret = {span.First, 0};
    CurrentPostActions(doc).Caret = doc.Caret;
    // Offset 1 lies behind the row end's single character, so the selection takes in the whole
    // last row.
    CurrentPostActions(doc).Selection->SetRange(span.First, 0, rowEnd, 1);
}
