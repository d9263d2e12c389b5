/*
 * Paints a page's floating pictures and the editing marks around them: selection frames with
 * handles, the wrap polygon and the hover frame. PageShapeLayers sorts the shapes once, and each
 * Paint call draws those matching one layer and one side of the text. The functions for the marks
 * take the shape from the document's selection, focus or hover state and skip it unless the page
 * lists it. Placed rectangles are in twips from the page corner and are converted to pixels, then
 * moved by x and y.
 */
#include "layout/shapes/ShapePainter.h"

#include "document/TDoc.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/TShape.h"
#include "foundation/Geometry.h"
#include "foundation/ScreenUnits.h"
#include "layout/PageLayoutState.h"
#include "layout/PaintPalette.h"
#include "layout/TPage.h"
#include "layout/shapes/ShapeViewRects.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"

#include <algorithm>

namespace {

// Nested one-pixel frames around a selected shape and inside each handle.
constexpr int32_t kSelectionFrames = 2;
constexpr int32_t kWrapPointSizeAt96 = 7;
constexpr uint32_t kWrapPolygonColor = 0x0000FF; // red
// The hover frame: its width and its distance from the shape, pixels at 96 dpi.
constexpr int32_t kHoverFrameWidthAt96 = 3;
constexpr int32_t kHoverFrameMarginAt96 = 2;

// Each round draws a frame and shrinks the rectangle by one pixel on every side. It stops early
// once nothing is left, so a rectangle 2 pixels wide gets one frame.
void FrameNested(platform::DeviceContext &dc, TRect r, uint32_t color, int32_t frames)
{
    for (int32_t i = 0; i < frames && !r.IsEmpty(); ++i) {
        dc.FrameRect(r, color);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

} // namespace

// Holds plain pointers and a reference to the page, so it must not outlive the page or its shapes.
// Shapes added to the page later are not seen.
PageShapeLayers::PageShapeLayers(TPage &page) : page_(page)
{
    for (ObjectHandle handle : page.Shapes)
        if (TShape *shape = page.Doc->Shape(handle))
            shapes_.push_back(shape);
    // Shapes that compare equal keep the order of page.Shapes, so they overlap the same way on
    // each repaint.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const TShape *a, const TShape *b) {
        return CompareShapesByLayerAndOrder(*a, *b) < 0;
    });
}

void PageShapeLayers::Paint(platform::DeviceContext &dc, int32_t x, int32_t y, bool headerFooter,
                            bool behind) const
{
    const TDoc &doc = *page_.Doc;
    // The layer not being edited is shown pale.
    const bool editingHeaderFooter = doc.EditedHeaderFooter != kNoHandle;
    // In print layout, the header and footer pass is pale while the body is edited, and the body
    // pass is pale while a header or footer is edited. Other views dim nothing.
    const bool dimmed = doc.ViewMode() == vmPrintLayout && editingHeaderFooter != headerFooter;
    for (TShape *shape : shapes_) {
        if ((shape->Layer == kShapeLayerHeaderFooter) != headerFooter ||
            (shape->Props.GetProp(kSpBehindDocument) != 0) != behind)
            continue;
        const TRect &r = shape->PlacedRect;
        const platform::PixelRect rect{
            x + doc.TwipsToPixelsX(r.left), y + doc.TwipsToPixelsY(r.top),
            x + doc.TwipsToPixelsX(r.right), y + doc.TwipsToPixelsY(r.bottom)};
        shape->Picture().Draw(dc, rect, dimmed);
        AfterPictureDrawn(*shape);
    }
}

void PaintSelectedShapeHandles(TPage &page, platform::DeviceContext &dc, int32_t x, int32_t y)
{
    TDoc &doc = *page.Doc;
    // While a header or footer is edited, only the page being edited shows handles.
    if (doc.EditedHeaderFooter != kNoHandle && page.Index != doc.EditedPage)
        return;
    const PaintPalette &palette = GetPaintPalette();
    const uint32_t selection = palette.PaletteColor(csSelection);
    const uint32_t paper = palette.PaletteColor(csPageBackground);
    const int32_t size = ShapeHandleSize();
    for (ObjectHandle handle : doc.SelectedShapes) {
        const TShape *shape = doc.Shape(handle);
        if (!shape ||
            std::find(page.Shapes.begin(), page.Shapes.end(), handle) == page.Shapes.end())
            continue;
        const TRect rect = OffsetRect(ShapePageRect(doc, *shape), x, y);
        // The frame goes first so that the handle squares cover it where they meet.
        FrameNested(dc, rect, selection, kSelectionFrames);
        const ShapeHandleSet handles = GetHandleSet(rect, size, false);
        // Handles are numbered from 1, and Squares is indexed by that number directly.
        // GetHandleSet decides which ones exist for this rectangle.
        for (int h = 1; h <= 8; ++h) {
            if (!handles.Has(h))
                continue;
            const TRect square = handles.Squares[h];
            dc.FillRect(square, paper);
            FrameNested(dc, square, selection, kSelectionFrames);
        }
    }
}

