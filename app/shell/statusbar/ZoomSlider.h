#pragma once
// The status bar's zoom slider: a minus button, a track whose centre stands for 100 %
// and a plus button. The geometry maps zooms to thumb positions and back; the mouse
// model turns presses, drags, held buttons and releases into zoom changes and opens the
// Zoom dialog on two quick releases of the thumb.
#include "platform/PixelGeometry.h"

#include <cstdint>
#include <functional>

constexpr int32_t kMinStatusZoom = 10;
constexpr int32_t kMaxStatusZoom = 500;
constexpr int32_t kStatusZoomStep = 10;

enum TZoomPart : uint8_t
{
    zpMinus = 0,
    zpTrack = 1,
    zpThumb = 2,
    zpPlus = 3,
    zpNone = 255,
};

struct TZoomGeometry
{
    TRect minus;
    TRect track;
    TRect plus;
    int32_t thumbWidth = 0;
    int32_t snap = 0; // positions this close to the centre mean 100 %

    int32_t Half() const { return track.Width() / 2; }
    // The thumb's centre for a zoom, in bar coordinates.
    int32_t ThumbCentre(int32_t zoom) const;
    TRect ThumbRect(int32_t zoom) const;
    // The zoom a position on the track stands for: 100 near the centre, multiples of 5
    // below it and of 10 above it.
    int32_t ZoomAt(int32_t x) const;
    TZoomPart PartAt(TPoint point, int32_t zoom) const;
};

// Buttons one text line high and square at both ends of the panel, the track between.
TZoomGeometry ZoomGeometry(const TRect &panel, int32_t lineHeight);

// The zoom one step from the current one, kept within 10 % to 500 %.
int32_t SteppedZoom(int32_t zoom, bool zoomIn);

class TZoomSliderMouse
{
public:
    struct Actions
    {
        std::function<int32_t()> zoom;
        std::function<void(int32_t)> setZoom;
        std::function<void()> showZoomDialog;
    };

    explicit TZoomSliderMouse(Actions actions) : actions_(std::move(actions)) {}

    // The part under the mouse at a left press; the track starts no drag.
    void Press(TZoomPart part, int32_t tick);
    // The zoom under the mouse while it moves: a dragged thumb follows it.
    void Move(int32_t zoomUnderMouse);
    // The release; doubleClickMs is the system's double-click time.
    void Release(TZoomPart partUnderMouse, int32_t zoomUnderMouse, int32_t tick,
                 int32_t doubleClickMs);
    // From the 100 ms timer: a held button repeats after 350 ms, then every 50 ms.
    void Repeat(int32_t tick);
    void Cancel();

    TZoomPart Drag() const { return drag_; }
    TZoomPart Pressed() const { return pressed_; }
    int32_t RepeatCount() const { return repeatCount_; }

private:
    void Step(bool zoomIn);

    Actions actions_;
    TZoomPart pressed_ = zpNone;
    TZoomPart drag_ = zpNone;
    bool zoomChangedByButton_ = false;
    int32_t repeatCount_ = 0;
    int32_t repeatTick_ = 0;
    int32_t thumbReleaseTick_ = 0;
    bool thumbReleased_ = false;
};
