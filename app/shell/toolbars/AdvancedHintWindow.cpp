/*
 * Shows a command's hint in one frameless window shared by the whole program. ShowFor fits the
 * viewer to the text, sizes the window around it and places it by the bar or the pointer, changing
 * sides when the screen's edge is in the way. The functions that query or hide the hint from
 * outside go through the slot, so they never create the window.
 */
#include "app/shell/toolbars/AdvancedHintWindow.h"

#include "app/core/CommandNames.h"
#include "app/shell/toolbars/CommandBarContext.h"
#include "app/shell/toolbars/TCommandBar.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "forms/TRichViewer.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace command_bar {

AdvancedHintWindow::AdvancedHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowStaysOnTopHint),
      viewer_(new TRichViewer(this))
{
    setObjectName(QStringLiteral("CommandBarExtHint"));
    // Named, so that it is not taken for the main window by its class name.
    setWindowTitle(QStringLiteral("Command hint"));
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void AdvancedHintWindow::ShowFor(TCommandBar &bar, TCommandId command, QPoint pointer)
{
    const TToolbarSizes &sizes = ToolbarSizes();
    const int gap = sizes.HintGap;
    const TCommandHint hint = BuildCommandHint(command);
    if (HotKeyManagerExists())
        GetHotKeyManager().HintHelpContext = hint.helpContext;
    // The text wraps at the full width first: the viewer still has the width the
    // previous hint was fitted to, and a hidden widget is not laid out on resize.
    viewer_->resize(sizes.AdvancedHintWidth, 1);
    viewer_->SetText(QString::fromUtf8(hint.text));
    viewer_->FitWidth(TRichViewer::kMargin + sizes.AdvancedHintMinWidth);
    viewer_->resize(viewer_->width(), viewer_->TextHeight());
    // One pixel stays free on each side for the frame that paintEvent draws, hence the 2 added to
    // the window's size.
    viewer_->move(1, 1);
    resize(viewer_->width() + 2, viewer_->height() + 2);
    bar_ = &bar;
    const QRect area = bar.screen() ? bar.screen()->availableGeometry() : QRect();
    const QRect barRect = ScreenRect(bar);
    int x = bar.HintAtPointer ? pointer.x() : barRect.right() + gap;
    if (x + width() > area.right())
        x = barRect.left() - gap - width();
    // Checked last, so that a hint with too little room on either side still shows the start of
    // its lines.
    x = std::max(x, area.left());
    int y = barRect.top() + (bar.HintAtPointer ? 0 : barRect.height() + gap);
    if (bar.HintAtPointer)
        y = pointer.y() + gap * 4;
    if (y + height() > area.bottom())
        y = barRect.top() - gap - height();
    move(x, y);
    show();
    raise();
}

void AdvancedHintWindow::HideHint()
{
    if (HotKeyManagerExists())
        GetHotKeyManager().HintHelpContext = 0;
    bar_ = nullptr;
    hide();
}

TCommandBar *AdvancedHintWindow::ShownFor() const
{
    // bar_ is a QPointer, so a bar destroyed while its hint is up yields nullptr and not a
    // dangling pointer.
    return isVisible() ? bar_.data() : nullptr;
}

void AdvancedHintWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(118, 118, 118));
    // drawRect's outline reaches one pixel past the given width and height; without the adjustment
    // the right and bottom lines would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

AdvancedHintWindow *&HintWindowSlot()
{
    static AdvancedHintWindow *window = nullptr;
    return window;
}

AdvancedHintWindow &HintWindow()
{
    AdvancedHintWindow *&window = HintWindowSlot();
    if (window == nullptr) {
        window = new AdvancedHintWindow;
        // The window has no parent to delete it. Clearing the slot as well keeps a later
        // HideAdvancedHint from using the deleted window.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete HintWindowSlot();
            HintWindowSlot() = nullptr;
        });
    }
    return *window;
}

TCommandBar &HintOwner(TCommandBar &bar)
{
    // A bar counts as an inner one only while InOverflow is set and it has a parent; otherwise it
    // answers for itself.
    return bar.InOverflow && bar.ParentBar ? *bar.ParentBar : bar;
}

} // namespace command_bar

bool AdvancedHintShown()
{
    return command_bar::HintWindowSlot() != nullptr && command_bar::HintWindowSlot()->isVisible();
}

void HideAdvancedHint()
{
    if (command_bar::HintWindowSlot() != nullptr)
        command_bar::HintWindowSlot()->HideHint();
}
