/*
 * Draws a combo box that shows underline samples instead of text. Each row has an empty caption
 * and keeps its underline kind as item data. The row delegate reads that kind for the drop-down
 * list, and paintEvent reads it through Kind for the closed field. Both pass it to
 * PaintUnderlineSample, so the two look alike.
 */
#include "dialogs/UnderlineStyleBox.h"

#include "document/TCharAttrs.h"
#include "foundation/LineDrawing.h"
#include "platform/DeviceContext.h"
#include "platform/FontHandle.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <memory>

namespace {

constexpr int kSampleInset = 4;
constexpr int kRowHeight = 20;
constexpr int kSampleWidth = 120;

// Red goes into the low byte, then green, then blue, and alpha is dropped: red 255, green 128,
// blue 0 gives 0x0080FF.
uint32_t RefOf(const QColor &color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

class UnderlineRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect,
                          option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        const QColor ink =
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        PaintUnderlineSample(*painter, option.rect.adjusted(kSampleInset, 0, -kSampleInset, 0),
                             index.data(Qt::UserRole).toInt(), ink, option.font);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {kSampleWidth, kRowHeight};
    }
};

} // namespace

void PaintUnderlineSample(QPainter &painter, const QRect &rect, int32_t kind, const QColor &ink,
                          const QFont &font)
{
    if (rect.isEmpty())
        return;
    // The drawing context paints into an image, which the Qt painter then copies. It starts
    // transparent so that the background already painted shows around the lines.
    QImage sample(rect.size(), QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    platform::FontDescription description;
    description.face = font.family().toStdU16String();
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize would
    // return -1.
    description.height = -QFontInfo(font).pixelSize();
    const std::unique_ptr<platform::FontHandle> handle = platform::FontHandle::Create(description);
    {
        // The block ends the context before the image is read. The font handle is declared outside
        // it and so outlives the context that selected it.
        platform::DeviceContext dc(sample);
        dc.SelectFont(handle.get());
        dc.SetTextColor(RefOf(ink));
        DrawUnderlineSample(dc, {0, 0, rect.width(), rect.height()}, kind, false, RefOf(ink));
    }
    painter.drawImage(rect.topLeft(), sample);
}

UnderlineStyleBox::UnderlineStyleBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new UnderlineRowDelegate(this));
    for (int32_t kind : kUnderlineStyleRows)
        addItem(QString(), kind);
    // QComboBox makes the first item added current, so the choice is cleared again to start with
    // none.
    setCurrentIndex(-1);
}

int32_t UnderlineStyleBox::Kind() const
{
    return currentIndex() < 0 ? kUnsetCharAttr : currentData().toInt();
}

void UnderlineStyleBox::SetKind(int32_t kind)
{
    // findData returns -1 for a kind that no row holds, which clears the choice; Kind then returns
    // kUnsetCharAttr.
    setCurrentIndex(findData(kind));
}

void UnderlineStyleBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style gets no text to draw, as the sample takes its place.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintUnderlineSample(
        painter, field.adjusted(kSampleInset, 0, -kSampleInset, 0), Kind(),
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text),
        font());
}
