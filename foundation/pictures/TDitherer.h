#pragma once
// Sierra error diffusion over serpentine lines: each pixel's error is spread over the two
// pixels ahead on its line and five and three pixels of the next two lines (weights out
// of 32), and every line runs the other way from the one before.
#include "foundation/pictures/TColorLookup.h"

#include <array>
#include <cstdint>
#include <vector>

class TDitherer
{
public:
    TDitherer(int32_t width, TColorLookup &lookup, bool noDithering);

    // The palette index for the pixel at the current x, which then moves on by the
    // direction.
    uint8_t Dither(uint8_t red, uint8_t green, uint8_t blue);
    void NextLine();

    int32_t X() const { return x_; }
    int32_t Direction() const { return direction_; }

private:
    static constexpr int32_t kMargin = 2;
    static constexpr int32_t kLines = 3;
    static constexpr int32_t kChannels = 3;
    void Spread(int32_t channel, int32_t error);
    int32_t &Error(int32_t line, int32_t channel, int32_t x);

    int32_t direction_ = 1;
    int32_t x_ = 0;
    int32_t width_;
    TColorLookup &lookup_;
    bool noDithering_;
    // Three lines (this, next, the one after) of three channels, two cells of margin each side.
    std::array<std::vector<int32_t>, kLines * kChannels> errors_;
};
