/*
 * Draws underline kinds as sample pictures and offers them as the rows of a combo box. The box
 * gives its base a painting callback that finds the kind by row number, while each item carries
 * its kind as data for Kind and SetKind, so both must follow the order of kUnderlineStyleRows. A
 * sample is drawn into an offscreen image through a DeviceContext and then copied to the painter.
 */
#include "dialogs/format/UnderlineStyleBox.h"

#include "document/TCharAttrs.h"
#include "foundation/LineDrawing.h"
#include "platform/DeviceContext.h"
#include "platform/fonts/FontHandle.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <memory>

namespace {

constexpr int kRowHeight = 20;
constexpr int kSampleWidth = 120;

uint32_t RefOf(const QColor &color)
{
    // Red goes in the low byte and blue in the third, so pure blue gives 0xFF0000; alpha is
    // dropped.
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

} // namespace

void PaintUnderlineSample(QPainter &painter, const QRect &rect, int32_t kind, const QColor &ink,
                          const QFont &font)
{
    if (rect.isEmpty())
        return;
    QImage sample(rect.size(), QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    platform::FontDescription description;
    description.face = font.family().toStdU16String();
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() returns
    // -1.
    description.height = -QFontInfo(font).pixelSize();
    const std::unique_ptr<platform::FontHandle> handle = platform::FontHandle::Create(description);
    {
        // The block ends the dc before the image is painted and while the font handle still
        // exists.
        platform::DeviceContext dc(sample);
        dc.SelectFont(handle.get());
        dc.SetTextColor(RefOf(ink));
        DrawUnderlineSample(dc, {0, 0, rect.width(), rect.height()}, kind, false, RefOf(ink));
    }
    painter.drawImage(rect.topLeft(), sample);
}

UnderlineStyleBox::UnderlineStyleBox(QWidget *parent)
    : SampleComboBox(
          [](QPainter &painter, const QRect &rect, int row, const QColor &ink, const QFont &font) {
              PaintUnderlineSample(painter, rect, kUnderlineStyleRows[row], ink, font);
          },
          {kSampleWidth, kRowHeight}, parent)
{
    for (int32_t kind : kUnderlineStyleRows)
        addItem(QString(), kind);
    // Qt makes the first item added to an empty box current, so the choice is cleared again here.
    setCurrentIndex(-1);
}

int32_t UnderlineStyleBox::Kind() const
{
    return currentIndex() < 0 ? kUnsetCharAttr : currentData().toInt();
}

void UnderlineStyleBox::SetKind(int32_t kind)
{
    // A kind without a row makes findData return -1, which leaves nothing chosen.
    setCurrentIndex(findData(kind));
}
