/*
 * Checks colour naming, the switch between the applied scheme's palette and a default palette, the
 * adaptation of colours to the page background, and shared brushes. ApplyScheme fills the current
 * palette and calls layOutAllDocuments; UseDefaultPalette and UseCurrentPalette choose which of
 * the two ActivePalette returns. Colours are 0x00BBGGRR, so 0x0000FF is red.
 */
#include "foundation/colors/TColorManager.h"

#include "foundation/colors/ColorContrast.h"
#include "foundation/colors/HighlightColors.h"

#include <QBrush>
#include <QColor>

#include <gtest/gtest.h>

namespace {

TColorScheme DarkPageScheme()
{
    TColorScheme scheme;
    scheme.Slots[csAutoText] = 0xEEEEEE;
    scheme.Slots[csPageBackground] = 0x202020;
    return scheme;
}

TEST(TColorManager, ColorNames)
{
    struct Case
    {
        uint32_t color;
        const char *name;
    };
    // The low byte is red: 0x030201 is RGB(1,2,3). A name needs an exact match, so 0x00FFFE falls
    // back to its numbers, and the top byte of 0x12000001 is ignored.
    const Case cases[] = {
        {0x00FFFF, "Yellow"},         {0x000000, "Black"},       {0xFFFFFF, "White"},
        {0xFFFF00, "Aqua"},           {0xFF00FF, "Magenta"},     {0x4F4F2F, "Dark Slate Gray"},
        {0x993366, "Rebecca Purple"}, {0x030201, "RGB(1,2,3)"},  {0x00FFFE, "RGB(254,255,0)"},
        {0x12000001, "RGB(1,0,0)"},   {kAutomaticColor, "Auto"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TColorManager::GetColorName(c.color), c.name) << std::hex << c.color;
}

TEST(TColorManager, SwitchesBetweenCurrentAndDefaultPalette)
{
    TColorManager manager;
    int applied = 0;
    manager.layOutAllDocuments = [&] { ++applied; };
    manager.ApplyScheme(DarkPageScheme());
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(&manager.ActivePalette(), &manager.CurrentPalette());
    EXPECT_EQ(manager.ActivePalette().Color(csPageBackground), 0x202020u);
    // The dark scheme leaves the margin unset, so it takes the page background.
    EXPECT_EQ(manager.ActivePalette().Color(csPageMargin), 0x202020u);

    manager.UseDefaultPalette();
    TColorPalette &fallback = manager.ActivePalette();
    EXPECT_EQ(&fallback, &manager.GetDefaultPalette());
    EXPECT_EQ(fallback.Color(csSelection), 0xF1CDA8u);
    EXPECT_EQ(fallback.Color(csInterpageSpace), 0x808080u);
    EXPECT_EQ(fallback.Color(csRulerBackground), 0xF0F0F0u); // unset: the slot's default
    // Here the margin is black because the default scheme sets it, instead of leaving it to follow
    // the page.
    EXPECT_EQ(fallback.Color(csPageMargin), 0x000000u);

    // Applying a scheme while printing keeps the default palette active and valid.
    manager.ApplyScheme(TColorScheme());
    EXPECT_EQ(&manager.ActivePalette(), &fallback);
    EXPECT_EQ(fallback.Color(csSelection), 0xF1CDA8u);
    manager.UseCurrentPalette();
    // The empty scheme applied meanwhile shows up only now, with its white default page.
    EXPECT_EQ(manager.ActivePalette().Color(csPageBackground), 0xFFFFFFu);
}

TEST(TColorManager, AdaptsColorsToTheActivePageBackground)
{
    TColorManager manager;
    manager.ApplyScheme(DarkPageScheme());
    const uint32_t navy = 0x800000;
    const uint32_t onDark = AdaptColorToBackground(0x202020, navy);
    ASSERT_NE(onDark, navy);
    EXPECT_EQ(manager.AdjustToBackground(navy), onDark);
    // An automatic background stands for the active page, whereas an explicit white one leaves
    // navy unchanged even while the dark page is active.
    EXPECT_EQ(manager.AdjustToColor(navy, kAutomaticColor), onDark);
    EXPECT_EQ(manager.AdjustToColor(navy, 0xFFFFFF), navy);

    manager.UseDefaultPalette(); // white paper
    EXPECT_EQ(manager.AdjustToBackground(navy), navy);
}

TEST(TColorManager, BrushesFollowTheResolvedColor)
{
    TColorManager manager;
    TColorScheme scheme;
    scheme.Slots[csSelection] = 0x0000FF;
    manager.ApplyScheme(scheme);
    TPaletteColor &selection = manager.CurrentPalette()[csSelection];
    const QBrush &red = selection.GetBrush();
    EXPECT_EQ(red.color(), QColor(255, 0, 0));
    EXPECT_EQ(red.style(), Qt::SolidPattern);
    EXPECT_EQ(&manager.GetDefaultPalette()[csAutoText].GetBrush(),
              &manager.GetDefaultPalette()[csPageMargin].GetBrush()); // one brush per colour

    // The reference selection stays in use across ApplyScheme, so a palette entry must keep its
    // place and give the brush of its new colour.
    scheme.Slots[csSelection] = 0xFF0000;
    manager.ApplyScheme(scheme);
    EXPECT_EQ(selection.GetBrush().color(), QColor(0, 0, 255));
}

} // namespace

TEST(TColorManager, PaintsInTheDefaultColoursBeforeAnySchemeIsApplied)
{
    TColorManager manager;
    const TColorPalette &palette = manager.CurrentPalette();
    EXPECT_EQ(palette.Color(csInterpageSpace), 0xF8F8F8u);
    // An unset margin resolves to the page's colour here too, without any scheme.
    EXPECT_EQ(palette.Color(csPageMargin), palette.Color(csPageBackground));
    EXPECT_NE(palette.Color(csPageBackground), palette.Color(csAutoText));
}
