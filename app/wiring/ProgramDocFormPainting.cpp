/*
 * Paints a document's text area and works out its caret's shape and place for the document window.
 * Paint has the document drawn into the shared service bitmap and then copies the touched
 * rectangles to the window. Caret geometry is kept per document serial number: UpdateCaretShape
 * renews the entry, ComputeCaretPoint uses it or makes a missing one, and Forget drops it.
 */
#include "app/wiring/ProgramDocFormPainting.h"

#include "app/commands/tools/CaretOptionsCommand.h"
#include "app/shell/SpotlightView.h"
#include "app/wiring/ProgramViewMarks.h"
#include "document/TDoc.h"
#include "document/view/CaretAndView.h"
#include "foundation/Geometry.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "layout/DocumentPainter.h"
#include "layout/PageArrangement.h"
#include "layout/PageLayoutState.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"

#include <algorithm>

void ProgramDocFormPainting::Paint(TDoc &doc, platform::DeviceContext &dc,
                                   const platform::Region &update, const TRect &textArea)
{
    // Document painting works in text-area pixels and leaves its result in the service
    // bitmap; the window's text area may sit below and right of rulers.
    platform::Region inTextArea(update);
    // With the text area at 20,30 a window point 50,40 becomes 30,10; the copy below adds the same
    // offset back.
    inTextArea.Offset(-textArea.left, -textArea.top);
    const SpotlightView spotlight = SpotlightViewOf(doc);
    if (RecentreSpotlight(doc, spotlight, textArea.Height()))
        GetCaretAndView().Repaint(doc); // the rest of the window follows the new position
    if (!PaintDocument(doc, nullptr, nullptr, &inTextArea, spotlight) || !ServiceBitmapExists()) {
        // With no picture to copy, the touched part turns white instead of keeping old pixels.
        dc.FillRegion(update, 0x00FFFFFF);
        return;
    }
    QImage &image = ServiceBitmap().Image();
    PaintFlashOverlay(doc, image);
    for (const platform::PixelRect &rect : inTextArea.Rects()) {
        TRect part = rect;
        // The update may reach over the rulers or past the text area; only the part inside is
        // copied.
        if (!IntersectRectInPlace(part, {0, 0, textArea.Width(), textArea.Height()}))
            continue;
        dc.BitBlt(part.left + textArea.left, part.top + textArea.top, part.Width(), part.Height(),
                  image, part.left, part.top, platform::BlitMode::Copy);
    }
}

TCaretGeometry &ProgramDocFormPainting::ComputeGeometry(TDoc &doc, CaretBitmaps *bitmaps)
{
    TCaretGeometry &geometry = geometries_[doc.SerialNumber()];
    ::UpdateCaretShape(doc, doc.TypingFormat.Typing, ProgramCaretSettings(), CaretEnvironment{},
                       bitmaps ? kCaretDraw : 0, bitmaps, geometry);
    return geometry;
}

QImage ProgramDocFormPainting::UpdateCaretShape(TDoc &doc)
{
    // Only this path passes bitmaps, so only here is the caret drawn as well as measured.
    ComputeGeometry(doc, &bitmaps_);
    return bitmaps_.Caret();
}

TPoint ProgramDocFormPainting::ComputeCaretPoint(TDoc &doc)
{
    return ::ComputeCaretPoint(doc, doc.Caret, CaretGeometryOf(doc));
}

// Not the view's width, which is never less than the window's: the horizontal bar is
// for pages or text wider than the window.
int32_t ProgramDocFormPainting::ContentWidth(TDoc &doc)
{
    if (doc.ViewMode() == vmPrintLayout) {
        const PageLayoutState &state = LayoutStateOf(doc);
        const int32_t slot = state.Extents.PageWidthPixels + kPageSpacing;
        // The last page has no gap after it: three 600 pixel pages give 1800 plus two spacings. No
        // pages would give a negative width, hence the 0.
        return std::max(state.PagesPerRow * slot - kPageSpacing, 0);
    }
    const ContentWidthMetrics &content = GetContentWidthMetrics(doc);
    // Multiplying first keeps the factor 1.8 in whole numbers: a gap of 100 counts as 180.
    return doc.TwipsToPixelsX(content.LeftGap * 18 / 10 + content.WidestContent);
}

int32_t ProgramDocFormPainting::ContentHeight(TDoc &doc)
{
    return doc.Extent.y;
}

const TCaretGeometry &ProgramDocFormPainting::CaretGeometryOf(TDoc &doc)
{
    // A stored entry is returned as it stands, even if the caret has moved on since.
    auto found = geometries_.find(doc.SerialNumber());
    return found != geometries_.end() ? found->second : ComputeGeometry(doc, nullptr);
}

void ProgramDocFormPainting::Forget(const TDoc &doc)
{
    geometries_.erase(doc.SerialNumber());
}
