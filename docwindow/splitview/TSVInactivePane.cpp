/*
 * Shows the half of a split window that is not live from a stored image and turns input on it into
 * a pane switch. Painting reads only the form's snapshot; when that is outdated, a queued call has
 * the form renew it. Press, wheel and drag-enter go through MakeLive, and the wheel event is then
 * sent on to the form.
 */
#include "docwindow/splitview/TSVInactivePane.h"

#include "document/TDoc.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "editing/SplitView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

TSVInactivePane::TSVInactivePane(TDocForm &form) : QWidget(&form), form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    hide();
}

void TSVInactivePane::MakeLive()
{
    if (TDoc *doc = form_.Doc(); doc && doc->SplitView.On && !form_.RenderingPane())
        SwitchSplitPane(*doc, false);
}

void TSVInactivePane::paintEvent(QPaintEvent *)
{
    if (form_.RenderingPane())
        return;
    // Taken outside this paint: taking it moves the panes.
    if (form_.SnapshotOutdated() && !renderQueued_) {
        // Only one refresh waits at a time; the flag falls before the refresh runs, so a paint
        // that follows can queue the next.
        renderQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            renderQueued_ = false;
            form_.PaintInactivePane();
        });
    }
    QPainter painter(this);
    // The snapshot is in the window's coordinates, so the pane's geometry picks its part.
    painter.drawImage(QPoint(0, 0), form_.Snapshot(), geometry());
}

void TSVInactivePane::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    MakeLive();
}

void TSVInactivePane::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void TSVInactivePane::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept(); // the press made the pane live; no menu
}

void TSVInactivePane::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (GetDocFormHost().IsCustomizingToolbars())
        return;
    MakeLive();
    const QPointF at = form_.mapFromGlobal(event->globalPosition());
    // The position is relative to this widget, so the event is rebuilt in the form's coordinates.
    QWheelEvent passed(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                       event->buttons(), event->modifiers(), event->phase(), event->inverted());
    QApplication::sendEvent(&form_, &passed);
}

void TSVInactivePane::dragEnterEvent(QDragEnterEvent *event)
{
    // Once live, the pane is the document window's: its own drop target takes the drag.
    MakeLive();
    event->ignore();
}
