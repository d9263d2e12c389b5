/*
 * Builds the pixel rectangles that mark the hovered table on one page. The layout state supplies
 * the table's index, the page's box tree is searched for parts with that index, and each part's
 * handle rectangles are shifted by the part's position before being broken into bars. The bars are
 * only collected here, and nothing is drawn.
 */
#include "layout/tables/TableHoverFeedback.h"

#include "document/TDoc.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "layout/BoxQueries.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/tables/TTableBox.h"

namespace {

TRect Shifted(const TRect &r, TPoint by)
{
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// The four bars lie inside r and overlap at the corners, so a frame never reaches past its handle.
void AddFrame(std::vector<TRect> &bars, const TRect &r, int32_t thickness)
{
    bars.push_back({r.left, r.top, r.right, r.top + thickness});
    bars.push_back({r.left, r.bottom - thickness, r.right, r.bottom});
    bars.push_back({r.left, r.top, r.left + thickness, r.bottom});
    bars.push_back({r.right - thickness, r.top, r.right, r.bottom});
}

// The bar across the middle of the move handle, from 2u inside its left edge to 4u
// inside its right edge, with a tick at each end.
void AddMoveBar(std::vector<TRect> &bars, const TRect &r, int32_t u)
{
    const int32_t middle = (r.top + r.bottom) / 2;
    const int32_t left = r.left + 2 * u;
    const int32_t right = r.right - 4 * u;
    bars.push_back({left, middle, right, middle + u});
    bars.push_back({left, middle - u, left + u, middle + 2 * u});
    bars.push_back({right - u, middle - u, right, middle + 2 * u});
}

// The search stops at a matching table but goes on through tables with another index, so a nested
// table is found too.
void CollectParts(const TBox &box, int32_t table, std::vector<const TTableBox *> &parts)
{
    for (const TBox *child : box.Children) {
        if (child->Kind == bkTable && child->Index == table)
            parts.push_back(static_cast<const TTableBox *>(child));
        else
            CollectParts(*child, table, parts);
    }
}

} // namespace

std::vector<TRect> TableHoverBars(const TPage &page, TPoint origin)
{
    std::vector<TRect> bars;
    const PageLayoutState *state = page.Doc ? FindLayoutState(*page.Doc) : nullptr;
    // A negative HoverTable means no table is hovered.
    if (!state || state->HoverTable < 0 || page.Doc->ViewMode() != vmPrintLayout)
        return bars;
    std::vector<const TTableBox *> parts;
    CollectParts(page, state->HoverTable, parts);
    const int32_t u = UILineThickness();
    for (const TTableBox *part : parts) {
        const TPoint at = PixelToAncestor(part, origin, &page);
        // The start and end flags are tested separately, so a part carrying both gets both marks
        // and a part with neither adds nothing.
        if ((part->Flags & kBoxTableStarts) && !part->MoveHandle.IsEmpty()) {
            const TRect handle = Shifted(part->MoveHandle, at);
            AddMoveBar(bars, handle, u);
            AddFrame(bars, handle, 2 * u);
        }
        if ((part->Flags & kBoxTableEnds) && !part->ResizeHandle.IsEmpty())
            AddFrame(bars, Shifted(part->ResizeHandle, at), 2 * u);
    }
    return bars;
}
