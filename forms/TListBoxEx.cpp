/*
 * Replaces the list's own vertical bar with a TScrollBarEx laid over its right edge. Each paint
 * ends in SetUpBar, so the bar follows changes of items, position and size; the other way, the
 * bar's OnScroll moves the hidden Qt bar, which holds the position. TNonFlickListBox erases just
 * the area below the items.
 */
#include "forms/TListBoxEx.h"

#include "forms/GuiPalette.h"
#include "forms/TScrollBarEx.h"
#include "foundation/colors/TColorManager.h"
#include "platform/SystemColors.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

ListBarSetup ListBoxBarFor(int32_t itemCount, int32_t visibleCount, int32_t topIndex,
                           int32_t columns)
{
    if (columns != 1 || visibleCount >= itemCount)
        return {};
    // 50 items with 10 visible and item 5 on top give {true, 50, 9, 10, 5}.
    return {true, itemCount, visibleCount - 1, visibleCount, topIndex};
}

TListBoxEx::TListBoxEx(QWidget *parent) : QListWidget(parent), bar_(new TScrollBarEx(true))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by item makes the Qt bar's value an item index, which TopIndex relies on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    bar_->hide();
    bar_->OnScroll = [this] { verticalScrollBar()->setValue(bar_->Position); };
}

TListBoxEx::~TListBoxEx()
{
    delete bar_; // it lives in the list's parent, which may outlive the list
}

int32_t TListBoxEx::ItemHeight() const
{
    const int32_t row = count() > 0 ? sizeHintForRow(0) : 0;
    return row > 0 ? row : fontMetrics().height();
}

int32_t TListBoxEx::TopIndex() const
{
    return verticalScrollBar()->value();
}

void TListBoxEx::SetUpBar()
{
    const ListBarSetup setup = ListBoxBarFor(count(), VisibleCount(), TopIndex(), 1);
    if (!setup.Shown) {
        bar_->hide();
        return;
    }
    bar_->Max = setup.Max;
    bar_->LargeChange = setup.LargeChange;
    bar_->PageSize = setup.PageSize;
    bar_->Position = setup.Position;
    const QRect client = contentsRect();
    bar_->Recalculate(client.height());
    // setParent hides a widget, so show() has to follow it.
    if (bar_->parentWidget() != parentWidget())
        bar_->setParent(parentWidget());
    const int32_t t = bar_->Thickness;
    // A list 200 wide with 196 inside and a bar of 16 puts it at x() + 182, flush with the inner
    // right edge.
    bar_->setGeometry(x() + width() - (width() - client.width()) / 2 - t,
                      y() + (height() - client.height()) / 2, t, client.height());
    bar_->show();
    bar_->raise();
    bar_->update();
}

void TListBoxEx::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    SetUpBar();
}

void TListBoxEx::hideEvent(QHideEvent *event)
{
    bar_->hide();
    QListWidget::hideEvent(event);
}

void TListBoxEx::wheelEvent(QWheelEvent *event)
{
    bar_->Wheel(event->angleDelta().y());
    event->accept();
}

TNonFlickListBox::TNonFlickListBox(QWidget *parent) : TListBoxEx(parent)
{
    viewport()->setAutoFillBackground(false);
}

uint32_t TNonFlickListBox::ResolvedBackground() const
{
    if (BackgroundColor == kSystemWindowBackground)
        return platform::ColorRefOf(palette().color(QPalette::Base));
    if (BackgroundColor == kPaletteBackground)
        return ColorManager().CurrentPalette().Color(csPageBackground);
    return BackgroundColor;
}

void TNonFlickListBox::paintEvent(QPaintEvent *event)
{
    {
        // The block ends this painter before the base class opens its own on the viewport.
        QPainter painter(viewport());
        QRegion erase(viewport()->rect());
        // Three items of 16 from the top keep 48 pixels out of the fill; an empty list is filled
        // whole.
        erase -= QRect(0, 0, viewport()->width(), (count() - TopIndex()) * ItemHeight());
        painter.setClipRegion(erase);
        painter.fillRect(viewport()->rect(), QColorFromRef(ResolvedBackground()));
    }
    TListBoxEx::paintEvent(event);
}
