#pragma once
// Where the panes of a split document window go, and the bar between them; the ratio
// the bar gives when dragged; and the dimming of the pane that is not live. Plain
// geometry and pixels, so that the window's rules can be checked directly.
#include "foundation/Geometry.h"

#include <cstdint>

class QImage;

constexpr int32_t kSplitBarWidth = 4;
constexpr int32_t kFullRatio = 10000;

struct TSplitPanes
{
    TRect Live;
    TRect Inactive;
    TRect Bar;
};

struct TSplitLayout
{
    bool SideBySide = false;
    int32_t Ratio = kFullRatio / 2; // the first pane's share, 1/10000
    int32_t LivePane = 0;           // 0 the first pane, 1 the second
};

// The panes of the whole client rectangle (unsplit, the live pane is all of it).
TSplitPanes GetPaneRects(const TRect &whole, bool split, const TSplitLayout &layout);

// The ratio the bar gives when moved by offset pixels along the split axis: rounded to the
// nearest step of 50 (25 rounds up) and kept within 20-80 %.
int32_t RatioForOffset(const TSplitPanes &panes, const TSplitLayout &layout, int32_t offset);
// The bar's start along the axis for a ratio, in the client coordinates of the panes.
int32_t BarStartForRatio(const TSplitPanes &panes, const TSplitLayout &layout, int32_t ratio);

// Every pixel of area at 10/12 of its red, green and blue.
void DimPixels(QImage &image, const TRect &area);
