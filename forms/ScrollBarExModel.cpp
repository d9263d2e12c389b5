/*
 * Keeps a scroll bar's range, part rectangles and mouse state in step without drawing anything.
 * Recalculate turns the length, Thickness and range into PartRects and VisibleParts; hit testing,
 * stepping and dragging read these, so it has to run after a change of Parts, Thickness or length.
 * Arrow, track and thumb moves go through SetPosition, which lays the parts out again before
 * raising OnScroll. A press records the part and the grab offset, which later moves and the
 * release use until ButtonUp or CancelMode clears the press.
 */
#include "forms/ScrollBarExModel.h"

#include "platform/MulDiv.h"

#include <algorithm>

using platform::MulDiv;

namespace {

constexpr uint8_t kAllExtras = kBarExtraButtons;

} // namespace

void TScrollBarExModel::Invalidate() const
{
    if (OnInvalidate)
        OnInvalidate();
}

void TScrollBarExModel::SetSpan(uint8_t part, int32_t start, int32_t end)
{
    // Placing a part is what makes it visible, so the bit and the rectangle are set together.
    VisibleParts |= BarPartBit(part);
    PartRects[part] = Vertical ? TRect{0, start, Thickness, end} : TRect{start, 0, end, Thickness};
}

// Chooses the extra buttons and the end box that fit; returns the room left.
int32_t TScrollBarExModel::PlaceExtras(int32_t room)
{
    const int32_t t = Thickness;
    // With all three extras asked for, the middle one goes first: at t = 17 a room of 40 is too
    // small for three (51) but takes the first and last (34), and the 6 left cannot hold the end
    // box.
    if ((Parts & kAllExtras) == kAllExtras) {
        if (room >= 3 * t) {
            VisibleParts |= kAllExtras;
            room -= 3 * t;
        } else if (room >= 2 * t) {
            VisibleParts |= BarPartBit(kBarFirstExtra) | BarPartBit(kBarLastExtra);
            room -= 2 * t;
        }
        if ((Parts & BarPartBit(kBarEndBox)) && room - t >= 0) {
            VisibleParts |= BarPartBit(kBarEndBox);
            room -= t;
        }
        return room;
    }
    // With fewer extras, parts are tried from the far end inward, and the first that does not fit
    // ends the search.
    for (uint8_t part = kBarEndBox; part >= kBarFirstExtra; --part) {
        if (!(Parts & BarPartBit(part)))
            continue;
        if (room - t < 0)
            break;
        VisibleParts |= BarPartBit(part);
        room -= t;
    }
    return room;
}

void TScrollBarExModel::Recalculate(int32_t length)
{
    Max = std::max(Max, Min);
    PageSize = std::min(PageSize, Max - Min);
    Position = std::clamp(Position, Min, Max);
    if (Parts & kBarArrowsAndTrack)
        Parts |= kBarArrowsAndTrack;

    if (length == 0 && OwnLength)
        length = OwnLength();
    const int32_t t = Thickness;
    int32_t room = length;
    VisibleParts = 0;
    if (Parts & BarPartBit(kBarFirstArrow)) {
        VisibleParts = BarPartBit(kBarFirstArrow) | BarPartBit(kBarSecondArrow);
        room -= 2 * t;
    }
    PlaceExtras(room);

    // PlaceExtras merely chose the parts; visibility is rebuilt as SetSpan places them, so a track
    // without room stays hidden.
    const uint8_t placed = VisibleParts;
    VisibleParts = 0;
    PartRects = {};
    int32_t end = length;
    for (int part = kBarEndBox; part >= kBarSecondArrow; --part) {
        if (placed & BarPartBit(uint8_t(part))) {
            SetSpan(uint8_t(part), end - t, end);
            end -= t;
        }
    }
    travel_ = 0;
    if (!(placed & BarPartBit(kBarFirstArrow)))
        return;
    SetSpan(kBarFirstArrow, 0, t);
    if (t >= end)
        return;
    SetSpan(kBarTrack, t, end);
    const int32_t track = end - t;
    // The thumb is proportional to the page but at least t long where the track allows. Length
    // 234, t = 17, arrows without extras, range 0 to 100, page 20 and Position 40 give a track of
    // 200, a thumb of 40, travel 160 and thumbEnd 17 + 40 + 80 = 137, so the thumb spans 97 to
    // 137.
    const int32_t thumb = std::min(track, std::max(t, MulDiv(track, PageSize, Max - Min)));
    travel_ = track - thumb;
    const int32_t thumbEnd =
        std::min(end, t + thumb + MulDiv(travel_, Position - Min, Max - Min - PageSize));
    SetSpan(kBarThumb, std::max(t, thumbEnd - thumb), thumbEnd);
}

