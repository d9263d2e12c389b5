#include "foundation/pictures/WordArtPicture.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {

// The outline is made at this size and then stretched; large enough for smooth curves.
constexpr int kOutlinePointSize = 200;
constexpr uint32_t kByteMask = 0xFF;
constexpr int32_t kTwipsPerPixel = 15;
constexpr double kHalfTurn = 180;
// Closer to upright than this, a turn is only a flip.
constexpr double kUprightSine = 1e-6;

QPainterPath TextOutline(const WordArtText &art)
{
    QFont font(art.fontFamily);
    font.setPointSize(kOutlinePointSize);
    QPainterPath path;
    path.addText(0, 0, font, art.text);
    return path;
}

// The path as SVG path data, in the picture's twips.
std::string PathData(const QPainterPath &path)
{
    std::string data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            data += QString::asprintf("M%.0f %.0f", e.x, e.y).toStdString();
        } else if (e.isLineTo()) {
            data += QString::asprintf("L%.0f %.0f", e.x, e.y).toStdString();
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += QString::asprintf("C%.0f %.0f %.0f %.0f %.0f %.0f", e.x, e.y, c2.x, c2.y, end.x,
                                      end.y)
                        .toStdString();
            i += 2;
        }
    }
    return data;
}

std::string SvgColor(uint32_t bgr)
{
    return QString::asprintf("#%02x%02x%02x", bgr & kByteMask, (bgr >> 8) & kByteMask,
                             (bgr >> 16) & kByteMask)
        .toStdString();
}

// Scales the outline to its size in the box: stretched over it when upright, else as large
// as fits once turned.
QSizeF SizeInBox(const WordArtText &art, QSizeF outline)
{
    const double radians = art.rotation * M_PI / kHalfTurn;
    const double cosine = std::abs(std::cos(radians)), sine = std::abs(std::sin(radians));
    if (sine < kUprightSine)
        return {double(art.width), double(art.height)};
    const double aspect = outline.width() / outline.height();
    const double height =
        std::min(art.width / (aspect * cosine + sine), art.height / (aspect * sine + cosine));
    return {aspect * height, height};
}

std::string SvgOf(const WordArtText &art, const QPainterPath &placed)
{
    return QString::asprintf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" "
                             "height=\"%d\" viewBox=\"0 0 %d %d\"><path fill=\"%s\" "
                             "fill-opacity=\"%.3f\" fill-rule=\"%s\" d=\"",
                             art.width / kTwipsPerPixel, art.height / kTwipsPerPixel, art.width,
                             art.height, SvgColor(art.fillColor).c_str(), art.fillOpacity,
                             placed.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd")
               .toStdString() +
           PathData(placed) + "\"/></svg>";
}

} // namespace

std::optional<std::string> DrawWordArt(const WordArtText &art)
{
    if (art.text.trimmed().isEmpty() || art.width <= 0 || art.height <= 0 ||
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;
    const QPainterPath outline = TextOutline(art);
    const QRectF bounds = outline.boundingRect();
    if (bounds.isEmpty())
        return std::nullopt;
    const QSizeF size = SizeInBox(art, bounds.size());
    // Scale the outline, centre it on the origin, turn it, and move it to the box's centre.
    QTransform place;
    place.translate(art.width / 2.0, art.height / 2.0);
    place.rotate(art.rotation);
    place.scale(size.width() / bounds.width(), size.height() / bounds.height());
    place.translate(-bounds.center().x(), -bounds.center().y());
    return SvgOf(art, place.map(outline));
}
