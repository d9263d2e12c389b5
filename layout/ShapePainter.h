#pragma once
// The floating shapes of a page drawn with its boxes: behind or in front of the text of
// one story (headers and footers, or the rest), in stacking order.
#include <cstdint>

class TPage;
namespace platform {
class DeviceContext;
}

// Draws the page's shapes of the header and footer layer (headerFooter) or the others
// that lie behind the text (behind) or in front of it, with the page's corner at (x, y).
void PaintPageShapes(TPage &page, platform::DeviceContext &dc, int32_t x, int32_t y,
                     bool headerFooter, bool behind);
// The frames and handles of the selected shapes on the page, page corner at (x, y).
void PaintSelectedShapeHandles(TPage &page, platform::DeviceContext &dc, int32_t x, int32_t y);
