#include "platform/DesktopMetrics.h"

#include "GuiAppFixture.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStyleHints>
#include <gtest/gtest.h>

#include <cmath>

using platform::ReadDesktopMetrics;

TEST(DesktopMetrics, TakenFromTheDesktopSettings)
{
    EnsureGuiApp();
    const auto metrics = ReadDesktopMetrics();
    EXPECT_EQ(metrics.dragDistance, QGuiApplication::styleHints()->startDragDistance());
    // Font sizes come as negative character heights of a readable size.
    for (int32_t height : {metrics.textFontHeight, metrics.titleFontHeight}) {
        EXPECT_LE(height, -6);
        EXPECT_GE(height, -72);
    }
    const QFont text = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (text.pointSizeF() > 0) {
        // At the 96 DPI the offscreen screen reports, a point is 4/3 pixel.
        EXPECT_EQ(metrics.textFontHeight, -int32_t(std::lround(text.pointSizeF() * 4 / 3)));
    }
}
