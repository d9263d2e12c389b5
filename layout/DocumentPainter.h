#pragma once
// Document painting (TDoc.Paint): the visible pages composed in the service bitmap,
// paginating on demand, then the highlight kinds and the spotlight applied to its
// pixels, and the result copied to the window's device context. One paint runs at a
// time: all documents share the bitmap, so a paint requested during another is dropped.
#include "document/TTextPos.h"
#include "platform/PixelGeometry.h"

#include <cstdint>

class TCompoundFragment;
class TDoc;
namespace platform {
class DeviceContext;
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

// Paints the document's visible pages. dc receives the finished area (nil: it stays in
// the service bitmap for the window to take); fragment limits the paint to the lines it
// touches; update is the window region to repaint (nil: the whole client area).
// Returns false when the paint was dropped because another one runs or the document
// has no window.
bool PaintDocument(TDoc &doc, platform::DeviceContext *dc, const TCompoundFragment *fragment,
                   const platform::Region *update = nullptr, const SpotlightView &spotlight = {});

// The bright rectangle of the spotlight in window pixels; empty when the range's ends
// lie in different columns or are not laid out.
TRect SpotlightRect(TDoc &doc, const TTextRange &range);
