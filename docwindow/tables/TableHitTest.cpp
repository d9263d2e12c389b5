/*
 * Finds which part of a table a point touches and writes it into THitTestInfo: cell, selectors,
 * border, handles and insert marker. Run first looks at the box the caller found, if there is one,
 * then searches the whole page for a cell border, and last takes the table near the point for its
 * handles and markers. The later steps work without a box, so a point just outside a table can
 * still hit something. They share the grab distances, where a handle overwrites what a border
 * left. The document's hover table and shown marker are read, not changed.
 */
#include "docwindow/tables/TableHitTest.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "docwindow/THitTestInfo.h"
#include "foundation/ScreenUnits.h"
#include "layout/BoxQueries.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/tables/TTableBox.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Scaled with the screen (pixels at 96 dpi).
constexpr int32_t kTableReachX = 30;
constexpr int32_t kTableReachY = 15;
constexpr int32_t kMarkerSize = 20;
// Fixed pixel distances.
constexpr int32_t kSelectorInset = 2; // cell selector: from the cell's left edge
constexpr int32_t kSelectorWidth = 4;
constexpr int32_t kRowSelectorGap = 5; // row selector: more than this left of a cell
constexpr int32_t kBorderHalf = 2;     // border strips are 4 wide
constexpr int32_t kMarkerReachX = 3;   // left of a cell edge
constexpr int32_t kMarkerReachY = 4;   // from a row or table edge
// Boxes with either flag are not plain cells: they offer no selectors, no borders and no bottom or
// column markers.
constexpr uint32_t kSkippedCell = kBoxRowEnd | kBoxMergedContinuation;

int32_t Scaled(int32_t pixels)
{
    // Whole-number scaling: 20 becomes 30 at 144 dpi, and fractions are dropped.
    return pixels * ScreenDpi() / 96;
}

