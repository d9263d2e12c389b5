/*
 * Draws each list item into an off-screen image through the platform's device context, then copies
 * that image to Qt's painter. The font is converted once, from the view's font at construction,
 * while colours and size come from the style option at every paint.
 */
#include "forms/LanguageItemDelegate.h"

#include "foundation/languages/LanguageItemDrawing.h"
#include "platform/DeviceContext.h"
#include "platform/SystemColors.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Room above and below the spelling glyph.
constexpr int kGlyphMargin = 2;

platform::FontDescription DescriptionOf(const QFont &font)
{
    platform::FontDescription description;
    description.face = font.family().toStdU16String();
    // QFontInfo reports the pixel size of the font really matched, which QFont::pixelSize() does
    // not give (-1) for a font set in points.
    description.height = -QFontInfo(font).pixelSize();
    description.weight = font.weight();
    description.italic = font.italic();
    return description;
}

} // namespace

LanguageItemDelegate::LanguageItemDelegate(QWidget *view)
    : QStyledItemDelegate(view), font_(platform::FontHandle::Create(DescriptionOf(view->font())))
{
}

LanguageItemDelegate::~LanguageItemDelegate() = default;

void LanguageItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette &palette = option.palette;
    const LanguageItemColors colors{
        platform::ColorRefOf(selected ? palette.highlight().color() : palette.base().color()),
        platform::ColorRefOf(selected ? palette.highlightedText().color()
                                      : palette.text().color())};
    // The image has its own origin, so the item is drawn at 0, 0 and moved to its place in the
    // view only by drawImage.
    QImage item(option.rect.size(), QImage::Format_RGB32);
    {
        // The inner block ends the device context before the finished image is painted.
        platform::DeviceContext dc(item);
        dc.SelectFont(font_.get());
        DrawLanguageItem(index.data(kLanguageRole).toInt(), dc,
                         index.data(kEndsHistoryRole).toBool(), {0, 0, item.width(), item.height()},
                         colors);
    }
    painter->drawImage(option.rect.topLeft(), item);
}

QSize LanguageItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int glyphRow = SharedGlyphStrip().height() + 2 * kGlyphMargin;
    // With a glyph strip 16 high the row needs 16 + 2 * 2 = 20, so a 17-pixel text row grows to 20
    // and a 24-pixel one stays.
    size.setHeight(std::max(size.height(), glyphRow));
    return size;
}
