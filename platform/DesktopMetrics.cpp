/*
 * Reads the drag distance and two system fonts from Qt, turning font sizes into negative pixel
 * heights at the primary screen's resolution.
 */
#include "platform/DesktopMetrics.h"

#include "platform/ScreenInfo.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int32_t CharacterHeight(QFontDatabase::SystemFont which, int32_t dpi)
{
    const QFont font = QFontDatabase::systemFont(which);
    // A font sized in points reports pixelSize -1 and is converted below: 10 points at 96 dpi are
    // 13.33 pixels, so -13. With neither size the result is 0.
    if (font.pixelSize() > 0)
        return -font.pixelSize();
    return font.pointSizeF() > 0 ? -int32_t(std::lround(font.pointSizeF() * dpi / 72)) : 0;
}

} // namespace

DesktopMetrics ReadDesktopMetrics()
{
    DesktopMetrics metrics;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return metrics;
    const int32_t dpi = PrimaryScreenInfo().dpi;
    metrics.dragDistance = std::max(0, QGuiApplication::styleHints()->startDragDistance());
    metrics.textFontHeight = CharacterHeight(QFontDatabase::GeneralFont, dpi);
    metrics.titleFontHeight = CharacterHeight(QFontDatabase::TitleFont, dpi);
    return metrics;
}

} // namespace platform
