/*
 * Converts a shape's placed rectangle to pixels, edge by edge, and finds the page that lists it.
 */
#include "layout/shapes/ShapeViewRects.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "foundation/ScreenUnits.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"

#include <algorithm>

namespace {

constexpr int32_t kHandleSizeAt96 = 8;

} // namespace

TRect ShapePageRect(const TDoc &doc, const TShape &shape)
{
    const TRect &r = shape.PlacedRect;
    return {doc.TwipsToPixelsX(r.left), doc.TwipsToPixelsY(r.top), doc.TwipsToPixelsX(r.right),
            doc.TwipsToPixelsY(r.bottom)};
}

TPage *PageOfShape(TDoc &doc, ObjectHandle shape)
{
    // Before a layout exists there are no pages to search.
    if (!doc.LayoutState())
        return nullptr;
    // If several pages list the shape, the first one wins.
    for (TPage *page : LayoutStateOf(doc).Pages)
        if (std::find(page->Shapes.begin(), page->Shapes.end(), shape) != page->Shapes.end())
            return page;
    return nullptr;
}

int32_t ShapeHandleSize()
{
    // At 144 dpi the size becomes 12 pixels.
    return kHandleSizeAt96 * ScreenDpi() / 96;
}
