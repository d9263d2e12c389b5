/*
 * Derives the interface colours from one base colour, the background of the current colour mode in
 * the options. GuiColorsFor does the calculation and touches no shared state; the update functions
 * store its results in a single static set that GuiColors hands out by reference. Changing the
 * base colour only alters the options, so an update or ApplyColorModeToUI has to follow before the
 * interface colours match it.
 */
#include "foundation/colors/GuiColorScheme.h"

#include "foundation/settings/TOptionsHolder.h"
#include "platform/ServiceSlotDefinition.h"

#include <algorithm>

namespace {

ColorModeWindows windowsKeptColors;

constexpr int32_t kDarkChannelMax = 80;
constexpr int32_t kChannelSum = 765;
constexpr int32_t kPushDivisor = 30;
constexpr int32_t kDarkFaceLift = 48;

int32_t Red(uint32_t c)
{
    return static_cast<int32_t>(c & 0xFF);
}
int32_t Green(uint32_t c)
{
    return static_cast<int32_t>((c >> 8) & 0xFF);
}
int32_t Blue(uint32_t c)
{
    return static_cast<int32_t>((c >> 16) & 0xFF);
}

uint32_t Rgb(int32_t r, int32_t g, int32_t b)
{
    // Clamping keeps a channel pushed below 0 or above 255 from spilling into its neighbours'
    // bits.
    auto clamp = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16);
}

template <typename F> uint32_t EachChannel(uint32_t c, F f)
{
    return Rgb(f(Red(c)), f(Green(c)), f(Blue(c)));
}

// The colour moved away from the face so that it stays readable on it.
uint32_t PushedAwayFrom(uint32_t color, uint32_t face)
{
    const int32_t d =
        (Red(color) - Red(face)) + (Green(color) - Green(face)) + (Blue(color) - Blue(face));
    // The push grows as the two colours get closer. Mark grey 184 on face grey 229 has d = -135,
    // so k = -630 / 30 = -21 and the mark darkens to 163. Black on the same face has d = -687 and
    // k = -2, which the clamp absorbs. Equal colours count as lighter and gain 25.
    const int32_t k = (d >= 0 ? kChannelSum - d : -(d + kChannelSum)) / kPushDivisor;
    return EachChannel(color, [k](int32_t c) { return c + k; });
}

struct SchemeRow
{
    // A member pointer lets one loop fill all these fields; colours that depend on the base are
    // calculated in GuiColorsFor instead.
    uint32_t TGuiColors::*field;
    uint32_t light;
    uint32_t dark;
};

constexpr SchemeRow kSchemeRows[] = {
    {&TGuiColors::TextColor, 0x000000, 0xF0F0F0},
    {&TGuiColors::GrayTextColor, 0x808080, 0xC0C0C0},
    {&TGuiColors::WindowColor, 0xFFFFFF, 0x000000},
    {&TGuiColors::SelectionColor, 0xFF902A, 0xF7DFC8},
    {&TGuiColors::LinkColor, 0xFF0000, 0xFFC0A0},
    {&TGuiColors::HotLinkColor, 0x0000FF, 0xD0D0FF},
    {&TGuiColors::LineColor, 0x808080, 0xC0C0C0},
    {&TGuiColors::LineBrushColor, 0x808080, 0xC0C0C0},
    {&TGuiColors::ErrorColor, 0x0000FF, 0x8080FF},
    {&TGuiColors::AlertColor, 0x0000E0, 0xB0B0FF},
    {&TGuiColors::HoverFrameColor, 0xFF8080, 0xFFD0D0},
};

constexpr uint32_t kLightMarkColor = 0xB8B8B8;
constexpr uint32_t kDarkMarkColor = 0xA0A0A0;

TGuiColors &ProgramGuiColors()
{
    // Starts from a white base, so GuiColors gives usable values before the first update.
    static TGuiColors colors = GuiColorsFor(0xFFFFFF);
    return colors;
}

} // namespace

