/*
 * Divides a client rectangle into two panes with a bar between them, and converts between bar
 * positions and ratios. The axis helpers let the same arithmetic serve panes side by side and one
 * above the other. GetPaneRects turns a ratio into rectangles; RatioForOffset and BarStartForRatio
 * take those rectangles back to find the ratio of a dragged bar and the place where that ratio
 * puts it. DimPixels separately darkens part of an image.
 */
#include "docwindow/splitview/SplitPaneGeometry.h"

#include "platform/MulDiv.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr int32_t kRatioStep = 50;
constexpr int32_t kMinRatio = 2000;
constexpr int32_t kMaxRatio = 8000;
constexpr int kDimNumerator = 10;
constexpr int kDimDenominator = 12;

int32_t AxisStart(const TRect &r, bool sideBySide)
{
    return sideBySide ? r.left : r.top;
}

int32_t AxisEnd(const TRect &r, bool sideBySide)
{
    return sideBySide ? r.right : r.bottom;
}

int32_t AxisLength(const TRect &r, bool sideBySide)
{
    return AxisEnd(r, sideBySide) - AxisStart(r, sideBySide);
}

// The part of whole from start to end along the axis.
TRect Slice(const TRect &whole, bool sideBySide, int32_t start, int32_t end)
{
    TRect r = whole;
    if (sideBySide) {
        r.left = start;
        r.right = end;
    } else {
        r.top = start;
        r.bottom = end;
    }
    return r;
}

} // namespace

TSplitPanes GetPaneRects(const TRect &whole, bool split, const TSplitLayout &layout)
{
    if (!split)
        return {whole, {}, {}};
    const bool side = layout.SideBySide;
    const int32_t start = AxisStart(whole, side);
    const int32_t end = AxisEnd(whole, side);
    // The bar's width comes off before the ratio is applied: a length of 1004 at ratio 5000 gives
    // panes at 0-500 and 504-1004 with the bar at 500-504.
    const int32_t first = platform::MulDiv(end - start - kSplitBarWidth, layout.Ratio, kFullRatio);
    const TRect firstPane = Slice(whole, side, start, start + first);
    const TRect bar = Slice(whole, side, start + first, start + first + kSplitBarWidth);
    const TRect secondPane = Slice(whole, side, start + first + kSplitBarWidth, end);
    // The ratio belongs to the first pane by position, whichever is live; only the slots of the
    // result are swapped.
    if (layout.LivePane == 0)
        return {firstPane, secondPane, bar};
    return {secondPane, firstPane, bar};
}

int32_t RatioForOffset(const TSplitPanes &panes, const TSplitLayout &layout, int32_t offset)
{
    const bool side = layout.SideBySide;
    // Either pane may come first, so the start of the area is the smaller of the two.
    const int32_t areaStart =
        std::min(AxisStart(panes.Live, side), AxisStart(panes.Inactive, side));
    const int32_t lengths = AxisLength(panes.Live, side) + AxisLength(panes.Inactive, side);
    // The pane lengths leave out the bar, the same base GetPaneRects uses. With 1000 pixels of
    // panes, a bar at 500 moved by 33 gives 5330, which the next line rounds to 5350.
    int32_t ratio =
        platform::MulDiv(AxisStart(panes.Bar, side) + offset - areaStart, kFullRatio, lengths);
    ratio = (ratio + kRatioStep / 2) / kRatioStep * kRatioStep;
    return std::clamp(ratio, kMinRatio, kMaxRatio);
}

int32_t BarStartForRatio(const TSplitPanes &panes, const TSplitLayout &layout, int32_t ratio)
{
    const bool side = layout.SideBySide;
    const int32_t areaStart =
        std::min(AxisStart(panes.Live, side), AxisStart(panes.Inactive, side));
    const int32_t areaEnd = std::max(AxisEnd(panes.Live, side), AxisEnd(panes.Inactive, side));
    // Follows the formula of GetPaneRects, so the bar shows where the panes will meet: 5350 over
    // 1000 pixels puts it 535 from the start.
    return platform::MulDiv(areaEnd - areaStart - kSplitBarWidth, ratio, kFullRatio) + areaStart;
}

void DimPixels(QImage &image, const TRect &area)
{
    // The loop below reads each pixel as a 32-bit QRgb, which these two formats hold; an image in
    // another format is replaced by a converted one.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    // Clipping to the image keeps the loop from writing outside its pixels when area reaches
    // beyond it.
    const int top = std::max(area.top, 0);
    const int bottom = std::min(area.bottom, image.height());
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, image.width());
    for (int y = top; y < bottom; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = left; x < right; ++x) {
            const QRgb p = row[x];
            // Multiplying comes first, since 10 / 12 in integers is 0; 120 becomes 100 and 255
            // becomes 212. qRgb makes the pixel fully opaque.
            row[x] = qRgb(qRed(p) * kDimNumerator / kDimDenominator,
                          qGreen(p) * kDimNumerator / kDimDenominator,
                          qBlue(p) * kDimNumerator / kDimDenominator);
        }
    }
}
