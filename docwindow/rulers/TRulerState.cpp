/*
 * Gathers into one record what a ruler draws from the document around the caret, and tells whether
 * two such records would draw alike. BuildRulerState works in an order its steps depend on: the
 * page setup is read before mirrored margins are swapped, the story is known before the column
 * count is cut to one, and the column is found before the table row, whose offsets need its width.
 * RulerStatesEqual compares what one orientation shows, so a change that only the other ruler
 * shows does not count as a difference. ShownIndents uses IndentsMixed to choose between the
 * selection's and the style's indents.
 */
#include "docwindow/rulers/TRulerState.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/selection/SelectionQueries.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "foundation/MeasureUnits.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/BoxQueries.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// "View" "Flags": white space between pages hidden.
constexpr int32_t kViewFlagHideWhiteSpace = 0x8;

// An open header or footer wins over the caret's paragraph. It counts as the footer only when the
// edited page is found and its FooterField is the edited handle, so a missing page gives rsHeader.
uint8_t EditedStory(TDoc &doc)
{
    if (doc.EditedHeaderFooter != kNoHandle) {
        const TPage *page = PageAt(doc, doc.EditedPage);
        const bool footer = page != nullptr && page->FooterField == doc.EditedHeaderFooter;
        return footer ? rsFooter : rsHeader;
    }
    const TStoryPart story = doc.StoryOfPar(doc.Caret.Par);
    return story == spFootnotes || story == spEndnotes ? rsNote : rsBody;
}

// The index of the column box that shows the caret's line; kNoCaretColumn when unknown.
int32_t CaretColumn(TDoc &doc)
{
    const TPar *par = doc.ParagraphAt(doc.Caret.Par);
    // The caret's line becomes an index into the paragraph's lines, so both ends are checked
    // first.
    if (par == nullptr || doc.Caret.Line < 0 || doc.Caret.Line >= par->LineCount())
        return kNoCaretColumn;
    TBox *column = FindColumn(par->Lines()[doc.Caret.Line]->Box);
    if (column == nullptr || column->Parent == nullptr)
        return kNoCaretColumn;
    // Only children flagged kBoxColumn raise the index, and the match returns before counting
    // itself: with column, other box, column, a caret in the last gives 1.
    int32_t index = 0;
    for (const TBox *sibling : column->Parent->Children) {
        if (sibling == column)
            return index;
        if ((sibling->Flags & kBoxColumn) != 0)
            ++index;
    }
    return kNoCaretColumn;
}

// The cell's own margin goes before the row's, and when both are unset the result is 0, so the
// unset marker never gets into the sums of FillTableRow.
int32_t CellMargin(const TTableRow &row, int cell, int side)
{
    const int32_t own = row.Cells[cell].Margins[side];
    const int32_t margin = own != kUnsetTableValue ? own : row.CellMargins[side];
    return margin != kUnsetTableValue ? margin : 0;
}

// The row's cell boundaries, each as the pair of the text ends beside it, and the caret
// cell's text offsets from the column's edges.
void FillTableRow(TDoc &doc, int32_t columnWidth, TRulerState &state)
{
    // Every pair is reset before the early returns: pairs after the last boundary must hold
    // kNoCellEdge, and RulerStatesEqual compares the whole array byte by byte.
    for (auto &pair : state.CellEdges)
        pair[0] = pair[1] = kNoCellEdge;
    state.CellLeft = state.CellRight = 0;
    const int32_t par = doc.Caret.Par;
    if (!IsParInTable(doc, par))
        return;
    const TTableRow *row = GetTableRow(doc, par);
    if (row == nullptr)
        return;
    const int32_t cells = std::min(row->CellCount, kMaxTableCells);
    int32_t left = row->LeftEdge;
    // A row of n cells has n + 1 boundaries, hence k <= cells. One cell from 0 to 2000 with
    // margins of 100 gives the pairs 0, 100 and 1900, 2000; the outer side of the row has no
    // margin.
    for (int k = 0; k <= cells && k < kRulerCellPairs; ++k) {
        const int32_t before = k > 0 ? CellMargin(*row, k - 1, csRight) : 0;
        const int32_t after = k < cells ? CellMargin(*row, k, csLeft) : 0;
        state.CellEdges[k][0] = left - before;
        state.CellEdges[k][1] = left + after;
        if (k < cells)
            left = row->Cells[k].RightEdge;
    }
    // At the row's end the caret is in no cell, so CellLeft and CellRight stay 0 while the
    // boundaries are kept.
    if (state.RowEnd)
        return;
    const int32_t cell = GetCellIndex(doc, par);
    if (cell < 0 || cell >= cells)
        return;
    const int32_t cellStart = cell > 0 ? row->Cells[cell - 1].RightEdge : row->LeftEdge;
    state.CellLeft = cellStart + CellMargin(*row, cell, csLeft);
    // Measured back from the column's right edge: a column of 9000 and a cell ending at 4000 with
    // a margin of 100 give 9000 - 3900 = 5100. A cell that reaches past the column gives a
    // negative value.
    state.CellRight = columnWidth - (row->Cells[cell].RightEdge - CellMargin(*row, cell, csRight));
}

// Every stored value of the two blocks, so that padding bytes never count.
bool SectionFormatsEqual(const TSectionFormat &a, const TSectionFormat &b)
{
    if (a.BreakFlag != b.BreakFlag || a.ColumnCount != b.ColumnCount ||
        a.EqualWidths != b.EqualWidths || a.ColumnGap != b.ColumnGap ||
        a.LineBetween != b.LineBetween)
        return false;
    for (int i = 0; i < kMaxColumns; ++i)
        if (a.Columns[i].Width != b.Columns[i].Width || a.Columns[i].Gap != b.Columns[i].Gap)
            return false;
    return true;
}

} // namespace