bool IsDarkColor(uint32_t color)
{
    // All three channels must be low: 0x505050 is dark, but 0x510000 is not, although its sum is
    // smaller.
    return Red(color) <= kDarkChannelMax && Green(color) <= kDarkChannelMax &&
           Blue(color) <= kDarkChannelMax;
}

uint32_t ToolbarBackgroundFor(uint32_t base)
{
    // Brighter bases are drawn further towards white. For 0x202020, lum is 96 / 765 = 0.125, and
    // each channel goes from 32 to 59; black stays black and white stays white.
    const double lum = (Red(base) + Green(base) + Blue(base)) / static_cast<double>(kChannelSum);
    return EachChannel(
        base, [lum](int32_t c) { return static_cast<int32_t>(c * (1 - lum) + lum * 255); });
}

uint32_t ToolbarColorForDarkBase(uint32_t color)
{
    return IsDarkColor(color) ? ToolbarBackgroundFor(color) : color;
}

TGuiColors GuiColorsFor(uint32_t base)
{
    TGuiColors colors;
    colors.Dark = IsDarkColor(base);
    colors.ToolbarBackground = ToolbarBackgroundFor(base);
    // The table has to be applied before FaceTextColor, which starts from the TextColor it sets.
    for (const SchemeRow &row : kSchemeRows)
        colors.*row.field = colors.Dark ? row.dark : row.light;
    // The face builds on the toolbar background, not on the base. In dark mode a channel more than
    // doubles until the lift reaches its cap of 48 at 40, so 59 becomes 107; in light mode 255
    // becomes 229.
    colors.FaceColor =
        colors.Dark
            ? EachChannel(colors.ToolbarBackground,
                          [](int32_t c) { return c + std::min(kDarkFaceLift, c * 12 / 10); })
            : EachChannel(colors.ToolbarBackground, [](int32_t c) { return c * 9 / 10; });
    // Text and mark are pushed away from the finished face, so FaceColor must be final by here.
    colors.FaceTextColor = PushedAwayFrom(colors.TextColor, colors.FaceColor);
    colors.MarkColor =
        PushedAwayFrom(colors.Dark ? kDarkMarkColor : kLightMarkColor, colors.FaceColor);
    return colors;
}

const TGuiColors &GuiColors()
{
    // The reference stays valid across updates, which assign into the same object; copied values
    // do not follow a mode change.
    return ProgramGuiColors();
}

void UpdateToolbarBackground()
{
    // Replaces this one field and leaves the face and text colours as they were.
    ProgramGuiColors().ToolbarBackground = ToolbarBackgroundFor(CurrentGuiBaseColor());
}

void UpdateGuiColorScheme()
{
    // Assigns the whole set, toolbar background included.
    ProgramGuiColors() = GuiColorsFor(CurrentGuiBaseColor());
}

uint32_t CurrentGuiBaseColor()
{
    const TColorModeState &state = GetOptionsHolder().ColorScheme.ColorModes;
    // Current must be a valid index into Modes; nothing is checked here.
    return static_cast<uint32_t>(state.Modes[state.Current].Background);
}

void SetCurrentGuiBaseColor(uint32_t color)
{
    TColorModeState &state = GetOptionsHolder().ColorScheme.ColorModes;
    state.Modes[state.Current].Background = static_cast<int32_t>(color);
}

void ApplyColorModeToUI()
{
    UpdateToolbarBackground();
    UpdateGuiColorScheme();
    // Comes after the update so that windows reading GuiColors while they recolour find the new
    // values.
    ColorModeWindowsSlot().Get().Recolor();
    // The scheme's colours left to the system are read from the application's palette,
    // which must be the new mode's by now: else leaving the dark mode kept a black page.
    GetOptionsHolder().ApplyColorMode();
}

QM_OPTIONAL_SLOT(ColorModeWindows, ColorModeWindowsSlot, "colour mode windows", windowsKeptColors)
