/*
 * Paints one small image for each wrapping style: a background, rows of bars standing for text,
 * and a picture the bars avoid, cross or stop at. BuildPictureLayoutThumbnails reads the
 * application palette on its first call and runs MakeThumbnail for each style. The images are then
 * kept for the program's life, so a later palette change does not alter them.
 */
#include "forms/PictureLayoutThumbnails.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

constexpr int kSize = kPictureLayoutThumbnailSize;
constexpr int kMargin = 4;
constexpr int kLinePitch = 5;
constexpr int kLineHeight = 2;

// The values must stay consecutive from sInLine to sInFront: the building loop counts through
// them, and a style's value is its index in the result.
enum Style
{
    sInLine,
    sSquare,
    sTight,
    sThrough,
    sTopAndBottom,
    sBehind,
    sInFront,
};

// The picture: a cat's head with two ears.
QPainterPath PicturePath(const QRectF &r)
{
    QPainterPath path;
    // The head leaves the top quarter to the ears: in a picture 18 high it starts 4.5 below the
    // top.
    path.addEllipse(r.adjusted(0, r.height() / 4, 0, 0));
    const double earW = r.width() / 3;
    QPolygonF left({QPointF(r.left() + 1, r.top()), QPointF(r.left() + 1, r.center().y()),
                    QPointF(r.left() + earW + 1, r.top() + r.height() / 3)});
    QPolygonF right({QPointF(r.right() - 1, r.top()), QPointF(r.right() - 1, r.center().y()),
                     QPointF(r.right() - earW - 1, r.top() + r.height() / 3)});
    path.addPolygon(left);
    path.addPolygon(right);
    // A path fills by the odd-even rule by default, so without merging the shapes the overlap of
    // ears and head would be left as holes.
    return path.simplified();
}

void DrawPicture(QPainter &p, const QRectF &r, bool faded)
{
    QColor fill(230, 140, 40);
    if (faded)
        fill.setAlpha(110);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(PicturePath(r));
    p.setBrush(faded ? QColor(40, 40, 40, 110) : QColor(40, 40, 40));
    const double eye = r.width() / 10;
    p.drawEllipse(QRectF(r.left() + r.width() * 0.3, r.center().y(), eye, eye));
    p.drawEllipse(QRectF(r.right() - r.width() * 0.3 - eye, r.center().y(), eye, eye));
}

// Text lines from left to right in the band y, leaving out the picture's span where the
// style makes the text go round it.
void DrawLines(QPainter &p, const QColor &text, int style, const QRectF &picture)
{
    p.setPen(Qt::NoPen);
    p.setBrush(text);
    const QPainterPath outline = PicturePath(picture);
    // The bars start at y 4, 9, 14 and so on to 39, eight in all; one at 44 would reach 46, past
    // the lower margin at 44.
    for (int y = kMargin; y + kLineHeight <= kSize - kMargin; y += kLinePitch) {
        const QRectF line(kMargin, y, kSize - 2 * kMargin, kLineHeight);
        const bool crosses = line.intersects(picture);
        if (!crosses || style == sBehind || style == sInFront) {
            p.drawRect(line);
            continue;
        }
        if (style == sTopAndBottom)
            continue;
        // The gap of the square style: a picture from 16 to 32 leaves text from 4 to 14 and from
        // 34 to 44.
        double from = picture.left() - 2, to = picture.right() + 2;
        if (style == sTight || style == sThrough) {
            // Go round the outline at this height only.
            const QRectF band = line.intersected(picture);
            // The bounding box spans everything the outline covers at this height, so the space
            // between the two ears stays free of text as well.
            const QRectF hit = outline
                                   .intersected([&] {
                                       QPainterPath b;
                                       b.addRect(band);
                                       return b;
                                   }())
                                   .boundingRect();
            // Tight and through differ only here, where the outline misses the band: through draws
            // the full line, tight keeps the square gap.
            if (hit.isEmpty()) {
                if (style == sThrough) {
                    p.drawRect(line);
                    continue;
                }
            } else {
                from = hit.left() - 1;
                to = hit.right() + 1;
            }
        }
        // The picture's bottom is at 32, so the line at 24 is skipped (24 + 5 + 2 = 31) and only
        // the one at 29 is drawn, from 4 to 16.
        if (style == sInLine) {
            // The picture stands on the last line it crosses: text before it only.
            if (y + kLinePitch + kLineHeight > picture.bottom())
                p.drawRect(QRectF(kMargin, y, picture.left() - 2 - kMargin, kLineHeight));
            continue;
        }
        p.drawRect(QRectF(kMargin, y, from - kMargin, kLineHeight));
        p.drawRect(QRectF(to, y, kSize - kMargin - to, kLineHeight));
    }
}

QImage MakeThumbnail(int style, const QColor &background, const QColor &text)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF picture =
        style == sInLine ? QRectF(kMargin + 14, 14, 16, 18) : QRectF(16, 14, 16, 18);
    // Painting order makes the layers: the faded picture goes under the lines for sBehind, and in
    // every other style the picture comes last, covering the full lines of sInFront.
    if (style == sBehind)
        DrawPicture(p, picture, true);
    DrawLines(p, text, style, picture);
    if (style != sBehind)
        DrawPicture(p, picture, false);
    return image;
}

} // namespace

const std::vector<QImage> &BuildPictureLayoutThumbnails()
{
    static const std::vector<QImage> thumbnails = [] {
        const QPalette palette = QApplication::palette();
        const QColor background = palette.color(QPalette::Base);
        QColor text = palette.color(QPalette::Text);
        text.setAlpha(150);
        std::vector<QImage> made;
        for (int style = sInLine; style <= sInFront; ++style)
            made.push_back(MakeThumbnail(style, background, text));
        return made;
    }();
    return thumbnails;
}
