/*
 * Paints the preview off screen, then copies it to the widget. The paint function must not be
 * empty, as each paint event calls it.
 */
#include "sideboard/board/PreviewPaintBox.h"

#include <QImage>
#include <QPainter>

TPreviewPaintBox::TPreviewPaintBox(int32_t width, int32_t height,
                                   std::function<void(QImage &)> paint, bool framed)
    : paint_(std::move(paint)), framed_(framed)
{
    setFixedSize(width, height);
}

void TPreviewPaintBox::paintEvent(QPaintEvent *)
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    paint_(image);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    if (framed_) {
        painter.setPen(Qt::darkGray);
        // A one-pixel pen draws one pixel past the rectangle's size, hence the -1.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
