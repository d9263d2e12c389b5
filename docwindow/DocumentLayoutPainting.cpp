/*
 * Connects the document window to layout's painting, caret and extent functions. Paint wraps the
 * text area of the target surface as an image without copying it, has the document painted there
 * and puts the flash overlay on top; when there is no such image or the document is not painted,
 * the update region is filled white. Caret geometry is kept by document serial number:
 * UpdateCaretShape refreshes it, ComputeCaretPoint reads it and computes it when absent, and
 * Forget drops it.
 */
#include "docwindow/DocumentLayoutPainting.h"

#include "document/TDoc.h"
#include "document/view/CaretAndView.h"
#include "docwindow/FlashOverlay.h"
#include "docwindow/SpotlightPainting.h"
#include "docwindow/dialogs/CaretOptions.h"
#include "foundation/Geometry.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/pictures/PixelCanvas.h"
#include "layout/DocumentPainter.h"
#include "layout/PageArrangement.h"
#include "layout/PageLayoutState.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"

#include <QImage>

#include <algorithm>

namespace {

// The text area of the surface as an image of its own sharing the surface's pixels: its
// top-left is the origin of document painting.
QImage TextAreaImage(QImage &surface, const TRect &textArea)
{
    // Clipped to the surface first, because the pointer arithmetic below would otherwise reach
    // outside its pixels.
    TRect area = textArea;
    if (!IntersectRectInPlace(area, {0, 0, surface.width(), surface.height()}))
        return {};
    const qsizetype stride = surface.bytesPerLine();
    // At 32 bits a pixel, a left edge of 10 is 40 bytes into the row. The result does not own
    // these pixels, so the surface must outlive it and keep its buffer.
    uchar *origin = surface.bits() + area.top * stride + area.left * surface.depth() / 8;
    return QImage(origin, area.Width(), area.Height(), stride, surface.format());
}

} // namespace

void DocumentLayoutPainting::Paint(TDoc &doc, platform::DeviceContext &dc,
                                   const platform::Region &update, const TRect &textArea)
{
    const SpotlightView spotlight = SpotlightViewOf(doc);
    if (RecentreSpotlight(doc, spotlight, textArea.Height()))
        GetCaretAndView().Repaint(doc); // the rest of the window follows the new position
    QImage area = dc.Image() ? TextAreaImage(*dc.Image(), textArea) : QImage();
    if (area.isNull()) {
        dc.FillRegion(update, kWhite);
        return;
    }
    platform::DeviceContext areaDc(area);
    areaDc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    PixelCanvas canvas(area, areaDc);
    platform::Region inTextArea(update);
    // The region moves into the text area's coordinates: with a left edge of 20, x 50 becomes 30.
    // It is a copy, so update keeps client coordinates for the white fill.
    inTextArea.Offset(-textArea.left, -textArea.top);
    if (!PaintDocument(doc, canvas, nullptr, &inTextArea, spotlight)) {
        dc.FillRegion(update, kWhite);
        return;
    }
    PaintFlashOverlay(doc, area, inTextArea.Bounds());
}

// Without bitmaps the draw flag is left out and just the geometry is updated.
TCaretGeometry &DocumentLayoutPainting::ComputeGeometry(TDoc &doc, CaretBitmaps *bitmaps)
{
    TCaretGeometry &geometry = geometries_[doc.SerialNumber()];
    ::UpdateCaretShape(doc, doc.TypingFormat.Typing, ProgramCaretSettings(), CaretEnvironment{},
                       bitmaps ? kCaretDraw : 0, bitmaps, geometry);
    return geometry;
}

// One set of bitmaps serves all documents, so each call overwrites the previous caret; the
// geometry is stored per document.
QImage DocumentLayoutPainting::UpdateCaretShape(TDoc &doc)
{
    ComputeGeometry(doc, &bitmaps_);
    return bitmaps_.Caret();
}

TPoint DocumentLayoutPainting::ComputeCaretPoint(TDoc &doc)
{
    return ::ComputeCaretPoint(doc, doc.Caret, CaretGeometryOf(doc));
}

// Not the view's width, which is never less than the window's: the horizontal bar is
// for pages or text wider than the window.
int32_t DocumentLayoutPainting::ContentWidth(TDoc &doc)
{
    if (doc.ViewMode() == vmPrintLayout) {
        const PageLayoutState &state = LayoutStateOf(doc);
        const int32_t slot = state.Extents.PageWidthPixels + kPageSpacing;
        // Spacing counts only between pages: two pages of 800 make 1600 plus one spacing. The
        // lower bound of 0 covers a row without pages.
        return std::max(state.PagesPerRow * slot - kPageSpacing, 0);
    }
    const ContentWidthMetrics &content = GetContentWidthMetrics(doc);
    // The left gap counts 1.8 times: a gap of 100 and content of 5000 twips give 5180 before the
    // conversion to pixels.
    return doc.TwipsToPixelsX(content.LeftGap * 18 / 10 + content.WidestContent);
}

int32_t DocumentLayoutPainting::ContentHeight(TDoc &doc)
{
    return doc.Extent.y;
}

// A stored geometry is returned as it is, without a refresh.
const TCaretGeometry &DocumentLayoutPainting::CaretGeometryOf(TDoc &doc)
{
    auto found = geometries_.find(doc.SerialNumber());
    return found != geometries_.end() ? found->second : ComputeGeometry(doc, nullptr);
}

void DocumentLayoutPainting::Forget(const TDoc &doc)
{
    geometries_.erase(doc.SerialNumber());
}
