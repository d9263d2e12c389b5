/*
 * Paints one page into an image: pagination is carried on as far as needed, the image is made in
 * the page's pixel size and filled with the paper colour, and the page's box is painted over it.
 */
#include "layout/PagePainter.h"

#include "document/TDoc.h"
#include "layout/BoxPainter.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/PaintPalette.h"
#include "layout/TPage.h"
#include "platform/DeviceContext.h"

#include <QImage>

bool PaintPageImage(TDoc &doc, int32_t pageIndex, QImage &image)
{
    if (pageIndex < 0)
        return false;
    // Pagination goes on from the first page not yet built. The document may end before pageIndex,
    // so PageAt decides afterwards.
    if (pageIndex >= PageCount(doc) && !LayoutStateOf(doc).Complete)
        Paginate(doc, PageCount(doc), pageIndex);
    TPage *page = PageAt(doc, pageIndex);
    if (!page)
        return false;
    image = QImage(doc.TwipsToPixelsX(page->Width()), doc.TwipsToPixelsY(page->Height()),
                   QImage::Format_RGB32);
    if (image.isNull())
        return false;
    const uint32_t paper = GetPaintPalette().PaletteColor(csPageBackground);
    // The palette colour has red in its lowest byte, so 0x0000FF is red.
    image.fill(QColor(int(paper & 0xFF), int(paper >> 8 & 0xFF), int(paper >> 16 & 0xFF)));
    platform::DeviceContext dc(image);
    // As on the window's bitmap: text goes over shading, not on a box of its own.
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    PaintBox(*page, dc, 0, nullptr, 0);
    return true;
}
