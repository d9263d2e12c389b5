#pragma once
// The rules of the interface colour picker: the colour it edits (the base colour of the
// current colour mode), the last light and dark colours the Light and Dark buttons return
// to, the swatches, the channel ranges of the track bars, and the delay that lets a
// track-bar drag settle before the interface is recoloured.
#include <array>
#include <cstdint>

constexpr std::array<uint32_t, 7> kLightGuiSwatches = {0xFFFFFF, 0xFFD0D0, 0xD0FFD0, 0xA0FFFF,
                                                       0xD0D0FF, 0xFFFFB0, 0xC0C0C0};
constexpr std::array<uint32_t, 7> kDarkGuiSwatches = {0x505050, 0x483048, 0x304830, 0x202040,
                                                      0x204020, 0x402020, 0x202020};
// A change is applied this long after the last track-bar move.
constexpr int64_t kGuiColorSettleMs = 200;

struct TGuiTrackRange
{
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t TickFrequency = 0;
};

class GuiColorChoice
{
public:
    // Starts from the colour; its kind's last colour becomes it.
    explicit GuiColorChoice(uint32_t color);

    uint32_t Color() const { return color_; }
    bool Dark() const;
    uint32_t LastLight() const { return lastLight_; }
    uint32_t LastDark() const { return lastDark_; }
    // The track bars show channels negated: -255..-160 for light colours, -80..-32 for dark.
    TGuiTrackRange TrackRange() const;
    // The position of channel 0 (red), 1 (green) or 2 (blue).
    int32_t TrackPosition(int32_t channel) const;

    // Each returns whether the colour changed; a change waits to be applied.
    bool ChooseLight();
    bool ChooseDark();
    bool ChooseSwatch(uint32_t color);
    bool MoveTrack(int32_t channel, int32_t position, int64_t nowMs);
    // True once when a waiting change is due: the last track-bar move lies more than the
    // settling time back.
    bool TakeDueChange(int64_t nowMs);
    // True once when a change waits, whatever the time.
    bool TakePendingChange();

private:
    bool SetColor(uint32_t color, int64_t moveMs);

    uint32_t color_;
    uint32_t lastLight_ = 0xFFFFFF;
    uint32_t lastDark_ = 0;
    bool pending_ = false;
    int64_t lastMoveMs_ = 0;
};
