#pragma once
// Document painting (TDoc.Paint): the visible pages painted straight onto the canvas of
// the view that shows them, paginating on demand, then the highlight kinds and the
// spotlight applied to its pixels. One paint runs at a time (DocumentPaintQueue.h).
#include "document/TTextPos.h"
#include "platform/PixelGeometry.h"

#include <cstdint>

class PixelCanvas;
class TCompoundFragment;
class TDoc;
namespace platform {
class Region;
} // namespace platform

// The spotlight view of a document: the setting bits (Spotlight.h), the minimum bright
// height in pixels and the range lit now.
struct SpotlightView
{
    bool On = false;
    uint32_t Bits = 0;
    int32_t MinHeight = 0;
    TTextRange Range{};
};

// Paints the document's visible pages onto canvas, whose origin is the view's top-left
// (the document's scroll position); fragment limits the paint to the lines it touches;
// update is the view region to repaint (nil: the whole client area). The paint covers
// the bounds of update within the canvas's clip rectangle, and no pixel outside them.
// Returns false when the document has no window, or when another paint runs: callers
// that can be reached from inside a paint ask through RequestDocumentPaint.
bool PaintDocument(TDoc &doc, PixelCanvas &canvas, const TCompoundFragment *fragment,
                   const platform::Region *update = nullptr, const SpotlightView &spotlight = {});

// The bright rectangle of the spotlight in window pixels; empty when the range's ends
// lie in different columns or are not laid out.
TRect SpotlightRect(TDoc &doc, const TTextRange &range);