bool Inside(const TRect &r, TPoint p)
{
    // Right and bottom are outside, so of two rectangles that share an edge only one holds a point
    // on it.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

TRect Shifted(const TRect &r, TPoint by)
{
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

TRect ViewRect(const TBox &box)
{
    const TPoint origin = GetViewOrigin(&box);
    return {origin.x, origin.y, origin.x + box.PixelBounds.Width(),
            origin.y + box.PixelBounds.Height()};
}

bool IsPlainCell(const TBox &box)
{
    return box.Kind == bkCell && !(box.Flags & kSkippedCell);
}

const TCellBox &AsCell(const TBox &box)
{
    // The cast is unchecked; the box must be known to be a cell.
    return static_cast<const TCellBox &>(box);
}

// The cell's box holds the first line of the cell's first paragraph: the cell starts
// here, not on an earlier page.
bool HoldsCellStart(const TCellBox &cell)
{
    // A paragraph without lines, or whose first line has no box yet, counts as not starting here.
    const TPar *par = cell.Doc->ParagraphAt(cell.TextRange.Start.Par);
    if (par == nullptr || par->Lines().empty() || par->Lines().front()->Box == nullptr)
        return false;
    return FindCell(par->Lines().front()->Box) == &cell;
}

class TableHit
{
public:
    // Keeps references to the caller's objects and is meant for a single Run; info_ serves as both
    // input, through Box, and output.
    TableHit(TDoc &doc, TPage &page, TPoint point, THitTestInfo &info)
        : doc_(doc), page_(page), p_(point), info_(info)
    {
    }

    void Run()
    {
        if (info_.Box) {
            FindCellAndSelectors();
            FindRowSelector();
        }
        // The search starts from the page's own origin and adds each child's offset on the way
        // down, so no box has to look up its view origin.
        FindBorder(page_, PixelToAncestor(&page_, {0, 0}, nullptr));
        if (TTableBox *table = FindNearTable()) {
            info_.Table = table;
            FindHandlesAndMarkers(*table);
        }
    }

private:
    bool Inactive(int32_t par) const { return doc_.IsParInInactiveLayer(par); }

    void FindCellAndSelectors()
    {
        TBox *cell = FindCell(info_.Box);
        // Cell is set even when it is null, merged or in an inactive layer; only the selectors
        // need a plain cell in an active one.
        info_.Cell = cell;
        if (cell == nullptr)
            return;
        const TRect r = ViewRect(*cell);
        // Tested before the plain-cell check, so a selected merged continuation counts as
        // selection too.
        if (IsCellSelected(cell) && Inside(r, p_))
            info_.InSelection = true;
        const TCellBox &box = AsCell(*cell);
        if (!IsPlainCell(box) || Inactive(box.TextRange.Start.Par))
            return;
        const int32_t left = r.left + kSelectorInset;
        // For a cell whose left edge is at 100 the selector covers x from 102 to 105.
        info_.OnCellSelector = Inside({left, r.top + 1, left + kSelectorWidth, r.bottom - 1}, p_);
        // The column selector is a strip four pixels high inside the top of a first-row cell.
        // Where that cell merely continues from an earlier page there is none.
        info_.OnColumnSelector = box.RowNumber == 0 && HoldsCellStart(box) &&
                                 Inside({r.left + 1, r.top + 1, r.right - 1, r.top + 5}, p_);
    }

    // Left of a row's first cell, inside the table box; the cell beside it is that cell.
    void FindRowSelector()
    {
        // Applies only when the box found is the table itself, which means that the point hit none
        // of its cells.
        TBox &table = *info_.Box;
        if (table.Kind != bkTable || Inactive(table.Index))
            return;
        const TBox *row = nullptr;
        for (auto it = table.Children.rbegin(); it != table.Children.rend() && !row; ++it) {
            const TRect r = ViewRect(**it);
            if (!((*it)->Flags & kBoxRowEnd) && p_.y >= r.top && p_.y < r.bottom && p_.x < r.left)
                row = *it;
        }
        if (row == nullptr)
            return;
        // Never stays null: the box found above belongs to its own row and passes the same test.
        TBox *first = nullptr;
        for (TBox *child : table.Children) {
            if (!(child->Flags & kBoxRowEnd) &&
                AsCell(*child).RowNumber == AsCell(*row).RowNumber &&
                (!first || child->Bounds.left < first->Bounds.left))
                first = child;
        }
        // With the first cell's left edge at 100 the selector begins at 94 and runs left; the
        // pixels nearest the edge stay free for borders and markers. Cell is replaced by the row's
        // first cell.
        if (p_.x < ViewRect(*first).left - kRowSelectorGap) {
            info_.OnRowSelector = true;
            info_.Cell = first;
        }
    }

    // Depth first, children from the last; true once a border was found.
    bool FindBorder(TBox &box, TPoint origin)
    {
        for (auto it = box.Children.rbegin(); it != box.Children.rend(); ++it) {
            TBox &child = **it;
            const TPoint at{origin.x + child.PixelBounds.left, origin.y + child.PixelBounds.top};
            // A cell's own border is tested before its contents, so it wins over the border of a
            // table nested in it at the same place.
            if (IsPlainCell(child) && BorderOf(child, at))
                return true;
            if (FindBorder(child, at))
                return true;
        }
        return false;
    }

    bool BorderOf(TBox &cell, TPoint at)
    {
        const TRect r{at.x, at.y, at.x + cell.PixelBounds.Width(),
                      at.y + cell.PixelBounds.Height()};
        // The strip lies half inside and half below the cell: a bottom at 200 takes y from 198 to
        // 201. The side strips below stop two pixels short of top and bottom, which leaves the
        // bottom corners to this one.
        const TRect bottom{r.left, r.bottom - kBorderHalf, r.right, r.bottom + kBorderHalf};
        auto edge = [&r](int32_t x) {
            return TRect{x - kBorderHalf, r.top + kBorderHalf, x + kBorderHalf,
                         r.bottom - kBorderHalf};
        };
        // Only where the cell's text ends does its bottom edge set the row's height.
        if ((cell.Flags & kBoxCellEnded) && Inside(bottom, p_)) {
            info_.BorderKind = hbBottom;
            // The distance runs from the point to the edge, so adding it to the press gives the
            // edge itself, as StartTableDrag does for its reference point.
            info_.GrabDY = r.bottom - p_.y;
        } else if (Inside(edge(r.right), p_)) {
            info_.BorderKind = hbRight;
            info_.GrabDX = r.right - p_.x;
        } else if (Inside(edge(r.left), p_)) {
            info_.BorderKind = hbLeft;
            info_.GrabDX = r.left - p_.x;
        } else {
            return false;
        }
        info_.BorderCell = &cell;
        // A border in an inactive layer is cleared but still reported as found, so the search
        // stops and does not offer another border at the same place.
        if (Inactive(AsCell(cell).TextRange.Start.Par)) {
            info_.BorderKind = hbNone;
            info_.BorderCell = nullptr;
            info_.GrabDX = info_.GrabDY = 0;
        }
        return true;
    }

    TTableBox *PartOfTable(TBox &box, int32_t table)
    {
        // Depth first, so parts of nested tables are found as well; null when the table has no
        // part on this page.
        for (TBox *child : box.Children) {
            if (child->Kind == bkTable && child->Index == table)
                return static_cast<TTableBox *>(child);
            if (TTableBox *part = PartOfTable(*child, table))
                return part;
        }
        return nullptr;
    }

    TRect ExtentInView(const TTableBox &table) const
    {
        return Shifted(table.PixelExtent, GetViewOrigin(&table));
    }

    // The table whose handles show when the point is within reach of it, else the
    // table under the point when the point lies near it horizontally.
    TTableBox *FindNearTable()
    {
        const int32_t shown = LayoutStateOf(doc_).HoverTable;
        if (shown >= 0) {
            if (TTableBox *table = PartOfTable(page_, shown)) {
                TRect reach = ExtentInView(*table);
                // The larger rectangle keeps the table current while the pointer is outside its
                // edges, on the way to a handle.
                InflateRect(reach, Scaled(kTableReachX), Scaled(kTableReachY));
                if (Inside(reach, p_))
                    return table;
            }
        }
        auto *table = static_cast<TTableBox *>(info_.Box ? FindTable(info_.Box) : nullptr);
        if (table == nullptr)
            return nullptr;
        const TRect e = ExtentInView(*table);
        const int32_t reach = Scaled(kTableReachX);
        // Only x needs a test here, as the table was already found through the box under the
        // point.
        return p_.x >= e.left - reach && p_.x < e.right + reach ? table : nullptr;
    }

    void FindHandlesAndMarkers(TTableBox &table)
    {
        const TPoint origin = GetViewOrigin(&table);
        const TRect e = ExtentInView(table);
        bool onMoveHandle = false;
        // The move handle exists only on the part where the table starts and only in print layout;
        // the resize handle below belongs to the part where the table ends, in whatever view.
        if ((table.Flags & kBoxTableStarts) && Inside(Shifted(table.MoveHandle, origin), p_) &&
            doc_.ViewMode() == vmPrintLayout) {
            onMoveHandle = info_.OnTableMoveHandle = true;
            info_.GrabDX = e.left - p_.x;
            info_.GrabDY = e.top - p_.y;
        }
        if ((table.Flags & kBoxTableEnds) && Inside(Shifted(table.ResizeHandle, origin), p_)) {
            info_.OnTableSizeHandle = true;
            info_.GrabDX = p_.x - e.right;
            info_.GrabDY = p_.y - e.bottom;
        }
        // The move handle rules out markers. The resize handle does not, and StartTableDrag starts
        // no drag when a marker was found too.
        if (onMoveHandle)
            return;
        const TTableInsertMarker &shown = doc_.TableMarker;
        // A marker already showing is kept while the point is on its square, which reaches well
        // beyond the few pixels that made it appear.
        if (shown.Kind != tmkNone && Inside(shown.Rect, p_)) {
            info_.InsertMarker = shown;
            return;
        }
        // The first marker found wins: a row's top, then the table's bottom, then a column
        // boundary.
        if (!FindRowMarker(table) && !FindBottomMarker(table))
            FindColumnMarker(table, e);
    }

    // A marker square whose right edge is x, centred on y.
    TRect LeftMarkerRect(int32_t x, int32_t y) const
    {
        // At 96 dpi, x 100 and y 200 give a square from 80 to 100 across and from 190 to 210 down.
        const int32_t size = Scaled(kMarkerSize);
        return {x - size, y - size / 2, x, y + size / 2};
    }

    bool NearEdge(int32_t left, int32_t y) const
    {
        // For a left edge at 100 this accepts x from 98 to 100, and y up to three pixels either
        // way.
        return std::abs(p_.y - y) < kMarkerReachY && p_.x > left - kMarkerReachX && p_.x <= left;
    }

    // The row whose top the point is near, when it lies just left of the row's first cell.
    bool FindRowMarker(const TTableBox &table)
    {
        std::vector<const TBox *> starts;
        int32_t row = -1;
        for (const TBox *child : table.Children) {
            // A change of row number marks a row's first cell, which relies on the cells of a row
            // standing together in the list.
            if (child->Kind == bkCell && AsCell(*child).RowNumber != row) {
                row = AsCell(*child).RowNumber;
                starts.push_back(child);
            }
        }
        for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
            const TRect r = ViewRect(**it);
            if (std::abs(p_.y - r.top) >= kMarkerReachY)
                continue;
            // The lowest row whose top is near decides: when the point is not beside its edge,
            // rows further up are not tried.
            if (!NearEdge(r.left, r.top))
                return false;
            TTableInsertMarker &marker = info_.InsertMarker;
            marker.Kind = tmkRow;
            marker.RowBefore = AsCell(**it).Row;
            marker.Rect = LeftMarkerRect(r.left, r.top);
            return true;
        }
        return false;
    }

    // Below the table's bottom-left cell, where the table ends on this page.
    bool FindBottomMarker(const TTableBox &table)
    {
        if (!(table.Flags & kBoxTableEnds))
            return false;
        const TBox *corner = nullptr;
        int32_t lastRow = -1;
        for (const TBox *child : table.Children) {
            if (!IsPlainCell(*child))
                continue;
            lastRow = std::max(lastRow, AsCell(*child).RowNumber);
            // The lowest cell is taken, the leftmost on a tie. It may begin in an earlier row than
            // the last one, which is why lastRow is tracked on its own.
            if (!corner || child->Bounds.bottom > corner->Bounds.bottom ||
                (child->Bounds.bottom == corner->Bounds.bottom &&
                 child->Bounds.left < corner->Bounds.left))
                corner = child;
        }
        if (corner == nullptr)
            return false;
        const TRect r = ViewRect(*corner);
        if (!NearEdge(r.left, r.bottom))
            return false;
        // The width starts from the corner cell and grows over the last row's cells: a corner from
        // 100 to 250 and cells up to 400 give 302 with the two extra pixels.
        int32_t left = r.left;
        int32_t right = r.right;
        for (const TBox *child : table.Children) {
            if (IsPlainCell(*child) && AsCell(*child).RowNumber == lastRow) {
                const TRect c = ViewRect(*child);
                left = std::min(left, c.left);
                right = std::max(right, c.right);
            }
        }
        TTableInsertMarker &marker = info_.InsertMarker;
        marker.Kind = tmkRow;
        marker.Rect = LeftMarkerRect(r.left, r.bottom);
        marker.BottomWidth = right - left + 2;
        return true;
    }

    // Above a column boundary of the table's first row, where the table starts here.
    void FindColumnMarker(const TTableBox &table, const TRect &extent)
    {
        if (!(table.Flags & kBoxTableStarts) || std::abs(p_.y - extent.top) >= kMarkerReachY)
            return;
        bool any = false;
        int32_t origin = 0;
        int32_t top = extent.top;
        for (const TBox *child : table.Children) {
            if (!IsPlainCell(*child) || AsCell(*child).RowNumber != 0)
                continue;
            const TTableRow *row = AsCell(*child).RowRecord();
            const TRect r = ViewRect(*child);
            // Finds where twip position 0 lies in the view by taking the row's left edge and the
            // cell's offset in the row from the cell's place. A cell at 400 with 30 and 120 pixels
            // to take off gives 250.
            const int32_t left = r.left - doc_.TwipsToPixelsX(row ? row->LeftEdge : 0) -
                                 doc_.TwipsToPixelsX(CellLeftOf(AsCell(*child)));
            // The cells' results can differ by rounding; the smallest is used for every edge.
            origin = any ? std::min(origin, left) : left;
            top = any ? std::min(top, r.top) : r.top;
            any = true;
        }
        if (!any)
            return;
        const std::vector<int32_t> edges = GetTableColumnEdges(doc_, table.Index, nullptr, true);
        const int32_t half = Scaled(kMarkerSize) / 2;
        // Goes from the right, so of two boundaries within reach the right one wins. The marker
        // keeps the boundary in twips, while its square stands above the table, centred on the
        // pixel position.
        for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
            const int32_t x = origin + doc_.TwipsToPixelsX(*it);
            if (std::abs(p_.x - x) >= kMarkerReachY)
                continue;
            TTableInsertMarker &marker = info_.InsertMarker;
            marker.Kind = tmkColumn;
            marker.X = *it;
            marker.Rect = {x - half, top - 2 * half, x + half, top};
            return;
        }
    }

    // The cell's left boundary relative to its row's left edge.
    static int32_t CellLeftOf(const TCellBox &cell)
    {
        const TTableRow *row = cell.RowRecord();
        // Without a row record the offset is 0, and the caller then uses the cell's own left edge
        // as the origin.
        return row ? CellEdgesOf(*row, cell.Index).x - row->LeftEdge : 0;
    }

    TDoc &doc_;
    TPage &page_;
    TPoint p_;
    THitTestInfo &info_;
};

} // namespace

void HitTestTables(TDoc &doc, TPage &page, TPoint point, THitTestInfo &info)
{
    // Table, InsertMarker and OnRowSelector are written only on a hit and nothing is reset first,
    // so info must arrive with them unset.
    TableHit(doc, page, point, info).Run();
}