void BuildRulerState(TDoc &doc, const TRect &textArea, TRulerState &state)
{
    state = {};
    state.ParAttrs = doc.SelectionParFormat;
    const int32_t styleNumber = doc.SelectionParFormat.Style;
    // Style is unset when the selected paragraphs differ in it; there is then no style to fall
    // back on, and StyleAttrs is cleared.
    const TStyle *style = styleNumber != kUnsetParWord ? doc.StyleAt(styleNumber) : nullptr;
    if (style != nullptr)
        state.StyleAttrs = style->ParAttrs;
    else
        ClearParAttrs(state.StyleAttrs);
    doc.GetCaretPageSetup(state.PageSetup);
    state.Caret = doc.Caret;
    state.PageIndex = doc.Caret.Page;
    // Pages with index 1, 3, 5 trade their side margins. The record holds them as they lie on the
    // page, and the flag remembers that they were swapped.
    state.MarginsExchanged = state.PageSetup.MirrorMargins != 0 && state.PageIndex % 2 == 1;
    if (state.MarginsExchanged)
        std::swap(state.PageSetup.LeftMargin, state.PageSetup.RightMargin);
    state.PageRect = GetPageRect(doc, state.PageIndex);
    state.Zoom = doc.Zoom();
    state.Scroll = doc.ScrollPos();
    state.TextArea = textArea;
    state.DefaultTab = doc.DefaultTabWidth;
    state.Unit = static_cast<uint8_t>(CurrentMeasureUnit());
    state.PrintPreview = doc.PrintPreview();
    state.WhiteSpaceHidden = (GetOptionsHolder().View.Flags & kViewFlagHideWhiteSpace) != 0;
    state.ViewMode = static_cast<uint8_t>(doc.ViewMode());
    const ContentWidthMetrics &widths = GetContentWidthMetrics(doc);
    state.DraftGap = widths.LeftGap;
    state.ContentWidth = widths.WidestContent;
    state.Story = EditedStory(doc);
    if (const TSection *section = doc.SectionOfPar(doc.Caret.Par))
        state.Section = section->Format;
    else
        SetDefaultSectionFormat(state.Section);
    // Headers, footers and notes are treated as one column whatever the section says, which also
    // makes columnWidth below stay the full text width.
    if (state.Story != rsBody)
        state.Section.ColumnCount = 1;
    state.Column =
        state.Story == rsHeader || state.Story == rsFooter ? kNoCaretColumn : CaretColumn(doc);
    state.RowEnd = IsTableRowEndSelected(doc) || IsRowEndPar(doc, doc.Caret.Par);
    TColumnGeometry column{};
    int32_t columnWidth = state.PageSetup.TextWidth;
    if (state.Section.ColumnCount >= 2 && state.Column >= 0) {
        GetColumnGeometry(state.Section, state.PageSetup, state.Column, column);
        columnWidth = column.Width;
    }
    FillTableRow(doc, columnWidth, state);
}

bool RulerStatesEqual(bool vertical, const TRulerState &a, const TRulerState &b)
{
    const TPageSetup &p = a.PageSetup;
    const TPageSetup &q = b.PageSetup;
    if (a.Zoom != b.Zoom || a.PageIndex != b.PageIndex || a.PageRect != b.PageRect ||
        a.TextArea != b.TextArea || a.Unit != b.Unit || a.PrintPreview != b.PrintPreview ||
        a.ViewMode != b.ViewMode)
        return false;
    if (vertical)
        return p.PageHeight == q.PageHeight && p.TopMargin == q.TopMargin &&
               p.BottomMargin == q.BottomMargin && p.HeaderDistance == q.HeaderDistance &&
               p.FooterDistance == q.FooterDistance && a.Scroll.y == b.Scroll.y &&
               a.WhiteSpaceHidden == b.WhiteSpaceHidden && a.Story == b.Story;
    // The caret itself is compared for neither orientation: moving it within like formatting
    // leaves the records equal. Comparing CellEdges as bytes works because it is a plain array of
    // integers without padding.
    return ParAttrsEqual(a.ParAttrs, b.ParAttrs) && ParAttrsEqual(a.StyleAttrs, b.StyleAttrs) &&
           p.PageWidth == q.PageWidth && p.LeftMargin == q.LeftMargin &&
           p.RightMargin == q.RightMargin && p.MirrorMargins == q.MirrorMargins &&
           a.Scroll.x == b.Scroll.x && a.DefaultTab == b.DefaultTab && a.DraftGap == b.DraftGap &&
           a.ContentWidth == b.ContentWidth && SectionFormatsEqual(a.Section, b.Section) &&
           a.Column == b.Column && a.RowEnd == b.RowEnd &&
           std::memcmp(a.CellEdges, b.CellEdges, sizeof a.CellEdges) == 0 &&
           a.CellLeft == b.CellLeft && a.CellRight == b.CellRight;
}

bool IndentsMixed(const TRulerState &state, bool right)
{
    if (right)
        return IsParAttrUnset(state.ParAttrs, pfRightIndent);
    // One unset value of the two is enough, so the first-line and left indents are shown from the
    // same source. If all paragraphs share a first-line indent but differ in the left one, both
    // come from the style.
    return IsParAttrUnset(state.ParAttrs, pfFirstIndent) ||
           IsParAttrUnset(state.ParAttrs, pfLeftIndent);
}

// The result refers into state and is valid only as long as that record is.
const TParAttrs &ShownIndents(const TRulerState &state, bool right)
{
    return IndentsMixed(state, right) ? state.StyleAttrs : state.ParAttrs;
}
