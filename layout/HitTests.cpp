/*
 * Finds the box or page nearest to a pixel point and computes the pixel rectangles this search
 * reads, so the rectangles must be brought up to date first. Both passes go from parent to child:
 * a child's rectangle is relative to its parent and limited to the parent's size, and the search
 * shifts the point into each child's coordinates. Distances and depths are stored in the boxes
 * themselves, so each search overwrites what the last one left there.
 */
#include "layout/HitTests.h"

#include "document/TDoc.h"
#include "document/tables/TTableRow.h"
#include "foundation/Geometry.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "layout/PageArrangement.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/tables/TTableBox.h"

#include <algorithm>

namespace {

constexpr int32_t kFarAway = 0x3FFFFFFF;
constexpr int32_t kTableHandleUnits = 12; // UI line units

struct HitSearch
{
    const TBox *root;
    StorySet stories;
    bool anyBox;
    TBox *best = nullptr;
    int32_t bestDepth = -1;
    int32_t bestDistance = kFarAway;
};

int32_t AxisDistance(int32_t at, int32_t size)
{
    // For a size of 100, -3 gives 3, 99 gives 0 and 100 gives 1: the far edge is already outside.
    if (at < 0)
        return -at;
    return at >= size ? at - size + 1 : 0;
}

// The depth of the deepest box on the way up that holds the point; -1 at the root.
int32_t ContainmentDepth(const TBox *box, const TBox *root)
{
    // Relies on Examine having set the distances of every box between this one and the root during
    // the same search.
    while (box != root && (box->HitDistanceX != 0 || box->HitDistanceY != 0))
        box = box->Parent;
    return box == root ? -1 : box->HitDepth;
}

void Consider(HitSearch &search, TBox &box)
{
    if (!search.anyBox && box.Lines.empty())
        return;
    const int32_t distance = box.HitDistanceX + box.HitDistanceY;
    const int32_t depth = ContainmentDepth(&box, search.root);
    // Parents are considered before their children, so among nested boxes holding the point the
    // innermost that counts wins. For the others containment goes first: a box 5 pixels away
    // inside a cell that holds the point beats one 1 pixel away outside that cell. On a full tie
    // the later box wins.
    const bool better = distance == 0 || !search.best || depth > search.bestDepth ||
                        (depth == search.bestDepth && distance <= search.bestDistance);
    if (!better)
        return;
    search.best = &box;
    search.bestDepth = depth;
    search.bestDistance = distance;
}

void Examine(HitSearch &search, TBox &box, int32_t x, int32_t y, int32_t depth)
{
    for (TBox *child : box.Children) {
        // Skipping a box skips everything below it too.
        if ((child->Flags & kBoxMergedContinuation) || !StoryMatches(search.stories, child->Story))
            continue;
        const int32_t cx = x - child->PixelBounds.left;
        const int32_t cy = y - child->PixelBounds.top;
        child->HitDistanceX = AxisDistance(cx, child->PixelBounds.Width());
        child->HitDistanceY = AxisDistance(cy, child->PixelBounds.Height());
        // The stored depth has only 8 bits, so deeper nesting is held at 255 instead of wrapping
        // round.
        child->HitDepth = static_cast<uint8_t>(std::min(depth, 255));
        Consider(search, *child);
        Examine(search, *child, cx, cy, depth + 1);
    }
}

TRect PixelRectOf(const TDoc &doc, const TRect &twips)
{
    TRect pixels;
    doc.TwipsRectToPixels(twips, pixels);
    return pixels;
}

void LimitTo(TRect &rect, const TRect &parent)
{
    // The child's coordinates start at the parent's top-left, so the parent's width and height are
    // the limits; left and top stay as they are.
    rect.right = std::min(rect.right, parent.Width());
    rect.bottom = std::min(rect.bottom, parent.Height());
}

// A square pushed back inside the page where it would stick out; at is the table's
// offset on the page.
TRect KeptOnPage(TRect square, TPoint at, TPoint page)
{
    // At most one term is nonzero when the square fits the page width. With at.x 5 and square.left
    // -12, the square sticks out by 7, so dx is 7.
    const int32_t dx =
        std::max(-(at.x + square.left), 0) + std::min(page.x - (at.x + square.right), 0);
    const int32_t dy =
        std::max(-(at.y + square.top), 0) + std::min(page.y - (at.y + square.bottom), 0);
    return OffsetRect(square, dx, dy);
}

// The extent in pixels; the move handle up and left of it where the table starts, the
// resize handle at its bottom-right corner where it ends. Relative to the table box.
void UpdateTableRects(TTableBox &table, TPoint at, TPoint page)
{
    table.PixelExtent = PixelRectOf(*table.Doc, table.Extent);
    const TRect &e = table.PixelExtent;
    const int32_t size = kTableHandleUnits * UILineThickness();
    // Both handles are emptied first, so a table part that neither starts nor ends here keeps none
    // from an earlier pass.
    table.MoveHandle = table.ResizeHandle = {};
    if (table.Flags & kBoxTableStarts)
        table.MoveHandle = KeptOnPage({e.left - size, e.top - size, e.left, e.top}, at, page);
    if (table.Flags & kBoxTableEnds) {
        const int32_t half = size / 2 + 1;
        table.ResizeHandle =
            KeptOnPage({e.right, e.bottom, e.right + half, e.bottom + half}, at, page);
    }
}

int32_t BorderPixelWidth(const TDoc &doc, int32_t twips, bool vertical)
{
    if (twips == 0)
        return 0;
    const int32_t pixels = vertical ? doc.TwipsToPixelsX(twips) : doc.TwipsToPixelsY(twips);
    // A thin border that rounds to 0 pixels at a small zoom still gets one; only a width of 0
    // twips gives none.
    return std::max(pixels, 1);
}

// A plain cell's borders in pixels; the left and right borders are vertical lines.
void UpdateCellBorderPixels(TCellBox &cell)
{
    const TTableCell *record = cell.Cell();
    if (!record || (cell.Flags & (kBoxRowEnd | kBoxMergedContinuation)))
        return;
    const TDoc &doc = *cell.Doc;
    cell.BorderPixels[csLeft] = BorderPixelWidth(doc, record->CollapsedLeftWidth, true);
    cell.BorderPixels[csRight] = BorderPixelWidth(doc, record->CollapsedRightWidth, true);
    cell.BorderPixels[csTop] = BorderPixelWidth(doc, record->EffectiveWidths[csTop], false);
    cell.BorderPixels[csBottom] = BorderPixelWidth(doc, record->EffectiveWidths[csBottom], false);
}

void UpdateChildren(TBox &box, TPoint at, TPoint page)
{
    for (TBox *child : box.Children) {
        child->PixelBounds = PixelRectOf(*box.Doc, child->Bounds);
        LimitTo(child->PixelBounds, box.PixelBounds);
        child->PixelInnerMargins = PixelRectOf(*box.Doc, child->InnerMargins);
        // Sums the offsets on the way down, because the table handles are kept inside the page
        // while their rectangles are relative to the table.
        const TPoint childAt{at.x + child->PixelBounds.left, at.y + child->PixelBounds.top};
        if (child->Kind == bkTable)
            UpdateTableRects(static_cast<TTableBox &>(*child), childAt, page);
        else if (child->Kind == bkCell)
            UpdateCellBorderPixels(static_cast<TCellBox &>(*child));
        UpdateChildren(*child, childAt, page);
    }
}

} // namespace