ObjectHandle WrapEditedShapeOn(const TPage &page)
{
    const TDoc &doc = *page.Doc;
    const ObjectHandle edited = doc.FocusedShape;
    // The focused shape alone is not enough: with two shapes selected, or a different one, no wrap
    // points are shown.
    if (edited == kNoHandle || doc.SelectedShapes.size() != 1 ||
        doc.SelectedShapes.front() != edited ||
        std::find(page.Shapes.begin(), page.Shapes.end(), edited) == page.Shapes.end())
        return kNoHandle;
    return edited;
}

int32_t WrapPointSize()
{
    // Multiplying before dividing keeps the scale: at 144 dpi this gives 10, while 144 / 96 taken
    // first would round down to 1 and leave 7.
    return kWrapPointSizeAt96 * ScreenDpi() / 96;
}

void PaintWrapPolygon(TPage &page, platform::DeviceContext &dc, int32_t x, int32_t y)
{
    const ObjectHandle edited = WrapEditedShapeOn(page);
    const TShape *shape = edited != kNoHandle ? page.Doc->Shape(edited) : nullptr;
    if (!shape)
        return;
    const std::optional<WrapPointEdit> &drag = LayoutStateOf(*page.Doc).WrapPointDrag;
    // The polygon is requested with the drag in progress, if there is one, and with the rectangle
    // already moved to the page corner, so the points can be drawn as they come.
    const std::vector<TPoint> points = shape->GetWrapPolygon(
        OffsetRect(ShapePageRect(*page.Doc, *shape), x, y), drag ? &*drag : nullptr);
    if (points.size() < 2)
        return;
    dc.SetPen({platform::PenStyle::Dot, 1, kWrapPolygonColor, {}});
    dc.Polyline(points);
    const PaintPalette &palette = GetPaintPalette();
    const uint32_t paper = palette.PaletteColor(csPageBackground);
    const uint32_t text = palette.PaletteColor(csAutoText);
    const int32_t size = WrapPointSize();
    // Polyline does not close the figure itself, and the last point gets no handle, which suits a
    // list that ends on its first point.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // With size 7 the square runs from 3 pixels before the point to 4 after it, so odd sizes
        // keep their full width.
        const TRect square{points[i].x - size / 2, points[i].y - size / 2,
                           points[i].x - size / 2 + size, points[i].y - size / 2 + size};
        dc.FillRect(square, text);
        // The border grows with the handle: one pixel at size 7, two at size 14.
        FrameNested(dc, square, paper, std::max(size / kWrapPointSizeAt96, 1));
    }
}

// Only adds to the region and draws nothing itself. At 192 dpi the frame is 6 pixels wide and
// starts 4 pixels outside the shape.
void AddHoverFrame(TPage &page, int32_t x, int32_t y, platform::Region &frames)
{
    TDoc &doc = *page.Doc;
    if (!doc.LayoutState())
        return;
    const ObjectHandle hovered = LayoutStateOf(doc).HoverShape;
    const TShape *shape = hovered != kNoHandle ? doc.Shape(hovered) : nullptr;
    if (!shape || std::find(page.Shapes.begin(), page.Shapes.end(), hovered) == page.Shapes.end())
        return;
    const int32_t width = std::max(1, kHoverFrameWidthAt96 * ScreenDpi() / 96);
    const int32_t margin = kHoverFrameMarginAt96 * ScreenDpi() / 96;
    TRect inner = OffsetRect(ShapePageRect(doc, *shape), x, y);
    inner = {inner.left - margin, inner.top - margin, inner.right + margin, inner.bottom + margin};
    const TRect outer{inner.left - width, inner.top - width, inner.right + width,
                      inner.bottom + width};
    // The top and bottom bands take in the corners and the side bands fit between them, so the
    // four do not overlap.
    const TRect bands[] = {
        {outer.left, outer.top, outer.right, inner.top},
        {outer.left, inner.bottom, outer.right, outer.bottom},
        {outer.left, inner.top, inner.left, inner.bottom},
        {inner.right, inner.top, outer.right, inner.bottom},
    };
    const TRect pageRect{x, y, x + doc.TwipsToPixelsX(page.Width()),
                         y + doc.TwipsToPixelsY(page.Height())};
    platform::Region frame;
    for (const TRect &band : bands)
        frame.Unite(platform::Region(band));
    // The clipping is done on this frame alone before it is joined, so what frames already holds
    // outside this page stays.
    frame.Intersect(platform::Region(pageRect));
    frames.Unite(frame);
}
