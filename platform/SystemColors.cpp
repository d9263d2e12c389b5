/*
 * Answers from the active group of the palette, with fixed colours as the fallback; an index other
 * than SysColorWindowText counts as background.
 */
#include "platform/SystemColors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace platform {

uint32_t ColorRefOf(const QColor &color)
{
    // Red takes the lowest byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

uint32_t GetSysColor(SystemColorIndex index)
{
    bool text = index == SysColorWindowText;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return text ? 0x000000 : 0xFFFFFF;
    QPalette palette = QGuiApplication::palette();
    return ColorRefOf(palette.color(QPalette::Active, text ? QPalette::Text : QPalette::Base));
}

} // namespace platform