TBox *FindNearestChild(TBox &box, int32_t x, int32_t y, StorySet stories, bool anyBox)
{
    HitSearch search{&box, stories, anyBox};
    Examine(search, box, x, y, 0);
    return search.best;
}

TPage *FindNearestPage(TDoc &doc, TPoint viewPoint)
{
    TPage *best = nullptr;
    int32_t bestDistance = kFarAway;
    for (TPage *page : LayoutStateOf(doc).Pages) {
        const TRect rect = ShownPageRect(doc, *page);
        const int32_t distance = AxisDistance(viewPoint.x - rect.left, rect.Width()) +
                                 AxisDistance(viewPoint.y - rect.top, rect.Height());
        // The strict comparison lets the earlier page win when two are equally near.
        if (distance < bestDistance) {
            best = page;
            bestDistance = distance;
        }
    }
    return best;
}

void UpdatePixelRects(TBox &box)
{
    if (box.Kind != bkPage) {
        box.PixelBounds = PixelRectOf(*box.Doc, box.Bounds);
        // Reads the parent's stored pixel size, so the parent must have been updated before this
        // box.
        if (box.Parent)
            LimitTo(box.PixelBounds, box.Parent->PixelBounds);
    }
    box.PixelInnerMargins = PixelRectOf(*box.Doc, box.InnerMargins);
    const TRect &page = box.RootPage().PixelBounds;
    UpdateChildren(box, {0, 0}, {page.Width(), page.Height()});
}
