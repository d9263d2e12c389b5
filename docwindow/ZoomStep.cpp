#include "docwindow/ZoomStep.h"

#include "document/TDoc.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr int32_t kMinZoomPercent = 10;
constexpr int32_t kMaxZoomPercent = 500;

} // namespace

bool ApplyZoomStep(TDoc &doc, const TZoomAtRecord &record)
{
    const int32_t oldZoom = doc.Zoom();
    const int32_t step = record.Enlarge ? record.Step : -record.Step;
    const int32_t zoom = std::clamp(oldZoom + step, kMinZoomPercent, kMaxZoomPercent);
    if (zoom == oldZoom)
        return false;
    const bool kindChanged = doc.ZoomMode() != zmPercent;
    doc.SetZoomMode(zmPercent);
    if (record.Page == kZoomAtNoPage) {
        doc.SetZoom(zoom);
    } else {
        // The anchor is the view's top-left at the old zoom, placed so that the point,
        // scaled with the page, comes back under the same window pixel.
        const int32_t left = record.DocX - platform::MulDiv(record.X, oldZoom, zoom);
        const int32_t top = record.DocY - platform::MulDiv(record.Y, oldZoom, zoom);
        const TZoomAnchor anchor{record.Page, {left, top, left, top}};
        doc.SetZoomAt(zoom, &anchor);
    }
    if (kindChanged && doc.Window())
        doc.Window()->ArrangeControls();
    return true;
}
