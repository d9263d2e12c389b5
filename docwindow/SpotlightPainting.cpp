/*
 * Gathers the spotlight settings and the current line range into a view, and scrolls the document
 * to centre the bright area when that was requested. The second function relies on the view built
 * by the first.
 */
#include "docwindow/SpotlightPainting.h"

#include "document/TDoc.h"
#include "editing/ViewRanges.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/Spotlight.h"

#include <algorithm>

SpotlightView SpotlightViewOf(TDoc &doc)
{
    SpotlightView view;
    if (!doc.IsSpotlightActive())
        return view;
    const TViewOptions &options = GetOptionsHolder().View;
    view.On = true;
    view.Bits = static_cast<uint32_t>(options.Spotlight);
    view.MinHeight = options.SpotlightH;
    view.Range = GetCurrentLineRange(doc, (view.Bits & kSpotlightWholeColumn) != 0);
    return view;
}

bool RecentreSpotlight(TDoc &doc, const SpotlightView &view, int32_t windowHeight)
{
    if (!view.On || !doc.StateFlag(sfSpotlightRecentre))
        return false;
    // Cleared before the remaining tests, so a request is used up even when following the caret is
    // off or the bright area is empty.
    doc.SetStateFlag(sfSpotlightRecentre, false);
    if ((view.Bits & kSpotlightFollowCaret) == 0)
        return false;
    const TRect bright = GrowToMinimumHeight(SpotlightRect(doc, view.Range), view.MinHeight);
    if (bright.IsEmpty())
        return false;
    const TPoint scroll = doc.ScrollPos();
    // With scroll 1000, a bright area from 400 to 440 and a window 600 high, y is 1000 + 420 - 300
    // = 1120; negative results become 0.
    const int32_t y = std::max(0, scroll.y + (bright.top + bright.bottom) / 2 - windowHeight / 2);
    if (y == scroll.y)
        return false;
    StateFlagScope quiet(doc, {sfNoScreenUpdate});
    doc.SetScrollPos({scroll.x, y});
    // The position is read back, so true means that the view really moved.
    return doc.ScrollPos().y != scroll.y;
}
