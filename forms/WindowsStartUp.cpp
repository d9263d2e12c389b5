/*
 * Gathers the desktop's interface sizes from Qt's style and fonts and installs them, scaled, as
 * the program's system metrics. WindowsStartUp must keep its order: the data files supply the
 * scale, so they are loaded before ScaleSystemMetrics, and only the scaled sizes are set.
 */
#include "forms/WindowsStartUp.h"

#include "foundation/ProgramFolders.h"
#include "foundation/settings/TSysData.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleHints>

namespace {

// A font's size as a negative character height in pixels, at the screen's resolution.
int32_t FontHeight(const QFont &font)
{
    // QFontInfo describes the font actually matched, so a pixel size comes back even for a font
    // set in points.
    return -QFontInfo(font).pixelSize();
}

} // namespace

TSystemMetrics ReadSystemMetrics()
{
    TSystemMetrics m;
    const QStyle *style = QApplication::style();
    // The style has one extent for both directions of scroll bar.
    m.verticalScrollBarWidth = m.horizontalScrollBarHeight =
        style->pixelMetric(QStyle::PM_ScrollBarExtent);
    m.dragWidth = m.dragHeight = QGuiApplication::styleHints()->startDragDistance();
    m.menuCheckWidth = style->pixelMetric(QStyle::PM_IndicatorWidth);
    m.menuCheckHeight = style->pixelMetric(QStyle::PM_IndicatorHeight);
    const QFont menuFont = QApplication::font("QMenu");
    m.menuFontHeight = FontHeight(menuFont);
    m.captionFontHeight = FontHeight(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    m.statusFontHeight = FontHeight(QApplication::font("QStatusBar"));
    m.messageFontHeight = m.unscaledMessageFontHeight =
        FontHeight(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // The text height plus margin and item spacing above and below: 16 with a margin of 2 and a
    // spacing of 4 gives 28.
    m.menuHeight =
        QFontMetrics(menuFont).height() + 2 * (style->pixelMetric(QStyle::PM_MenuBarVMargin) +
                                               style->pixelMetric(QStyle::PM_MenuBarItemSpacing));
    m.caretWidth = style->pixelMetric(QStyle::PM_TextCursorWidth);
    return m;
}

void WindowsStartUp()
{
    GetProgramLocation();
    LoadDataFiles();
    TSystemMetrics metrics = ReadSystemMetrics();
    ScaleSystemMetrics(metrics);
    SetSystemMetrics(metrics);
}