void TScrollBarExModel::SetPosition(int32_t value)
{
    value = std::max(std::min(value, LastPosition()), Min);
    if (value == Position)
        return;
    Position = value;
    Recalculate(0);
    Invalidate();
    if (OnScroll)
        OnScroll();
}

uint8_t TScrollBarExModel::PartAt(int32_t x, int32_t y) const
{
    // Backwards, so the thumb is found before the track whose rectangle encloses it.
    for (int part = kBarEndBox; part >= 0; --part) {
        const TRect &r = PartRects[part];
        if (IsVisible(uint8_t(part)) && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return uint8_t(part);
    }
    return kNoBarPart;
}

void TScrollBarExModel::StepAtCursor(int32_t x, int32_t y)
{
    switch (PartAt(x, y)) {
    case kBarFirstArrow:
        SetPosition(Position - SmallChange);
        break;
    case kBarSecondArrow:
        SetPosition(Position + SmallChange);
        break;
    // The thumb has no case here, so paging by a held press pauses once the thumb lies under the
    // mouse.
    case kBarTrack:
        if (Along(x, y) < SpanStart(PartRects[kBarThumb]))
            SetPosition(Position - LargeChange);
        else
            SetPosition(Position + LargeChange);
        break;
    default:
        break;
    }
}

void TScrollBarExModel::SaveRange()
{
    savedMin_ = Min;
    savedMax_ = Max;
    savedPageSize_ = PageSize;
}

bool TScrollBarExModel::CommitRange()
{
    if (Min == savedMin_ && Max == savedMax_ && PageSize == savedPageSize_)
        return false;
    Recalculate(0);
    Invalidate();
    return true;
}

bool TScrollBarExModel::ButtonDown(int32_t x, int32_t y)
{
    const uint8_t part = PartAt(x, y);
    if (part == kNoBarPart || part == kBarEndBox)
        return false;
    HotPart = kNoBarPart;
    PressedPart = part;
    pressAlong_ = Along(x, y);
    pressOffset_ = pressAlong_ - SpanStart(PartRects[part]);
    Invalidate();
    if (part == kBarThumb && OnTrack)
        OnTrack();
    if (part == kBarFirstArrow || part == kBarTrack || part == kBarSecondArrow) {
        StepAtCursor(x, y);
        // Starting at 1, the counter passes 10 on the tenth tick, 500 ms after the press; from
        // then on each tick steps.
        repeatCounter_ = 1;
    }
    return true;
}

void TScrollBarExModel::RepeatTick(int32_t x, int32_t y)
{
    if (!Repeating())
        return;
    ++repeatCounter_;
    if (repeatCounter_ > kRepeatDelayTicks)
        StepAtCursor(x, y);
}

void TScrollBarExModel::MouseMove(int32_t x, int32_t y)
{
    const uint8_t part = PartAt(x, y);
    if ((PressedPart == kNoBarPart || PressedPart == part) && part != HotPart) {
        HotPart = part;
        Invalidate();
    }
    if (PressedPart != kBarThumb || Along(x, y) == pressAlong_)
        return;
    // Where the thumb would start within the track if the grabbed point stayed under the mouse: a
    // thumb at 97 pressed at 100 has offset 3, so with the track at 17 a move to 140 gives 120.
    const int32_t moved = Along(x, y) - SpanStart(PartRects[kBarTrack]) - pressOffset_;
    const int32_t value = MulDiv(moved, Max - Min - PageSize, travel_);
    if (value == Position)
        return;
    SetPosition(value);
    if (OnTrack)
        OnTrack();
}

void TScrollBarExModel::ButtonUp(int32_t x, int32_t y)
{
    StopRepeat();
    if (PressedPart != kNoBarPart) {
        const uint8_t pressed = PressedPart;
        // Cleared before the click is raised, so the handler finds the bar released. A click needs
        // press and release on the same extra button.
        PressedPart = kNoBarPart;
        if (PartAt(x, y) == pressed && pressed >= kBarFirstExtra && pressed <= kBarLastExtra &&
            OnButtonClick)
            OnButtonClick(pressed);
        Invalidate();
    }
    if (OnRelease)
        OnRelease();
}

void TScrollBarExModel::CancelMode()
{
    StopRepeat();
    if (PressedPart != kNoBarPart)
        Invalidate();
    PressedPart = kNoBarPart;
    if (OnRelease)
        OnRelease();
}

void TScrollBarExModel::MouseLeave()
{
    HotPart = kNoBarPart;
    Invalidate();
}
