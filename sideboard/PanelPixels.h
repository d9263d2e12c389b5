#pragma once
// The side panels' sizes, written for 96 dpi and scaled to the screen, and their texts as
// Qt draws them.
#include "foundation/ScreenUnits.h"
#include "platform/StringTypes.h"

#include <QString>

#include <cstdint>

constexpr int32_t kPanelDesignDpi = 96;

inline int32_t PanelPixels(int32_t pixels)
{
    return pixels * ScreenDpi() / kPanelDesignDpi;
}

inline QString PanelText(const WideString &text)
{
    return QString::fromStdU16String(text);
}
