/*
 * Shows a toolbar's name in one shared, parentless tooltip window directly below that bar's
 * pop-up. ShowUnder fetches the text, measures it, places the window and remembers the bar;
 * paintEvent later draws the stored text with the same margin and word wrap that the measuring
 * assumed. Category hands out the window, so showing it for another bar replaces the earlier name.
 */
#include "app/shell/toolbars/CategoryWindow.h"

#include "app/core/TCommandManager.h"
#include "app/shell/toolbars/TCommandBar.h"
#include "app/shell/toolbars/ToolbarCategoryText.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace command_bar {
namespace {

constexpr int kCategoryMargin = 4;

} // namespace

CategoryWindow::CategoryWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("CommandBarCatHint"));
    // Named, so that it is not taken for the main window by its class name.
    setWindowTitle(QStringLiteral("Toolbar name"));
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void CategoryWindow::ShowUnder(const TCommandBar &bar, const QRect &popup)
{
    text_ = QString::fromUtf8(ToolbarCategoryText(
        bar.Tag,
        GatherCategoryCounts(GetActiveDocument(), GetCommandManager().CustomizingToolbars())));
    text_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QRect area = bar.screen() ? bar.screen()->availableGeometry() : QRect();
    const QFontMetrics metrics(font());
    // Wraps at the space between the pop-up's left edge and the screen's right edge, at least 1
    // pixel even if the pop-up starts beyond it.
    const QRect measured = metrics.boundingRect(
        QRect(0, 0, std::max(1, area.right() - popup.left()), 10000), Qt::TextWordWrap, text_);
    const int width = std::max(measured.width() + 2 * kCategoryMargin, popup.width());
    int left = popup.left();
    // Shifts the window left by what would stick out: left 1800, width 300 and a right edge of
    // 1919 give 1619. The left edge is applied last, so it wins when the window is wider than the
    // screen.
    if (!area.isNull() && left + width > area.right())
        left -= left + width - area.right();
    if (!area.isNull())
        left = std::max(left, area.left());
    setGeometry(left, popup.bottom() + 1, width, measured.height() + 2 * kCategoryMargin);
    bar_ = &bar;
    show();
    raise();
    // Needed when the window is already visible at the same place, where show alone would not
    // repaint the new text.
    update();
}

void CategoryWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(240, 240, 240));
    painter.setPen(Qt::gray);
    // Left, right and bottom only; the top edge adjoins the pop-up.
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.setPen(Qt::black);
    painter.drawText(
        rect().adjusted(kCategoryMargin, kCategoryMargin, -kCategoryMargin, -kCategoryMargin),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
}

CategoryWindow &Category()
{
    static CategoryWindow *window = nullptr;
    if (window == nullptr) {
        window = new CategoryWindow;
        // A widget must not outlive the QApplication, so it is deleted while the application is
        // still quitting.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete window;
            window = nullptr;
        });
    }
    return *window;
}

} // namespace command_bar
