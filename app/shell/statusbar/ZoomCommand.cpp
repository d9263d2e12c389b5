/*
 * Applies a zoom record to a document, either as a percentage forced into the status bar's range
 * or as a page arrangement.
 */
#include "app/shell/statusbar/ZoomCommand.h"

#include "app/shell/statusbar/ZoomSlider.h"
#include "document/TDoc.h"

#include <algorithm>

void SetZoomFromRecord(TDoc &doc, const TZoomRecord &record)
{
    // Taken before the setters run, as afterwards the old mode could no longer be compared.
    const bool kindChanged = doc.ZoomMode() != record.Kind;
    const int32_t percent = std::clamp(record.Percent, kMinStatusZoom, kMaxStatusZoom);
    // The same percentage again changes nothing, so nothing is laid out anew.
    if (!kindChanged && record.Kind == zmPercent && doc.Zoom() == percent)
        return;
    if (record.Kind != zmPercent) {
        doc.SetPageArrangement(record.Kind);
    } else {
        doc.SetZoomMode(zmPercent);
        doc.SetZoom(percent);
    }
    if (kindChanged && doc.Window())
        doc.Window()->ArrangeControls();
}
