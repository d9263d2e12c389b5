#pragma once
// The rules of the program's own scroll bar, kept apart from its window so that tests
// drive them directly: the range and the part geometry, the position, hit testing, the
// mouse states (pressed part, thumb drag, auto-repeat ticks) and the events they raise.
// Parts along the bar: 0 first arrow, 1 track, 2 thumb, 3 second arrow, 4 to 6 the extra
// buttons, 7 the end box. The window (TScrollBarEx) feeds it mouse positions and timer
// ticks, and paints from the rectangles.
#include "platform/PixelGeometry.h"

#include <array>
#include <cstdint>
#include <functional>

constexpr uint8_t kNoBarPart = 255;
constexpr uint8_t kBarFirstArrow = 0;
constexpr uint8_t kBarTrack = 1;
constexpr uint8_t kBarThumb = 2;
constexpr uint8_t kBarSecondArrow = 3;
constexpr uint8_t kBarFirstExtra = 4;
constexpr uint8_t kBarMiddleExtra = 5;
constexpr uint8_t kBarLastExtra = 6;
constexpr uint8_t kBarEndBox = 7;
constexpr int32_t kBarPartCount = 8;

constexpr uint8_t BarPartBit(uint8_t part)
{
    return uint8_t(1u << part);
}
constexpr uint8_t kBarArrowsAndTrack = 0x0F;
constexpr uint8_t kBarExtraButtons = 0x70;

class TScrollBarExModel
{
public:
    // Auto-repeat: a tick every 50 ms; steps begin once the counter passes 10.
    static constexpr int32_t kRepeatIntervalMs = 50;
    static constexpr int32_t kRepeatDelayTicks = 10;

    bool Vertical = false;
    uint8_t Parts = kBarArrowsAndTrack;
    uint8_t VisibleParts = 0;
    std::array<TRect, kBarPartCount> PartRects{};
    uint8_t HotPart = kNoBarPart;
    uint8_t PressedPart = kNoBarPart;
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Position = 0;
    int32_t SmallChange = 1;
    int32_t LargeChange = 0;
    int32_t PageSize = 0;
    // The bar's thickness across (the scaled system scroll bar width).
    int32_t Thickness = 17;
    // The bar's own length, used when a length of 0 is asked for.
    std::function<int32_t()> OwnLength;

    std::function<void()> OnScroll;
    std::function<void()> OnTrack;
    std::function<void(uint8_t part)> OnButtonClick;
    std::function<void()> OnRelease;
    // The bar must be repainted.
    std::function<void()> OnInvalidate;

    bool IsVisible(uint8_t part) const { return (VisibleParts & BarPartBit(part)) != 0; }
    // Clamps the range and places the parts for a bar of the given length (0: its own).
    void Recalculate(int32_t length);
    // The one way the bar moves itself: clamped, and OnScroll only for a change.
    void SetPosition(int32_t value);
    // The highest position SetPosition lets the bar take.
    int32_t LastPosition() const { return Max - PageSize + 1; }
    uint8_t PartAt(int32_t x, int32_t y) const;
    // One step by the part under the mouse, not the pressed one.
    void StepAtCursor(int32_t x, int32_t y);

    void SaveRange();
    // Recalculates (own length) when the range differs from the saved one; true then.
    bool CommitRange();

    // The mouse. A press returns whether it hit a part the bar now holds.
    bool ButtonDown(int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y);
    void ButtonUp(int32_t x, int32_t y);
    // A cancelled mode (the window hidden or deactivated while a part is held).
    void CancelMode();
    void MouseLeave();

    // The repeat timer runs while this is true.
    bool Repeating() const { return repeatCounter_ > 0; }
    // One tick of the repeat timer, with the mouse where it now is.
    void RepeatTick(int32_t x, int32_t y);
    void StopRepeat() { repeatCounter_ = 0; }

    int32_t Travel() const { return travel_; }

private:
    int32_t Along(int32_t x, int32_t y) const { return Vertical ? y : x; }
    int32_t SpanStart(const TRect &r) const { return Vertical ? r.top : r.left; }
    void SetSpan(uint8_t part, int32_t start, int32_t end);
    int32_t PlaceExtras(int32_t room);
    void Invalidate() const;

    int32_t pressAlong_ = 0;
    int32_t pressOffset_ = 0;
    int32_t travel_ = 0;
    int32_t repeatCounter_ = 0;
    int32_t savedMin_ = 0;
    int32_t savedMax_ = 0;
    int32_t savedPageSize_ = 0;
};
