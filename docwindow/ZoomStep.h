#pragma once
// A zoom step around a point of the window: the record the Magnifying Glass and the
// zoom-factor commands hand to the zoom-by-step command, and the step itself.
#include <cstdint>

class TDoc;

// The page index of a zoom-at record whose point lies on no page.
constexpr int32_t kZoomAtNoPage = INT32_MIN;

struct TZoomAtRecord
{
    uint8_t Enlarge = 0; // 1 enlarge, 0 shrink
    int32_t X = 0;       // the point relative to the text area's top-left
    int32_t Y = 0;
    int32_t Page = kZoomAtNoPage; // the page under the point
    int32_t DocX = 0;             // the point in view pixels, relative to that page's top-left
    int32_t DocY = 0;
    int32_t Step = 25; // percent
};

// Zooms by the record's step within 10 % to 500 % at a fixed percentage, the point
// staying where it is in the window. False when the zoom would not change.
bool ApplyZoomStep(TDoc &doc, const TZoomAtRecord &record);
