/*
 * Applies a zoom record to a document, as a page arrangement or a clamped percentage.
 */
#include "app/ZoomCommand.h"

#include "app/ZoomSlider.h"
#include "document/TDoc.h"

#include <algorithm>

void SetZoomFromRecord(TDoc &doc, const TZoomRecord &record)
{
    // Compared first, because the branches below change the mode.
    const bool kindChanged = doc.ZoomMode() != record.Kind;
    if (record.Kind != zmPercent) {
        doc.SetPageArrangement(record.Kind);
    } else {
        doc.SetZoomMode(zmPercent);
        doc.SetZoom(std::clamp(record.Percent, kMinStatusZoom, kMaxStatusZoom));
    }
    if (kindChanged && doc.Window())
        doc.Window()->ArrangeControls();
}
