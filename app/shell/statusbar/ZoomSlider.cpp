/*
 * Converts between zoom percentages and pixels on a track whose two halves have different scales,
 * and turns mouse events into zoom changes. ZoomGeometry lays out the rectangles that the mapping
 * and the hit test read. The mouse model keeps no zoom of its own: it asks the zoom action and
 * reports changes through setZoom. A gesture runs from Press through Move or Repeat to Release,
 * which ends by calling Cancel.
 */
#include "app/shell/statusbar/ZoomSlider.h"

#include "platform/MulDiv.h"

#include <algorithm>
#include <cstdlib>

using platform::MulDiv;

namespace {

constexpr int32_t kZoomAtCentre = 100;
constexpr int32_t kBelowCentreRounding = 5;
constexpr int32_t kAboveCentreRounding = 10;
constexpr int32_t kBelowCentreSpan = kZoomAtCentre - kMinStatusZoom;
constexpr int32_t kAboveCentreSpan = kMaxStatusZoom - kZoomAtCentre;
constexpr int32_t kFirstRepeatMs = 350;
constexpr int32_t kNextRepeatMs = 50;

// The division drops the remainder, so half the multiple is added first to round to the nearest:
// 48 to a multiple of 5 gives 50 / 5 * 5 = 50.
int32_t RoundToMultiple(int32_t value, int32_t multiple)
{
    return (value + multiple / 2) / multiple * multiple;
}

} // namespace

int32_t TZoomGeometry::ThumbCentre(int32_t zoom) const
{
    const int32_t half = Half();
    const int32_t centre = track.left + half;
    // The left half covers 90 points of zoom, the right half 400. With a half of 50 pixels, zoom
    // 55 lies 25 left of the centre and zoom 300 lies 25 right of it.
    if (zoom <= kZoomAtCentre)
        return centre + MulDiv(half, zoom - kMinStatusZoom, kBelowCentreSpan) - half;
    return centre + MulDiv(half, zoom - kZoomAtCentre, kAboveCentreSpan);
}

TRect TZoomGeometry::ThumbRect(int32_t zoom) const
{
    const int32_t left = ThumbCentre(zoom) - thumbWidth / 2;
    return {left, minus.top, left + thumbWidth, minus.bottom};
}

int32_t TZoomGeometry::ZoomAt(int32_t x) const
{
    const int32_t half = Half();
    const int32_t offset = x - track.left;
    if (std::abs(offset - half) <= snap)
        return kZoomAtCentre;
    if (offset < half)
        return RoundToMultiple(
            std::max(kMinStatusZoom, MulDiv(offset, kBelowCentreSpan, half) + kMinStatusZoom),
            kBelowCentreRounding);
    // The added 1 lets the last pixel reach the maximum: on a 100-pixel track, offset 99 gives 50
    // * 400 / 50 + 100 = 500.
    return RoundToMultiple(
        std::min(kMaxStatusZoom, MulDiv(offset - half + 1, kAboveCentreSpan, half) + kZoomAtCentre),
        kAboveCentreRounding);
}

// Only x is compared and zpNone is never returned, so whether the point lies in the panel at all
// is for the caller to check.
TZoomPart TZoomGeometry::PartAt(TPoint point, int32_t zoom) const
{
    if (point.x < minus.right)
        return zpMinus;
    if (point.x >= plus.left)
        return zpPlus;
    const TRect thumb = ThumbRect(zoom);
    return point.x >= thumb.left && point.x < thumb.right ? zpThumb : zpTrack;
}

TZoomGeometry ZoomGeometry(const TRect &panel, int32_t lineHeight)
{
    TZoomGeometry geometry;
    const int32_t top = panel.top + (panel.Height() - lineHeight) / 2;
    geometry.minus = {panel.left, top, panel.left + lineHeight, top + lineHeight};
    geometry.plus = {panel.right - lineHeight, top, panel.right, top + lineHeight};
    geometry.track = {geometry.minus.right, top, geometry.plus.left, top + lineHeight};
    // The floor of 3 keeps the snap distance at 1 pixel or more.
    geometry.thumbWidth = std::max(lineHeight / 2, 3);
    geometry.snap = geometry.thumbWidth / 2;
    return geometry;
}

int32_t SteppedZoom(int32_t zoom, bool zoomIn)
{
    return std::clamp(zoom + (zoomIn ? kStatusZoomStep : -kStatusZoomStep), kMinStatusZoom,
                      kMaxStatusZoom);
}

void TZoomSliderMouse::Press(TZoomPart part, int32_t tick)
{
    zoomChangedByButton_ = false;
    pressed_ = part;
    drag_ = part == zpTrack ? zpNone : part;
    repeatTick_ = tick;
    repeatCount_ = 0;
}

void TZoomSliderMouse::Move(int32_t zoomUnderMouse)
{
    if (drag_ == zpThumb && zoomUnderMouse != actions_.zoom())
        actions_.setZoom(zoomUnderMouse);
}

void TZoomSliderMouse::Step(bool zoomIn)
{
    const int32_t zoom = actions_.zoom();
    const int32_t stepped = SteppedZoom(zoom, zoomIn);
    if (stepped != zoom)
        actions_.setZoom(stepped);
}

void TZoomSliderMouse::Release(TZoomPart partUnderMouse, int32_t zoomUnderMouse, int32_t tick,
                               int32_t doubleClickMs)
{
    // A held button that has already repeated must not add one more step on release. Otherwise a
    // button counts only when released over itself.
    if (!zoomChangedByButton_) {
        if ((pressed_ == zpMinus || pressed_ == zpPlus) && partUnderMouse == pressed_)
            Step(pressed_ == zpPlus);
        else if (pressed_ == zpTrack && partUnderMouse != zpNone &&
                 zoomUnderMouse != actions_.zoom())
            actions_.setZoom(zoomUnderMouse);
    }
    if (drag_ == zpThumb) {
        // Measured from release to release; thumbReleased_ keeps the very first release from
        // counting as a second one.
        const bool quickSecond = thumbReleased_ && tick - thumbReleaseTick_ < doubleClickMs;
        thumbReleaseTick_ = tick;
        thumbReleased_ = true;
        if (quickSecond)
            actions_.showZoomDialog();
    }
    Cancel();
}

void TZoomSliderMouse::Repeat(int32_t tick)
{
    if (drag_ != zpMinus && drag_ != zpPlus)
        return;
    // Time is checked only when the timer calls: with calls every 100 ms after the press, the
    // first step comes at 400 ms.
    const int32_t wait = repeatCount_ == 0 ? kFirstRepeatMs : kNextRepeatMs;
    if (tick - repeatTick_ < wait)
        return;
    Step(drag_ == zpPlus);
    zoomChangedByButton_ = true;
    repeatTick_ = tick;
    ++repeatCount_;
}

// Leaves the thumb's release time alone, since Release calls this and still needs that time at the
// next release.
void TZoomSliderMouse::Cancel()
{
    pressed_ = zpNone;
    drag_ = zpNone;
    zoomChangedByButton_ = false;
}
