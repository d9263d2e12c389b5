/*
 * Composes the wizard's side picture in layers: background, square picture, edge line, step text
 * and progress bar, later ones over earlier ones. SetStep stores the numbers and asks for a
 * repaint; paintEvent then passes them to PaintPersonalizePicture with a bold copy of the widget's
 * font.
 */
#include "app/dialogs/PersonalizePictureBox.h"

#include "embedded/PERSONALIZE.h"
#include "platform/JpegDecoder.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kLine(0x00, 0x00, 0x80);
const QColor kBarFrame(0x69, 0x69, 0x69);
const QColor kBarFill(0x7B, 0x68, 0xEE);

const QImage &Picture()
{
    // Decoded once, on first use. A failed decode leaves a null image, for which the box is
    // painted plain white behind the text and bar.
    static const QImage picture = platform::DecodeJpeg(embedded::PERSONALIZE()).value_or(QImage());
    return picture;
}

} // namespace

void PaintPersonalizePicture(QImage &image, const QSize &size, int32_t step, int32_t count,
                             const QFont &font)
{
    QPainter painter(&image);
    const int w = size.width(), h = size.height();
    const QImage &picture = Picture();
    const QColor rest =
        picture.isNull() ? QColor(Qt::white) : QColor(picture.pixel(0, picture.height() - 1));
    painter.fillRect(0, 0, w, h, rest);
    if (!picture.isNull())
        painter.drawImage(QRect(0, 0, w, w), picture);
    painter.fillRect(w - 1, 0, 1, h, kLine);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int textHeight = metrics.height();
    // Text and bar hang from the bottom edge: with h = 300 and a text height of 16, the text
    // starts at 220 and the bar at 220 + 32 = 252, 8 pixels high.
    const int textTop = h - 5 * textHeight;
    painter.setPen(kLine);
    painter.drawText(QRect(0, textTop, w, textHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Step %1 of %2").arg(step).arg(count));
    // The progress bar in the text height below.
    const QRect bar(w / 8, textTop + 2 * textHeight, w * 6 / 8, std::max(textHeight / 2, 4));
    // A count of 0 gives an empty bar instead of a division by zero, and a step out of range is
    // clamped. A bar 120 wide at step 3 of 9 fills 40.
    const int filled = count > 0 ? bar.width() * std::clamp(step, 0, count) / count : 0;
    painter.fillRect(bar.left(), bar.top(), filled, bar.height(), kBarFill);
    painter.setPen(kBarFrame);
    painter.setBrush(Qt::NoBrush);
    // drawRect reaches one pixel past the size given, so the outline is shrunk to lie on the bar's
    // own edge.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
}

TPersonalizePictureBox::TPersonalizePictureBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PictureBox"));
}

void TPersonalizePictureBox::SetStep(int32_t step, int32_t count)
{
    step_ = step;
    count_ = count;
    update();
}

// Composed in an image of its own: the service bitmap's image is held by the painter of its
// device context, and a second painter on it draws nothing.
void TPersonalizePictureBox::paintEvent(QPaintEvent *)
{
    QFont title = font();
    title.setBold(true);
    QImage image(size(), QImage::Format_RGB32);
    PaintPersonalizePicture(image, size(), step_, count_, title);
    QPainter(this).drawImage(QPoint(0, 0), image);
}
