#pragma once
// The interface colour modes: light, dark and a tinted third mode, each a background
// colour with the colour scheme the document windows paint with. The user may edit all
// three and choose one, or let the desktop's light or dark preference choose.
#include "foundation/colors/TColorScheme.h"

#include <array>
#include <cstdint>
#include <optional>

struct TColorMode
{
    int32_t Background = 0xFFFFFF; // RGB value
    TColorScheme Scheme;
    bool operator==(const TColorMode &) const = default;
};

constexpr int32_t kColorModeCount = 3;
constexpr uint8_t kLightColorMode = 0;
constexpr uint8_t kDarkColorMode = 1;
using TColorModes = std::array<TColorMode, kColorModeCount>;

// The modes as the program ships them: white with the default scheme, dark grey with
// "Sleepwalker's Fantasy", light blue with "Arctic Kiss".
const TColorModes &DefaultColorModes();

struct TColorModeState
{
    TColorModes Modes = DefaultColorModes();
    uint8_t Current = kLightColorMode;
    uint8_t FollowSystem = 0; // the desktop's preference picks light or dark
    bool operator==(const TColorModeState &) const = default;
};

// Switches the following of the desktop's preference on or off; switched on, the desktop's
// mode (when it has light and dark modes) becomes the current one.
void FollowDesktopColorMode(TColorModeState &state, bool on, std::optional<bool> desktopDark);

// Makes the mode's scheme the colour palette the document windows paint with (which lays
// every open document out again).
void SetColorMode(const TColorMode &mode);
