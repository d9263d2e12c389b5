#include "forms/GuiPalette.h"

#include <QApplication>

namespace {

QColor ToQColor(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

QPalette PaletteFromGuiColors(const TGuiColors &colors)
{
    // The panel colour for windows and bars, the face for buttons; the shades follow them.
    QPalette palette(ToQColor(colors.FaceColor), ToQColor(colors.ToolbarBackground));
    const QColor text = ToQColor(colors.TextColor);
    const QColor gray = ToQColor(colors.GrayTextColor);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, ToQColor(colors.FaceTextColor));
    palette.setColor(QPalette::Base, ToQColor(colors.WindowColor));
    palette.setColor(QPalette::AlternateBase, ToQColor(colors.FaceColor));
    palette.setColor(QPalette::ToolTipBase, ToQColor(colors.WindowColor));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, gray);
    palette.setColor(QPalette::Highlight, ToQColor(colors.SelectionColor));
    // The dark scheme's selection is pale: text on it stays dark.
    palette.setColor(QPalette::HighlightedText,
                     colors.Dark ? QColor(Qt::black) : QColor(Qt::white));
    palette.setColor(QPalette::Link, ToQColor(colors.LinkColor));
    palette.setColor(QPalette::LinkVisited, ToQColor(colors.HotLinkColor));
    palette.setColor(QPalette::Mid, ToQColor(colors.LineColor));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, gray);
    return palette;
}

void ApplyGuiColorsToApplication()
{
    QApplication::setPalette(PaletteFromGuiColors(GuiColors()));
}
