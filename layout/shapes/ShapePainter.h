#pragma once
// The floating shapes of a page drawn with its boxes: behind or in front of the text of
// one story (headers and footers, or the rest), in stacking order.
#include "foundation/HandleTable.h"

#include <cstdint>
#include <vector>

class TPage;
class TShape;
namespace platform {
class DeviceContext;
class Region;
} // namespace platform

// The shapes of a page in stacking order, sorted once for the four passes that paint them.
class PageShapeLayers
{
public:
    explicit PageShapeLayers(TPage &page);

    // Draws the shapes of the header and footer layer (headerFooter) or the others that
    // lie behind the text (behind) or in front of it, with the page's corner at (x, y).
    void Paint(platform::DeviceContext &dc, int32_t x, int32_t y, bool headerFooter,
               bool behind) const;

private:
    TPage &page_;
    std::vector<TShape *> shapes_;
};
// The frames and handles of the selected shapes on the page, page corner at (x, y).
void PaintSelectedShapeHandles(TPage &page, platform::DeviceContext &dc, int32_t x, int32_t y);
// The shape whose wrap points are edited, when it is the one selected shape and on page;
// kNoHandle otherwise.
ObjectHandle WrapEditedShapeOn(const TPage &page);
// Size of the square handle on each wrap point, pixels at the screen's DPI.
int32_t WrapPointSize();
// The wrap polygon of the shape being edited, when it is on the page: a dotted red line
// with a handle on each point, page corner at (x, y).
void PaintWrapPolygon(TPage &page, platform::DeviceContext &dc, int32_t x, int32_t y);
// The frame around the shape under the mouse, when it is on the page, added to frames:
// four bands around its rectangle a little outside it, kept within the page.
void AddHoverFrame(TPage &page, int32_t x, int32_t y, platform::Region &frames);
