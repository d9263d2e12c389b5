/*
 * Keeps the edited colour, the last colour of each kind and one waiting change. Every edit goes
 * through SetColor, which notes the time and marks the change; the owner then polls TakeDueChange
 * or collects it at once with TakePendingChange. Either call clears the mark, so a change is
 * handed out once.
 */
#include "foundation/colors/GuiColorChoice.h"

#include "foundation/colors/GuiColorScheme.h"

namespace {

constexpr TGuiTrackRange kLightTrackRange{-255, -160, 6};
constexpr TGuiTrackRange kDarkTrackRange{-80, -32, 3};
constexpr int32_t kChannelCount = 3;

} // namespace

// Dark() reads color_, which the initializer list has set by the time the body runs.
GuiColorChoice::GuiColorChoice(uint32_t color) : color_(color)
{
    (Dark() ? lastDark_ : lastLight_) = color;
}

bool GuiColorChoice::Dark() const
{
    return IsDarkColor(color_);
}

TGuiTrackRange GuiColorChoice::TrackRange() const
{
    return Dark() ? kDarkTrackRange : kLightTrackRange;
}

int32_t GuiColorChoice::TrackPosition(int32_t channel) const
{
    return -static_cast<int32_t>((color_ >> (8 * channel)) & 0xFF);
}

bool GuiColorChoice::ChooseLight()
{
    // A move time of 0 skips the settling delay: the change is due at any clock reading above 200.
    return SetColor(lastLight_, 0);
}

bool GuiColorChoice::ChooseDark()
{
    return SetColor(lastDark_, 0);
}

bool GuiColorChoice::ChooseSwatch(uint32_t color)
{
    return SetColor(color, 0);
}

bool GuiColorChoice::MoveTrack(int32_t channel, int32_t position, int64_t nowMs)
{
    if (channel < 0 || channel >= kChannelCount)
        return false;
    const uint32_t shift = static_cast<uint32_t>(8 * channel);
    // Undoes the negation of the track bar: position -200 gives channel value 200.
    const uint32_t value = static_cast<uint32_t>(-position) & 0xFF;
    return SetColor((color_ & ~(0xFFu << shift)) | (value << shift), nowMs);
}

bool GuiColorChoice::SetColor(uint32_t color, int64_t moveMs)
{
    // Noted even when the colour stays the same, so a drag that comes back to its value still
    // postpones a waiting change.
    lastMoveMs_ = moveMs;
    if (color == color_)
        return false;
    color_ = color;
    (Dark() ? lastDark_ : lastLight_) = color;
    pending_ = true;
    return true;
}

bool GuiColorChoice::TakeDueChange(int64_t nowMs)
{
    // The comparison is strict: after exactly 200 ms the change still waits, after 201 it is due.
    if (!pending_ || nowMs - lastMoveMs_ <= kGuiColorSettleMs)
        return false;
    pending_ = false;
    return true;
}

bool GuiColorChoice::TakePendingChange()
{
    const bool pending = pending_;
    pending_ = false;
    return pending;
}
