/*
 * Checks ScaleSystemMetrics, which changes the metrics in place by the program-wide interface
 * scale, with lower caps for the menu. The fixture puts the scale back to 100 after each test.
 */
#include "foundation/SystemMetrics.h"

#include "foundation/InterfaceScale.h"

#include <gtest/gtest.h>

namespace {

class SystemMetricsTest : public ::testing::Test
{
protected:
    void TearDown() override { SetInterfaceScalePercent(100); }
};

TEST_F(SystemMetricsTest, ScaledByTheInterfaceScaleWithCapsForTheMenu)
{
    SetInterfaceScalePercent(150);
    TSystemMetrics m;
    m.menuFontHeight = m.captionFontHeight = m.statusFontHeight = m.messageFontHeight = -12;
    m.menuHeight = 20;
    m.verticalScrollBarWidth = 17;
    m.dragWidth = 4;
    m.caretWidth = 0;
    ScaleSystemMetrics(m);
    // -12 × 1.2 = -14.4 becomes -14, while the uncapped heights reach -12 × 1.5 = -18.
    EXPECT_EQ(m.menuFontHeight, -14); // at most 120 %
    EXPECT_EQ(m.captionFontHeight, -18);
    EXPECT_EQ(m.statusFontHeight, -18);
    EXPECT_EQ(m.messageFontHeight, -18);
    EXPECT_EQ(m.unscaledMessageFontHeight, -12);
    EXPECT_EQ(m.menuHeight, 25); // at most 125 %
    // 17 × 1.5 = 25.5 rounds to 26.
    EXPECT_EQ(m.verticalScrollBarWidth, 26);
    EXPECT_EQ(m.dragWidth, 6);
    EXPECT_EQ(m.caretWidth, 3); // none given: 2, then scaled
}

TEST_F(SystemMetricsTest, UnchangedAtOneHundredPercent)
{
    TSystemMetrics m;
    m.menuFontHeight = -13;
    m.menuHeight = 21;
    m.caretWidth = 1;
    ScaleSystemMetrics(m);
    EXPECT_EQ(m.menuFontHeight, -13);
    EXPECT_EQ(m.menuHeight, 21);
    EXPECT_EQ(m.caretWidth, 1);
    SetInterfaceScalePercent(110); // below the caps: the scale itself
    // Scaling works on the current values, so both are set afresh before the second call.
    m.menuFontHeight = -20;
    m.menuHeight = 20;
    ScaleSystemMetrics(m);
    EXPECT_EQ(m.menuFontHeight, -22);
    EXPECT_EQ(m.menuHeight, 22);
}

} // namespace
