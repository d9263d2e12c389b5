#pragma once
// What the document window needs of document painting, the caret geometry and the view
// extent. The window never draws the document itself: it hands its update region over
// and shows the caret the document shapes and places. Layout's document painting
// provides the program's instance, installed at start-up. Required where used: a window
// without it (tests of the window alone) asks DocFormPaintingSlot().Installed() first
// and then paints its background only.
#include "foundation/Geometry.h"
#include "platform/ServiceSlot.h"

#include <QImage>

#include <cstdint>

class TDoc;

namespace platform {
class DeviceContext;
class Region;
} // namespace platform

class DocFormPainting
{
public:
    virtual ~DocFormPainting() = default;

    // Paints what of the document lies in update (client pixels) onto dc. The view's
    // document origin sits at textArea's top-left, scrolled by the document's scroll
    // position; nothing outside update may change.
    virtual void Paint(TDoc &doc, platform::DeviceContext &dc, const platform::Region &update,
                       const TRect &textArea) = 0;

    // Recomputes the caret's shape from the format at the caret; the bitmap is XORed
    // onto the window (black leaves a pixel unchanged) and its size is the caret's size.
    virtual QImage UpdateCaretShape(TDoc &doc) = 0;
    // The top-left of the caret bitmap in document pixels.
    virtual TPoint ComputeCaretPoint(TDoc &doc) = 0;

    // The width the horizontal scroll bar must reach, in pixels: in print layout the
    // width of the arranged pages, in the draft views the widest content with its gap.
    virtual int32_t ContentWidth(TDoc &doc) = 0;
    // The laid-out view's height in pixels, the vertical scroll range.
    virtual int32_t ContentHeight(TDoc &doc) = 0;
};

ServiceSlot<DocFormPainting> &DocFormPaintingSlot();
DocFormPainting &GetDocFormPainting();
