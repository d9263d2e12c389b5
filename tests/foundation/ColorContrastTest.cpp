#include "foundation/colors/ColorContrast.h"
#include "foundation/colors/BasicColors.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorContrast, LuminanceAndRatios)
{
    EXPECT_DOUBLE_EQ(SrgbToLinear(0), 0.0);
    EXPECT_DOUBLE_EQ(SrgbToLinear(255), 1.0);
    EXPECT_NEAR(SrgbToLinear(10), 10 / 255.0 / 12.92, 1e-12); // linear part
    EXPECT_NEAR(SrgbToLinear(128), 0.2158605, 1e-6);
    EXPECT_NEAR(RelativeLuminance(0x0000FF), 0.2126, 1e-12); // red is the low byte
    EXPECT_NEAR(RelativeLuminance(0xFF0000), 0.0722, 1e-12);
    EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x336699, 0x336699), 1.0);
}

TEST(ColorContrast, PickContrastingColor)
{
    struct Case
    {
        uint32_t color, background, expected;
    };
    for (Case c : {
             Case{kBlack, kBlack, kWhite},
             Case{0x777777, kWhite, 0x777777}, // ratio 4.5: kept
             Case{0x949494, kWhite, 0x949494}, // ratio 3.03: kept
             Case{0x959595, kWhite, kBlack},   // ratio 2.99
             Case{0xCCCCCC, kWhite, kBlack},
             Case{0x00FFFF, kWhite, kBlack}, // yellow on white
             Case{0x202020, 0x101010, kWhite},
         }) {
        EXPECT_EQ(PickContrastingColor(c.color, c.background), c.expected)
            << std::hex << c.color << " on " << c.background;
    }
}

TEST(ColorContrast, AdaptColorToBackground)
{
    for (uint32_t color : {kBlack, kWhite, 0x0000FFu, 0x123456u, 0x808080u, 0x1F1F1Fu})
        EXPECT_EQ(AdaptColorToBackground(kWhite, color), color) << std::hex << color;
    EXPECT_EQ(AdaptColorToBackground(kBlack, kBlack), kWhite);
    // Dark channels are lifted; a light channel is inverted against the background.
    EXPECT_EQ(AdaptColorToBackground(0x404040, 0x0000FF), 0xFFFF40u);
    // Blue overflows into the carry, which the darkened green then gives up.
    EXPECT_EQ(AdaptColorToBackground(0x707070, 0x80F0F0), 0xFF4161u);
}

} // namespace
