/*
 * Applies one program-wide brush to a document. A copied style name takes precedence; without one,
 * the character format, the paragraph format and then the table formats are applied in turn. The
 * paragraph format is first stripped of lists and styles the target document lacks. Table formats
 * are applied only when the covered ranges begin and end in one table, and they are gathered as
 * new row records that go to FormatRows in a single call.
 */
#include "editing/FormatBrush.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionRanges.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "editing/CharFormatOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint8_t kWholeRowsCopied = 2;
constexpr uint8_t kWholeRowsCopiedToo = 3;

// Tests both end paragraphs of each range against the first range's start, so one end outside the
// table is enough to refuse.
bool InOneTable(const TDoc &doc, const TCompoundFragment &fragment)
{
    int32_t first = fragment.GetRange(0)->Start.Par;
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        const TTextRange &range = *fragment.GetRange(i);
        for (int32_t par : {range.Start.Par, range.End.Par}) {
            if (!IsParInTable(doc, par) || !InSameTable(doc, first, par))
                return false;
        }
    }
    return true;
}

void CopyCellFormat(TTableCell &to, const TTableCell &from)
{
    std::copy(std::begin(from.Margins), std::end(from.Margins), std::begin(to.Margins));
    std::copy(std::begin(from.Borders), std::end(from.Borders), std::begin(to.Borders));
    to.Background = from.Background;
    to.VerticalAlignment = from.VerticalAlignment;
}

void CopyRowSettings(TTableRow &to, const TTableRow &from)
{
    to.Alignment = from.Alignment;
    to.Height = from.Height;
    std::copy(std::begin(from.CellMargins), std::end(from.CellMargins), std::begin(to.CellMargins));
}

// Row i of the cells takes brush row i (the last one for further rows), its cell k the
// brush row's cell k (the last one for further cells).
void ApplyRowFormats(TDoc &doc, const TFormatBrush &brush, const TCompoundFragment &fragment)
{
    // SplitRangesAtCells reshapes the fragment it is given, so it works on a clone and the
    // caller's fragment stays whole.
    auto cells = CloneFragment(fragment);
    SplitRangesAtCells(doc, *cells);
    TFormatRowsParams params;
    params.Anchor = cells->GetRange(0)->Start.Par;
    int32_t cellInRow = 0;
    for (int32_t i = 0; i < cells->Count(); ++i) {
        int32_t par = cells->GetRange(i)->Start.Par;
        auto row = static_cast<ObjectHandle>(GetTableRowHandle(doc, par));
        if (IsRowEndPar(doc, par) || !doc.TableRow(row))
            continue;
        if (params.Rows.empty() || params.Rows.back() != row) {
            // Rows.size() is read before the push and so is the new row's index: with two brush
            // rows, target rows 0, 1 and 2 take brush rows 0, 1 and 1. The brush must hold at
            // least one row, or size() - 1 would wrap round.
            const TTableRow &source =
                brush.Rows[std::min(params.Rows.size(), brush.Rows.size() - 1)];
            params.Rows.push_back(row);
            params.NewRecords.push_back(*doc.TableRow(row));
            if (brush.TableMode == kWholeRowsCopied || brush.TableMode == kWholeRowsCopiedToo)
                CopyRowSettings(params.NewRecords.back(), source);
            cellInRow = 0;
        }
        const TTableRow &source =
            brush.Rows[std::min(params.Rows.size() - 1, brush.Rows.size() - 1)];
        // The target is the cell's real index, but the source counts covered cells: a selection
        // starting at cell 2 gives that cell brush cell 0.
        int32_t cell = GetCellIndex(doc, par);
        if (source.CellCount > 0 && cell >= 0 && cell < kMaxTableCells)
            CopyCellFormat(params.NewRecords.back().Cells[cell],
                           source.Cells[std::min(cellInRow, source.CellCount - 1)]);
        ++cellInRow;
    }
    ReleaseFragment(std::move(cells));
    if (!params.Rows.empty())
        FormatRows(doc, std::move(params));
}

} // namespace

TFormatBrush &FormatBrush()
{
    static TFormatBrush brush = [] {
        TFormatBrush made;
        ClearCharAttrs(made.CharAttrs);
        ClearParAttrs(made.ParAttrs);
        return made;
    }();
    return brush;
}

void KeepParagraphLook(TParAttrs &attrs)
{
    ClearParAttr(attrs, pfInTable);
    ClearParAttr(attrs, pfCollapsed);
}

TParAttrs BrushParFormatFor(const TDoc &doc)
{
    // A copy is trimmed, so the brush keeps its list and style for documents that do have them.
    TParAttrs attrs = FormatBrush().ParAttrs;
    const int32_t list = GetParAttr(attrs, pfList);
    if (list != kUnsetParAttr && list > 0 && doc.List(static_cast<ObjectHandle>(list)) == nullptr) {
        ClearParAttr(attrs, pfList);
        ClearParAttr(attrs, pfListLevel);
    }
    const int32_t style = GetParAttr(attrs, pfStyle);
    if (style != kUnsetParAttr && doc.StyleAt(style) == nullptr)
        ClearParAttr(attrs, pfStyle);
    return attrs;
}

void ApplyFormatBrush(TDoc &doc)
{
    const TFormatBrush &brush = FormatBrush();
    // Paragraph and table formats use this fragment, which falls back to the caret's paragraph;
    // FormatFont below gets the bare selection.
    std::unique_ptr<TCompoundFragment> fragment = SelectionOrCaretPar(doc);
    if (!brush.StyleName.empty()) {
        int32_t style = doc.Styles().FindByName(brush.StyleName);
        if (style >= 0)
            ApplyStyle(doc, fragment.get(), nullptr, style, 1, nullptr, nullptr);
    } else {
        FormatFont(doc, &doc.Selection(), nullptr, brush.CharAttrs, 0);
        if (!IsParAttrsEmpty(brush.ParAttrs))
            FormatParagraphs(doc, fragment.get(), nullptr, BrushParFormatFor(doc));
        if (!brush.Rows.empty() && InOneTable(doc, *fragment) &&
            !IsRowEndPar(doc, fragment->GetRange(0)->Start.Par))
            ApplyRowFormats(doc, brush, *fragment);
    }
    ReleaseFragment(std::move(fragment));
}
