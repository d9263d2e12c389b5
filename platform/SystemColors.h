#pragma once
// The desktop's colours for the roles the program paints with, as 32-bit values
// 0x00BBGGRR. They come from the application palette while a QGuiApplication runs and
// are black text on white otherwise (tests, tools).
#include <cstdint>

class QColor;

namespace platform {

enum SystemColorIndex : int32_t
{
    SysColorWindow = 5,     // background of text areas
    SysColorWindowText = 8, // text in text areas
};

uint32_t GetSysColor(SystemColorIndex index);
// A Qt colour as 0x00BBGGRR.
uint32_t ColorRefOf(const QColor &color);

} // namespace platform
