/*
 * Finds where the anchor marker belongs on a page and draws it. GetLineMarkerRect picks the
 * anchoring paragraph, from the selected shapes or from a running anchor drag, takes its first
 * line on the page and turns that line's position into page pixels. It then keeps the rectangle on
 * the page, moves it clear of shapes and stores it in the document's layout state.
 * PaintAnchorMarker needs only such a rectangle; it inverts pixels, so painting twice in the same
 * place restores what was there.
 */
#include "layout/shapes/AnchorMarker.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "foundation/ScreenUnits.h"
#include "layout/BoxQueries.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeViewRects.h"
#include "platform/DeviceContext.h"

#include <algorithm>

namespace {

constexpr int32_t kMarkerWidthAt96 = 14; // seven units of two pixels
constexpr int32_t kMarkerHeightAt96 = 16;

bool IsOnPage(const TPage &page, ObjectHandle shape)
{
    return std::find(page.Shapes.begin(), page.Shapes.end(), shape) != page.Shapes.end();
}

// The paragraph every selected shape is anchored in, when the first of them is on page;
// nullptr otherwise.
const TPar *CommonAnchorParagraph(const TDoc &doc, const TPage &page)
{
    if (doc.SelectedShapes.empty() || !IsOnPage(page, doc.SelectedShapes.front()))
        return nullptr;
    const TPar *anchor = nullptr;
    for (ObjectHandle handle : doc.SelectedShapes) {
        const TShape *shape = doc.Shape(handle);
        // One missing shape, one without an anchor or one anchored in another paragraph is enough
        // for no marker at all.
        if (!shape || !shape->AnchorPar || (anchor && shape->AnchorPar != anchor))
            return nullptr;
        anchor = shape->AnchorPar;
    }
    return anchor;
}

TLine *FirstLineOnPage(const TPar &par, const TPage &page)
{
    // Lines not yet placed have no box and are passed over. A paragraph running over several pages
    // gives a different line for each.
    for (TLine *line : par.Lines())
        if (line->Box && &line->Box->RootPage() == &page)
            return line;
    return nullptr;
}

// Shapes of the page under the marker push it left, past them by twice its width, but
// never out of the page's left edge.
void MoveOffShapes(const TDoc &doc, const TPage &page, TRect &marker)
{
    const int32_t w = marker.Width();
    for (ObjectHandle handle : page.Shapes) {
        const TShape *shape = doc.Shape(handle);
        if (!shape)
            continue;
        const TRect rect = ShapePageRect(doc, *shape);
        if (!RectsOverlap(rect, marker))
            continue;
        // The marker's right edge ends two widths left of the shape: with w = 14, a marker from
        // 100 to 114 and a shape starting at 90, dx is -52 and the marker spans 48 to 62. Each
        // shape is tested once, against the marker as moved so far.
        int32_t dx = -(marker.right - rect.left + 2 * w);
        if (marker.left + dx < w / 3)
            dx = w / 3 - marker.left;
        marker = OffsetRect(marker, dx, 0);
    }
}

} // namespace

int32_t AnchorMarkerWidth()
{
    return kMarkerWidthAt96 * ScreenDpi() / 96;
}

int32_t AnchorMarkerHeight()
{
    return kMarkerHeightAt96 * ScreenDpi() / 96;
}

bool GetLineMarkerRect(TPage &page, TRect &rect)
{
    TDoc &doc = *page.Doc;
    PageLayoutState &state = LayoutStateOf(doc);
    // Cleared before the early returns, so a page that shows no marker leaves no old rectangle for
    // the hit test. A marker kept for another page stays.
    if (state.AnchorMarkerPage == page.Index)
        state.AnchorMarkerPage = -1;
    if (doc.EditedHeaderFooter != kNoHandle && page.Index != doc.EditedPage)
        return false;
    // A drag page of 0 or more means a drag is running: the marker then follows the paragraph
    // dragged to, on that page only, and the selection is not asked.
    const TPar *anchor = state.AnchorDragPage < 0             ? CommonAnchorParagraph(doc, page)
                         : state.AnchorDragPage == page.Index ? doc.ParagraphAt(state.AnchorDragPar)
                                                              : nullptr;
    TLine *line = anchor ? FirstLineOnPage(*anchor, page) : nullptr;
    if (!line)
        return false;
    const int32_t w = AnchorMarkerWidth(), h = AnchorMarkerHeight();
    const TPoint origin = PixelToAncestor(line->Box, {0, 0}, &page);
    const bool inTable = anchor->Attrs().InTable;
    // Still relative to the line's box: the start of the text less 8/3 marker widths, which is 37
    // pixels for a width of 14.
    int32_t x = doc.ApplyZoom(line->GetCharX(0)) +
                doc.TwipsToPixelsX(line->Box->InnerMargins.left) - 8 * w / 3;
    // In a table the marker may reach at most a third of its width out of the cell; this has to be
    // done before the box's origin is added.
    if (inTable)
        x = std::max(x, -w / 3);
    x += origin.x;
    int32_t y = origin.y + doc.TwipsToPixelsY(line->Top + line->GetSpaceAbove());
    const int32_t pageWidth = doc.TwipsToPixelsX(page.Width());
    // The inner max keeps the upper bound from falling below the lower one on a page shorter than
    // the marker, which std::clamp does not allow.
    y = std::clamp(y, 0, std::max(doc.TwipsToPixelsY(page.Height()) - h, 0));
    if (!inTable)
        x = std::clamp(x, w / 3, std::max(pageWidth - w, w / 3));
    rect = {x, y, x + w, y + h};
    MoveOffShapes(doc, page, rect);
    state.AnchorMarkerPage = page.Index;
    state.AnchorMarkerRect = rect;
    return true;
}

void PaintAnchorMarker(platform::DeviceContext &dc, const TRect &rect)
{
    // One unit of the drawing: a width of 14 gives 1, a width of 28 gives 2.
    const int32_t a = std::max(rect.Width() / 7 / 2, 1);
    const int32_t cx = rect.left + rect.Width() / 2;
    const int32_t top = rect.top, bottom = rect.bottom;
    // The bars must not overlap, since a pixel inverted twice looks untouched. That is why the
    // cross bar is drawn in two halves ending at the stem's edges.
    auto bar = [&dc](int32_t l, int32_t t, int32_t r, int32_t b) { dc.InvertRect({l, t, r, b}); };
    bar(cx - 2 * a, top, cx + 2 * a, top + a);                       // the ring's top bar
    // The stem is a + 1 pixels wide for odd and even a alike; the term a & 1 makes up for the half
    // lost in a / 2.
    bar(cx - a / 2 - (a & 1), top + a, cx + a / 2 + 1, bottom - a);  // the stem
    bar(cx - 4 * a, top + 4 * a, cx - a / 2 - (a & 1), top + 5 * a); // the cross bar, left
    bar(cx + a / 2 + 1, top + 4 * a, cx + 4 * a, top + 5 * a);       // and right
    // The arms: steps rising from the stem's foot to both sides.
    for (int32_t step = 0; step < 3; ++step) {
        const int32_t y = bottom - (step + 1) * a;
        bar(cx - (step + 2) * a, y - a, cx - (step + 1) * a, y);
        bar(cx + (step + 1) * a, y - a, cx + (step + 2) * a, y);
    }
    bar(cx - a / 2 - (a & 1), bottom - a, cx + a / 2 + 1, bottom); // the foot
}
