/*
 * Checks only the signs and one relation of the desktop sizes, since exact values depend on the
 * machine's style and fonts.
 */
#include "forms/WindowsStartUp.h"

#include "TestApplication.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsStartUp, DesktopSizesComeFromTheStyleAndSystemFonts)
{
    TestApplication();
    const TSystemMetrics m = ReadSystemMetrics();
    for (int32_t size : {m.verticalScrollBarWidth, m.horizontalScrollBarHeight, m.dragWidth,
                         m.dragHeight, m.menuCheckWidth, m.menuCheckHeight, m.caretWidth})
        EXPECT_GT(size, 0);
    for (int32_t height : {m.menuFontHeight, m.captionFontHeight, m.statusFontHeight,
                           m.messageFontHeight, m.unscaledMessageFontHeight})
        EXPECT_LT(height, 0);
    // Font heights are negative, so with a height of -12 the menu must be taller than 12.
    EXPECT_GT(m.menuHeight, -m.menuFontHeight);
}

} // namespace
