/*
 * Shows one character enlarged over its cell without taking part in focus or input. ShowOver keeps
 * the map, text and font, and paintEvent draws from them. The kept map also gets the mouse events
 * that land here and decides whose HideFrom call counts.
 */
#include "dialogs/insert/TSymbolLargePreviewForm.h"

#include "dialogs/insert/TCharMap.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// 5/3 of a cell each way, a third of a cell up and left of it.
constexpr int kSizeThirds = 5;
constexpr int kThirds = 3;

} // namespace

TSymbolLargePreviewForm::TSymbolLargePreviewForm()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("SymbolLargePreviewForm");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void TSymbolLargePreviewForm::ShowOver(TCharMap *map, const QRect &cell, const QString &text,
                                       const QFont &font)
{
    map_ = map;
    text_ = text;
    font_ = font;
    // For a square cell of 24 pixels the side is 24 * 5 / 3 = 40, and the shift of 24 / 3 = 8
    // leaves 8 pixels over on each side, so the cell stays centred.
    const int side = cell.width() * kSizeThirds / kThirds;
    setGeometry(cell.x() - cell.width() / kThirds, cell.y() - cell.height() / kThirds, side, side);
    show();
    update();
}

void TSymbolLargePreviewForm::HideFrom(const TCharMap *map)
{
    // Only the map that showed the preview last may hide it.
    if (map_ == map)
        hide();
}

void TSymbolLargePreviewForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.setFont(font_);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

// Mouse events belong to the map under the window.
bool TSymbolLargePreviewForm::event(QEvent *event)
{
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (mouse == nullptr || map_ == nullptr)
        return QWidget::event(event);
    // The event's own position is relative to this window, so the map's is worked out from the
    // global one.
    const QPointF local = map_->mapFromGlobal(mouse->globalPosition());
    QMouseEvent passed(mouse->type(), local, mouse->globalPosition(), mouse->button(),
                       mouse->buttons(), mouse->modifiers());
    QApplication::sendEvent(map_, &passed);
    return true;
}
