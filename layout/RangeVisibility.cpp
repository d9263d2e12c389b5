/*
 * Answers whether a stretch of text shows in the document's window. Pages are first built far
 * enough to cover the view, then each visible page's box tree is walked depth first. Each line's
 * share of the range becomes a trimmed pixel rectangle that is tested against the scrolled window,
 * and the first hit ends the search.
 */
#include "layout/RangeVisibility.h"

#include "document/TDoc.h"
#include "layout/BoxQueries.h"
#include "layout/HitTests.h"
#include "layout/PageArrangement.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <algorithm>

namespace {

// The stretch of the range on line, view pixels, trimmed as the header says.
TRect TrimmedStretch(const TDoc &doc, TLine &line, const TTextRange &shared)
{
    const TPoint origin = GetViewOrigin(line.Box);
    const int32_t top = origin.y + doc.TwipsToPixelsY(line.Box->InnerMargins.top + line.Top);
    const int32_t left = origin.x + doc.TwipsToPixelsX(line.Box->InnerMargins.left);
    // Range offsets count from the paragraph's start, GetCharX from the line's, so StartOffset is
    // subtracted.
    TRect rect{left + doc.ApplyZoom(line.GetCharX(shared.Start.Offset - line.StartOffset)), top,
               left + doc.ApplyZoom(line.GetCharX(shared.End.Offset - line.StartOffset)),
               top + line.GetPixelHeight()};
    // A stretch 30 pixels wide and 20 high loses 6 at each side and 4 at top and bottom; from 50
    // wide on, the side trim stays 10.
    const int32_t dx = std::min(10, rect.Width() / 5);
    const int32_t dy = rect.Height() / 5;
    InflateRect(rect, -dx, -dy);
    return rect;
}

bool ShowsPartOf(const TDoc &doc, const TBox &box, const TTextRange &range, const TRect &window)
{
    for (TLine *line : box.Lines) {
        if (!line)
            continue;
        TTextRange lineRange;
        line->GetTextRange(lineRange);
        TTextRange shared;
        if (!IntersectRanges(&shared, lineRange, range))
            continue;
        TRect stretch = TrimmedStretch(doc, *line, shared);
        if (IntersectRectInPlace(stretch, window))
            return true;
    }
    for (const TBox *child : box.Children) {
        if (ShowsPartOf(doc, *child, range, window))
            return true;
    }
    return false;
}

} // namespace

bool IsRangeVisible(TDoc &doc, const TTextRange &range)
{
    PageLayoutState &state = LayoutStateOf(doc);
    const int32_t last = GetLastVisiblePage(doc);
    // With last = 2 and three pages built, this adds page index 3, one beyond the view. Starting
    // at PageCount() keeps the existing pages unless renumbered notes pull the restart back.
    if (!state.Complete && state.PageCount() <= last + 1)
        Paginate(doc, state.PageCount(), last + 1);
    const DocumentWindow *window = doc.Window();
    const TPoint scroll = doc.ScrollPos();
    const TRect view{scroll.x, scroll.y, scroll.x + (window ? window->ClientWidth() : 0),
                     scroll.y + (window ? window->ClientHeight() : 0)};
    for (int32_t i = GetFirstVisiblePage(doc); i <= last; ++i) {
        TPage *page = PageAt(doc, i);
        // The document may end before this index, and PageAt then gives null.
        if (!page)
            continue;
        UpdatePixelRects(*page);
        if (ShowsPartOf(doc, *page, range, view))
            return true;
    }
    return false;
}
