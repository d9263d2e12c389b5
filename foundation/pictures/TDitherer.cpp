/*
 * Turns colours into palette indexes, one pixel per Dither call, carrying the rounding error on to
 * later pixels. Dither adds the error stored for its pixel, asks TColorLookup for an entry and has
 * Spread book the difference. Callers must supply the pixel at X() and call NextLine after each
 * line, which moves the error lines up and reverses the direction.
 */
#include "foundation/pictures/TDitherer.h"

#include <algorithm>

namespace {

// The weights in Spread add up to 32, and errors are stored multiplied by them, undivided until
// Dither reads them.
constexpr int32_t kDivisor = 32;

} // namespace

TDitherer::TDitherer(int32_t width, TColorLookup &lookup, bool noDithering)
    : width_(width), lookup_(lookup), noDithering_(noDithering)
{
    // The margin takes the shares that Spread sends up to two pixels beyond either end, so it
    // needs no bounds test.
    for (auto &line : errors_)
        line.assign(size_t(width + 2 * kMargin), 0);
}

int32_t &TDitherer::Error(int32_t line, int32_t channel, int32_t x)
{
    return errors_[size_t(line * kChannels + channel)][size_t(x + kMargin)];
}

uint8_t TDitherer::Dither(uint8_t red, uint8_t green, uint8_t blue)
{
    const int32_t x = x_;
    x_ += direction_;
    if (noDithering_)
        return lookup_.Lookup(red, green, blue).index;
    const std::array<int32_t, kChannels> source = {red, green, blue};
    std::array<uint8_t, kChannels> adjusted{};
    // Adding half the divisor rounds: a stored 48 becomes (48 + 16) / 32 = 2.
    for (int32_t c = 0; c < kChannels; ++c)
        adjusted[size_t(c)] = uint8_t(
            std::clamp(source[size_t(c)] + (Error(0, c, x) + kDivisor / 2) / kDivisor, 0, 255));
    const TPaletteMatch match = lookup_.Lookup(adjusted[0], adjusted[1], adjusted[2]);
    const std::array<int32_t, kChannels> chosen = {int32_t(match.color >> 16 & 0xFF),
                                                   int32_t(match.color >> 8 & 0xFF),
                                                   int32_t(match.color & 0xFF)};
    // Spread measures its offsets from x_, which has already moved on, so it is set back for these
    // calls.
    const int32_t saved = x_;
    x_ = x;
    for (int32_t c = 0; c < kChannels; ++c)
        Spread(c, adjusted[size_t(c)] - chosen[size_t(c)]);
    x_ = saved;
    return match.index;
}

void TDitherer::Spread(int32_t channel, int32_t e)
{
    const int32_t d = direction_;
    struct Share
    {
        int32_t line, offset, weight;
    };
    static constexpr std::array<Share, 10> kShares = {{{0, 1, 5},
                                                       {0, 2, 3},
                                                       {1, -2, 2},
                                                       {1, -1, 4},
                                                       {1, 0, 5},
                                                       {1, 1, 4},
                                                       {1, 2, 2},
                                                       {2, -1, 2},
                                                       {2, 0, 3},
                                                       {2, 1, 2}}};
    // Multiplying by d mirrors the pattern on lines that run left: with e = 8 the pixel at x - 1
    // gets 5 × 8 = 40.
    for (const Share &s : kShares)
        Error(s.line, channel, x_ + s.offset * d) += s.weight * e;
}

void TDitherer::NextLine()
{
    for (int32_t c = 0; c < kChannels; ++c) {
        auto &oldest = errors_[size_t(c)];
        std::fill(oldest.begin(), oldest.end(), 0);
        // The cleared line travels to the back: lines A, B, C become B, C, A, with A ready as the
        // empty third line.
        std::swap(errors_[size_t(c)], errors_[size_t(kChannels + c)]);
        std::swap(errors_[size_t(kChannels + c)], errors_[size_t(2 * kChannels + c)]);
    }
    direction_ = -direction_;
    x_ = direction_ > 0 ? 0 : width_ - 1;
}
