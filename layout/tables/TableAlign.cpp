/*
 * Shifts the cells of a filled table part sideways, then measures the part. AlignTable takes the
 * alignment from the first row but the outer edges from all rows given, so the rows move together
 * by one shift. The extent is computed after the shift because it reads the moved bounds.
 */
#include "layout/tables/TableAlign.h"

#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/tables/TTableRow.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/tables/TTableBox.h"

#include <algorithm>
#include <climits>

namespace {

enum : int32_t
{
    kAlignLeft = 0,
    kAlignCentre = 1,
    kAlignRight = 2,
};

int32_t LastRightEdge(const TTableRow &row)
{
    const int32_t n = std::clamp(row.CellCount, 0, kMaxTableCells);
    return n > 0 ? row.Cells[n - 1].RightEdge : row.LeftEdge;
}

// The width the table is aligned in.
int32_t AlignWidth(const TTableBox &box)
{
    TDoc &doc = *box.Doc;
    switch (doc.ViewMode()) {
    case vmPrintLayout:
        return box.InnerWidth();
    case vmDraftWrapped:
        return LayoutStateOf(doc).Content.WidestText;
    default:
        return doc.Sections().front()->PageSetup.TextWidth;
    }
}

void ComputeExtent(TTableBox &box)
{
    TRect extent{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const TBox *child : box.Children) {
        if (child->Flags & (kBoxRowEnd | kBoxMergedContinuation))
            continue;
        extent.left = std::min(extent.left, child->Bounds.left);
        extent.top = std::min(extent.top, child->Bounds.top);
        extent.right = std::max(extent.right, child->Bounds.right);
        extent.bottom = std::max(extent.bottom, child->Bounds.bottom);
    }
    // Without a plain cell the start values are still in place; an empty rectangle replaces them.
    box.Extent = extent.left == INT_MAX ? TRect{} : extent;
}

} // namespace

void AlignTable(TTableBox &box, const std::vector<TableRowInfo> &rows)
{
    const bool print = box.Doc->ViewMode() == vmPrintLayout;
    const int32_t alignment = rows.empty() ? kAlignLeft : rows.front().Record->Alignment;
    int32_t shift = 0;
    // A left-aligned table in print layout keeps its edges, even a negative one.
    if (!rows.empty() && !(print && alignment == kAlignLeft)) {
        int32_t lo = INT_MAX;
        int32_t hi = INT_MIN;
        for (const TableRowInfo &row : rows) {
            lo = std::min(lo, row.Record->LeftEdge);
            hi = std::max(hi, LastRightEdge(*row.Record));
        }
        const int32_t w = AlignWidth(box);
        // Centring with w 9000, lo -100 and hi 5900 gives a shift of 1600, so the table runs from
        // 1500 to 7500.
        if (alignment == kAlignCentre)
            shift = (w + lo - hi) / 2 - lo;
        else if (alignment == kAlignRight)
            shift = w - hi;
        else
            shift = std::max(0, -lo);
        // Centring or right alignment would push a table wider than w past the left edge; this
        // brings lo to 0 at least.
        if (!print)
            shift = std::max(shift, -lo);
    }
    for (TBox *child : box.Children) {
        // Row-end boxes move with the cells although the extent leaves them out; continuation
        // boxes stay where they are.
        if (child->Flags & kBoxMergedContinuation)
            continue;
        child->Bounds.left += shift;
        child->Bounds.right += shift;
    }
    ComputeExtent(box);
    // The part that starts the table holds the header rows themselves, so only a later part marks
    // its page.
    if (box.HeaderRows > 0 && !(box.Flags & kBoxTableStarts))
        box.RootPage().Flags |= kBoxRepeatsHeaderRows;
}
