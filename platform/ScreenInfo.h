#pragma once
// The primary screen as the interface is sized for it: its size in pixels and its
// logical resolution. Without a QGuiApplication or a screen (tools, some tests) a
// 1024 x 768 screen at 96 DPI stands in.
#include <cstdint>

namespace platform {

struct ScreenInfo
{
    int32_t width = 1024;
    int32_t height = 768;
    int32_t dpi = 96;
};

ScreenInfo PrimaryScreenInfo();

} // namespace platform
