/*
 * Checks how a base colour becomes a set of interface colours. A base is judged dark or light, a
 * dark one is lightened for the toolbar, and the face, mark and text colours are worked out for
 * that scheme. The last test goes through the shared options and the two update calls instead of
 * passing a colour in.
 */
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/TOptionsHolder.h"

#include <gtest/gtest.h>

namespace {

// Red is the lowest byte, so Rgb(255, 0, 0) is 0x0000FF.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16);
}

TEST(GuiColorScheme, DarkOnlyWhenEveryChannelIsAtMost80)
{
    const struct
    {
        uint32_t color;
        bool dark;
    } cases[] = {
        {Rgb(80, 80, 80), true}, {Rgb(81, 0, 0), false}, {Rgb(0, 81, 0), false},
        {Rgb(0, 0, 81), false},  {Rgb(0, 0, 0), true},   {Rgb(255, 255, 255), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsDarkColor(c.color), c.dark) << std::hex << c.color;
        EXPECT_EQ(GuiColorsFor(c.color).Dark, c.dark) << std::hex << c.color;
    }
}

TEST(GuiColorScheme, ToolbarColorForDarkBaseChangesOnlyDarkColours)
{
    EXPECT_EQ(ToolbarColorForDarkBase(Rgb(100, 0, 0)), Rgb(100, 0, 0));
    EXPECT_EQ(ToolbarColorForDarkBase(Rgb(0, 0, 0)), Rgb(0, 0, 0));
    // 32 moves towards white by its luminance 96/765: 32 * 669/765 + 32 = 59.98.
    EXPECT_EQ(ToolbarColorForDarkBase(Rgb(32, 32, 32)), Rgb(59, 59, 59));
    EXPECT_EQ(ToolbarBackgroundFor(Rgb(255, 255, 255)), Rgb(255, 255, 255));
}

TEST(GuiColorScheme, FaceAndMarkColoursInBothSchemes)
{
    const struct
    {
        uint32_t base;
        // The face follows the lightened background, not the base: 32 becomes 59, and 59 + 48 =
        // 107. Pushes are whole numbers: 366/30 gives 12, so 240 becomes 252.
        uint32_t background, face, faceText, mark, text, selection;
    } cases[] = {
        // Light: face 255 * 9/10; text 0 pushed by -78/30 stays 0; mark 184 pushed by -21.
        {Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(229, 229, 229), Rgb(0, 0, 0),
         Rgb(163, 163, 163), Rgb(0, 0, 0), Rgb(42, 144, 255)},
        // Dark: face 59 + 48; text 240 pushed by 366/30; mark 160 pushed by 606/30.
        {Rgb(32, 32, 32), Rgb(59, 59, 59), Rgb(107, 107, 107), Rgb(252, 252, 252),
         Rgb(180, 180, 180), Rgb(240, 240, 240), Rgb(200, 223, 247)},
    };
    for (const auto &c : cases) {
        const TGuiColors colors = GuiColorsFor(c.base);
        EXPECT_EQ(colors.ToolbarBackground, c.background) << std::hex << c.base;
        EXPECT_EQ(colors.FaceColor, c.face) << std::hex << c.base;
        EXPECT_EQ(colors.FaceTextColor, c.faceText) << std::hex << c.base;
        EXPECT_EQ(colors.MarkColor, c.mark) << std::hex << c.base;
        EXPECT_EQ(colors.TextColor, c.text) << std::hex << c.base;
        EXPECT_EQ(colors.SelectionColor, c.selection) << std::hex << c.base;
    }
}

TEST(GuiColorScheme, FollowsTheCurrentColourModeOfTheOptions)
{
    TColorModeState &state = GetOptionsHolder().ColorScheme.ColorModes;
    // A copy, put back below so that later tests find the options as they were. The checks in
    // between are EXPECTs, which let the restoring run even when they fail.
    const TColorModeState saved = state;
    state.Current = kDarkColorMode;
    UpdateToolbarBackground();
    UpdateGuiColorScheme();
    EXPECT_TRUE(GuiColors().Dark);
    EXPECT_EQ(GuiColors().WindowColor, Rgb(0, 0, 0));
    state = saved;
    UpdateToolbarBackground();
    UpdateGuiColorScheme();
    // Holds only if the options were in a light mode when the test began.
    EXPECT_FALSE(GuiColors().Dark);
    EXPECT_EQ(GuiColors().ToolbarBackground, Rgb(255, 255, 255));
}

} // namespace
