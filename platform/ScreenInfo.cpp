/*
 * Starts from the defaults of ScreenInfo and overwrites the size and the resolution separately,
 * each only when Qt reports positive values.
 */
#include "platform/ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

ScreenInfo PrimaryScreenInfo()
{
    ScreenInfo info;
    // The cast fails for a plain QCoreApplication, so the screen is asked for only under a GUI
    // application.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen == nullptr)
        return info;
    const QSize size = screen->size();
    if (size.width() > 0 && size.height() > 0) {
        info.width = size.width();
        info.height = size.height();
    }
    const int dpi = int(std::lround(screen->logicalDotsPerInch()));
    if (dpi > 0)
        info.dpi = dpi;
    return info;
}

} // namespace platform
