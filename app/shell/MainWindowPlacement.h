#pragma once
// Where the main window opens and what the settings keep of it. Section "MainWnd" holds
// the window state and, under keys that carry the screen size ("x_1920x1080"), the
// rectangle of the normal state, so that each screen size has a place of its own.
#include "platform/PixelGeometry.h"

#include <cstdint>
#include <vector>

class TSettingsStorage;

enum TMainWindowState : int32_t
{
    mwsNormal = 0,
    mwsMinimized = 1,
    mwsMaximized = 2,
};

struct TMainWindowPlacement
{
    TRect bounds; // the normal state's rectangle on the screen
    TMainWindowState state = mwsMaximized;
    friend bool operator==(const TMainWindowPlacement &, const TMainWindowPlacement &) = default;
};

struct TScreenLayout
{
    TPoint size;                 // the primary screen's width and height
    std::vector<TRect> monitors; // every monitor's rectangle
};

// The main window is never made smaller than this.
constexpr TPoint kMinMainWindowSize{400, 300};

// The screens of the desktop the program runs on.
TScreenLayout CurrentScreenLayout();

// A sixth of the screen from its top-left corner, four sixths of its width and height.
TRect DefaultMainWindowBounds(TPoint screen);

// The command line's "m" gives the maximised state and wins over "r", the normal one; a
// stored minimised state opens normal. A rectangle that keeps less than 100 pixels on
// every side within each monitor gives the default.
TMainWindowPlacement ReadMainWindowPlacement(TSettingsStorage &store, const TScreenLayout &screens,
                                             bool maximizedSwitch, bool restoredSwitch);
void WriteMainWindowPlacement(TSettingsStorage &store, const TScreenLayout &screens,
                              const TMainWindowPlacement &placement);
