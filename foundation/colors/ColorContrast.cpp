/*
 * Computes contrast from linear-light luminance and uses it to choose between a colour, white and
 * black. Separately, it shifts colours channel by channel according to how far the background lies
 * from white. That shift works on the raw 0-255 values, not on luminance, and may take two passes
 * sharing one carry.
 */
#include "foundation/colors/ColorContrast.h"

#include "foundation/colors/BasicColors.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t Channel(uint32_t color, int shift)
{
    return int32_t((color >> shift) & 0xFF);
}

// Maps one channel v of the colour against channel g of the background. Light
// channels that cannot move far enough leave the rest in the carry; on the second
// pass channels that darken give up as much of the carry as they can.
int32_t AdaptChannel(int32_t v, int32_t g, bool dark, bool payCarry, int32_t &carry)
{
    // On a white background this is 0, which leaves the channel as it was in each branch below.
    int32_t inv = 255 - g;
    if (dark && v + inv < 256)
        return v >= 32 ? v + inv : std::min(255, v + inv * 250 / 100);
    if (v < inv) {
        if (v > 128) {
            carry += inv - v;
            return 0;
        }
        carry += std::max(0, v + inv - 255);
        return std::min(255, v + inv);
    }
    int32_t result = v - inv;
    if (payCarry && v != inv) {
        // For 0xFAFA64 on 0x323232, inv is 205 and red leaves a carry of 50. On the second pass
        // blue falls from 45 to 0 and pays 45, then green pays the last 5 and falls to 40.
        int32_t paid = std::min(carry, result);
        result -= paid;
        carry -= paid;
    }
    return result;
}

uint32_t AdaptChannels(uint32_t background, uint32_t color, bool dark, bool payCarry,
                       int32_t &carry)
{
    uint32_t result = 0;
    for (int shift : {16, 8, 0}) // blue, green, red
        result |= uint32_t(AdaptChannel(Channel(color, shift), Channel(background, shift), dark,
                                        payCarry, carry))
                  << shift;
    return result;
}

} // namespace

double SrgbToLinear(int32_t channel)
{
    double c = channel / 255.0;
    // The straight part near black ends between channel values 10 (0.0392) and 11 (0.0431).
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(uint32_t color)
{
    return 0.2126 * SrgbToLinear(Channel(color, 0)) + 0.7152 * SrgbToLinear(Channel(color, 8)) +
           0.0722 * SrgbToLinear(Channel(color, 16));
}

double ContrastRatio(uint32_t a, uint32_t b)
{
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t PickContrastingColor(uint32_t color, uint32_t background)
{
    double best = ContrastRatio(color, background);
    if (best >= 3.0)
        return color;
    uint32_t picked = color;
    // The ratios of white and black multiply to 21, so one of them reaches at least 4.58 and
    // replaces a colour that fell short of 3.
    for (uint32_t candidate : {kWhite, kBlack}) {
        double ratio = ContrastRatio(candidate, background);
        if (ratio > best) {
            best = ratio;
            picked = candidate;
        }
    }
    return picked;
}

uint32_t AdaptColorToBackground(uint32_t background, uint32_t color)
{
    // 384 is three times 128, so dark means an average channel below the middle.
    bool dark = Channel(color, 0) + Channel(color, 8) + Channel(color, 16) < 384;
    int32_t carry = 0;
    uint32_t result = AdaptChannels(background, color, dark, false, carry);
    // The second pass starts again from the original colour but keeps the carry of the first, so
    // even blue, handled first, can pay for red.
    if (carry > 0)
        result = AdaptChannels(background, color, dark, true, carry);
    return result;
}
