/*
 * Translates the interface's colour set into a Qt palette and installs it for the whole
 * application. Each colour passes through QColorFromRef, because Qt wants red, green and blue
 * apart while the set packs them with red lowest.
 */
#include "forms/GuiPalette.h"

#include <QApplication>

// Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored and
// the result is opaque.
QColor QColorFromRef(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The two-colour QPalette constructor takes the button colour first and the window colour second,
// and derives the remaining roles; the calls below then replace single roles.
QPalette PaletteFromGuiColors(const TGuiColors &colors)
{
    // The panel colour for windows and bars, the face for buttons; the shades follow them.
    QPalette palette(QColorFromRef(colors.FaceColor), QColorFromRef(colors.ToolbarBackground));
    const QColor text = QColorFromRef(colors.TextColor);
    const QColor gray = QColorFromRef(colors.GrayTextColor);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, QColorFromRef(colors.FaceTextColor));
    palette.setColor(QPalette::Base, QColorFromRef(colors.WindowColor));
    palette.setColor(QPalette::AlternateBase, QColorFromRef(colors.FaceColor));
    palette.setColor(QPalette::ToolTipBase, QColorFromRef(colors.WindowColor));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, gray);
    palette.setColor(QPalette::Highlight, QColorFromRef(colors.SelectionColor));
    // The dark scheme's selection is pale: text on it stays dark.
    palette.setColor(QPalette::HighlightedText,
                     colors.Dark ? QColor(Qt::black) : QColor(Qt::white));
    palette.setColor(QPalette::Link, QColorFromRef(colors.LinkColor));
    palette.setColor(QPalette::LinkVisited, QColorFromRef(colors.HotLinkColor));
    palette.setColor(QPalette::Mid, QColorFromRef(colors.LineColor));
    // This must come last: the setColor calls above that name no group write the disabled group
    // too and would overwrite the grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, gray);
    return palette;
}

void ApplyGuiColorsToApplication()
{
    QApplication::setPalette(PaletteFromGuiColors(GuiColors()));
}
