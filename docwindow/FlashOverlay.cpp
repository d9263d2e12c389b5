/*
 * Draws one frame of the typing flash, the typed character enlarged, over pixels that are already
 * painted. The shared effect object says which document is flashing and how large the frame is;
 * the document's view marks hold the character, its format, colour, origin and rectangle. One font
 * builder serves both the frame and the character's own size, so the two widths can be compared
 * for centring.
 */
#include "docwindow/FlashOverlay.h"

#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/fonts/FontFaces.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

QFont FlashFont(const TDoc &doc, const TCharAttrs &format, int32_t halfPoints)
{
    QFont font;
    if (const TRegFont *face = FontManager().Font(ObjectHandle(format[caFont])))
        font.setFamily(QString::fromStdU16String(platform::SubstituteFamily(face->name)));
    // A half point is 10 twips, so 24 half points become 240 twips; the floor of 1 is there
    // because Qt rejects a pixel size of 0.
    font.setPixelSize(std::max(1, doc.TwipsToPixelsY(halfPoints * 10)));
    font.setBold(format[caBold] > 0);
    font.setItalic(format[caItalic] > 0);
    return font;
}

namespace {

QColor FlashColor(uint32_t rgb)
{
    // Red sits in the lowest byte, so 0x0000FF gives pure red.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

} // namespace

void PaintFlashOverlay(TDoc &doc, QImage &image, const TRect &within)
{
    const std::unique_ptr<TFlashEffect> &effect = FlashEffectObject();
    const TFlash &flash = ViewMarksOf(doc).Flash;
    if (!effect || effect->Serial != doc.SerialNumber() || flash.State < fsFirstFrame)
        return;
    const QFont font = FlashFont(doc, flash.Format, effect->FrameSize);
    const QFontMetrics metrics(font);
    const int32_t width = metrics.horizontalAdvance(QChar(flash.Char));
    TRect rect = flash.Rect;
    // A frame larger than the flash's rectangle is skipped whole, not clipped.
    if (width > rect.Width() || metrics.height() > rect.Height())
        return;
    // Grown about the character's centre and baseline, never above the document area.
    const QFontMetrics own(FlashFont(doc, flash.Format, flash.Format[caSize]));
    // Half the extra width goes to each side: origin 100, own width 10 and frame width 16 give x =
    // 97.
    const int32_t x = flash.Origin.x - (width - own.horizontalAdvance(QChar(flash.Char))) / 2;
    // Text is drawn from its baseline, so a y of at least the ascent keeps the glyph's top at 0 or
    // below.
    const int32_t y = std::max(flash.Origin.y, int32_t(metrics.ascent()));
    if (!IntersectRectInPlace(rect, within))
        return;
    QPainter painter(&image);
    painter.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    painter.setFont(font);
    painter.setPen(FlashColor(flash.Color));
    painter.drawText(QPoint(x, y), QString(QChar(flash.Char)));
}
