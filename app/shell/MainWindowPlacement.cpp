/*
 * Works out where the main window opens from the settings and the monitors, and stores the
 * placement again. ReadMainWindowPlacement settles the state first and the rectangle second;
 * DefaultMainWindowBounds supplies both the defaults of single values and the replacement for a
 * rectangle that lies off the monitors. Reading and writing must use the same section and the same
 * size suffix, or a stored place is not found again.
 */
#include "app/shell/MainWindowPlacement.h"

#include "foundation/Geometry.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/QtGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <string>

namespace {

constexpr char kSection[] = "MainWnd";
// How far inside its rectangle a monitor must be met.
constexpr int32_t kVisibleMargin = 100;
constexpr int32_t kDefaultSixths = 4;

// "_<width>x<height>" of the screen.
std::string ScreenSuffix(TPoint screen)
{
    return "_" + std::to_string(screen.x) + "x" + std::to_string(screen.y);
}

bool MeetsAMonitor(TRect bounds, const std::vector<TRect> &monitors)
{
    // Shrinking first demands a real overlap. On one 1920 pixel wide monitor a window at x = 1850
    // shrinks to start at 1950 and misses it; at x = 1800 it starts at 1900 and still meets it.
    InflateRectBy(bounds, -kVisibleMargin);
    return std::any_of(monitors.begin(), monitors.end(), [&bounds](const TRect &monitor) {
        // The intersection overwrites its first argument, so each monitor is tested with a fresh
        // copy.
        TRect met = bounds;
        return IntersectRectInPlace(met, monitor);
    });
}

} // namespace

TScreenLayout CurrentScreenLayout()
{
    TScreenLayout screens;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screens.size = {primary->size().width(), primary->size().height()};
    for (const QScreen *screen : QGuiApplication::screens())
        screens.monitors.push_back(RectFromQt(screen->geometry()));
    return screens;
}

TRect DefaultMainWindowBounds(TPoint screen)
{
    // For 1920x1080 this gives left 320 and top 180, then right 320 + 1280 = 1600 and bottom 180 +
    // 720 = 900.
    const int32_t left = screen.x / 6;
    const int32_t top = screen.y / 6;
    return {left, top, left + kDefaultSixths * left, top + kDefaultSixths * top};
}

TMainWindowPlacement ReadMainWindowPlacement(TSettingsStorage &store, const TScreenLayout &screens,
                                             bool maximizedSwitch, bool restoredSwitch)
{
    store.SelectSection(kSection);
    TMainWindowPlacement placement;
    placement.state = static_cast<TMainWindowState>(
        store.ReadInteger("State", mwsNormal, mwsMaximized, mwsMaximized));
    if (restoredSwitch || placement.state == mwsMinimized)
        placement.state = mwsNormal;
    if (maximizedSwitch)
        placement.state = mwsMaximized;

    const TPoint screen = screens.size;
    const TRect fallback = DefaultMainWindowBounds(screen);
    const std::string suffix = ScreenSuffix(screen);
    // Position is read without limits, because a monitor left of or above the primary one has
    // negative coordinates; MeetsAMonitor judges the result.
    const int32_t left = store.ReadIntDef("x" + suffix, fallback.left);
    const int32_t top = store.ReadIntDef("y" + suffix, fallback.top);
    // Taking the smaller of minimum and screen keeps the range valid on a tiny screen: 320 pixels
    // of width give 320 to 320, not 400 to 320.
    const int32_t width = store.ReadInteger("cx" + suffix, std::min(kMinMainWindowSize.x, screen.x),
                                            screen.x, fallback.Width());
    const int32_t height = store.ReadInteger(
        "cy" + suffix, std::min(kMinMainWindowSize.y, screen.y), screen.y, fallback.Height());
    placement.bounds = {left, top, left + width, top + height};
    if (!MeetsAMonitor(placement.bounds, screens.monitors))
        placement.bounds = fallback;
    return placement;
}

void WriteMainWindowPlacement(TSettingsStorage &store, const TScreenLayout &screens,
                              const TMainWindowPlacement &placement)
{
    store.SelectSection(kSection);
    store.WriteInteger("State", placement.state);
    const std::string suffix = ScreenSuffix(screens.size);
    store.WriteInteger("x" + suffix, placement.bounds.left);
    store.WriteInteger("y" + suffix, placement.bounds.top);
    // Width and height are stored, not right and bottom, as the reader adds them to x and y.
    store.WriteInteger("cx" + suffix, placement.bounds.Width());
    store.WriteInteger("cy" + suffix, placement.bounds.Height());
}
