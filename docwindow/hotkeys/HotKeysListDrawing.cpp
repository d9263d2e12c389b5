/*
 * Paints the rows of the category list and the command list as Qt item delegates. The category
 * delegate gives one row double height and draws a separator above its text. The command delegate
 * asks a callback which list is showing and picks the row style from the answer: picture and name,
 * font preview, plain size or colour swatch. Both save the painter first and restore it at the
 * end, so the helpers may change its font without affecting later rows.
 */
#include "docwindow/hotkeys/HotKeysListDrawing.h"

#include "docwindow/hotkeys/THotKeyManager.h"
#include "forms/CommandPictures.h"
#include "forms/GuiPalette.h"
#include "foundation/UIFontScale.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/colors/HighlightColors.h"

#include <QPainter>

namespace {

constexpr uint32_t kSelectedBackground = 0xF1CDA8; // a light blue, as a colour reference
constexpr uint32_t kSeparatorColor = 0xC0C0C0;
constexpr int kTextLeft = 5;
constexpr int kIconLeft = 4;
constexpr int kIconGap = 3;
constexpr int kNameGap = 7;
constexpr int kPreviewPoints = 10;
constexpr int kPreviewMargin = 5;
constexpr int kPreviewSpare = 50;
constexpr int kSwatchInset = 2;
constexpr int kColorNameLeft = 38;

bool Selected(const QStyleOptionViewItem &option)
{
    return option.state & QStyle::State_Selected;
}

QString ItemText(const QModelIndex &index)
{
    return index.data(Qt::DisplayRole).toString();
}

void DrawTextAt(QPainter &painter, const QRect &item, int left, const QString &text)
{
    painter.drawText(QRect(item.left() + left, item.top(), item.width() - left, item.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
}

void DrawFontItem(QPainter &painter, const QRect &item, const QString &name)
{
    DrawTextAt(painter, item, kTextLeft, name);
    // Measured before the font changes below, because the name on the left was drawn in the list's
    // own font.
    const int used = painter.fontMetrics().horizontalAdvance(name);
    QFont preview(name);
    preview.setPointSize(kPreviewPoints);
    painter.setFont(preview);
    // In a row 300 wide with a name of 100 this leaves 150 for the preview. When nothing is left,
    // only the plain name is shown.
    const int room = item.width() - used - kPreviewSpare;
    if (room <= 0)
        return;
    // The metrics are now those of the preview font, so the cut fits the text as it will be drawn.
    const QString shown = painter.fontMetrics().elidedText(name, Qt::ElideRight, room);
    // The rectangle spans nearly the whole row and the text is aligned right; the shortened text,
    // not the rectangle, keeps the preview off the name.
    painter.drawText(QRect(item.left(), item.top(), item.width() - kPreviewMargin, item.height()),
                     Qt::AlignVCenter | Qt::AlignRight, shown);
}

void DrawColorItem(QPainter &painter, const QRect &item, const QString &name, uint32_t color,
                   int list)
{
    // The automatic value is a marker and not a colour to paint, so the swatch shows white for
    // highlight and black for font colour.
    if (color == kAutomaticColor)
        color = list == kComplexHighlight ? kWhite : kBlack;
    // The swatch is a square with the inset above and below: a row 20 high gives a side of 16.
    const int side = item.height() - 2 * kSwatchInset;
    const QRect swatch(item.left() + kIconLeft, item.top() + kSwatchInset, side, side);
    painter.fillRect(swatch, QColorFromRef(kSeparatorColor));
    // Shrinking the second fill by one pixel on each side leaves the first as a thin frame, which
    // keeps a white swatch visible on a white row.
    painter.fillRect(swatch.adjusted(1, 1, -1, -1), QColorFromRef(color));
    DrawTextAt(painter, item, ScaleByUIFont(kColorNameLeft), name);
}

void DrawCommandItem(QPainter &painter, const QRect &item, const QString &name, int32_t command)
{
    const int iconSize = HotKeysCommandDrawing::IconSize();
    // The strip behind the picture is painted white again, so the colour of a selected row begins
    // only to the right of it.
    painter.fillRect(QRect(item.left(), item.top(), kIconLeft + iconSize + kIconGap, item.height()),
                     QColorFromRef(kWhite));
    const QImage picture = CommandPicturesSlot().Get().Picture(command);
    if (!picture.isNull()) {
        const QRect square(item.left() + kIconLeft, item.top() + (item.height() - iconSize) / 2,
                           iconSize, iconSize);
        // Width and height are each limited to the square; a smaller picture keeps its size and is
        // not enlarged.
        const QSize size = picture.size().boundedTo(square.size());
        // The picture is centred in the square: with an icon size of 24 and a picture 16 wide, the
        // offset is 4.
        const QPoint offset((iconSize - size.width()) / 2, (iconSize - size.height()) / 2);
        painter.drawImage(QRect(square.topLeft() + offset, size), picture);
    }
    // The name starts at the same place whether or not the command has a picture, so the names
    // line up.
    const int left = kIconLeft + iconSize + kNameGap;
    const QString shown =
        painter.fontMetrics().elidedText(name, Qt::ElideRight, item.width() - left);
    DrawTextAt(painter, item, left, shown);
}

} // namespace

HotKeysCategoryDrawing::HotKeysCategoryDrawing(int allCommandsRow, QObject *parent)
    : QStyledItemDelegate(parent), allCommandsRow_(allCommandsRow)
{
}

QSize HotKeysCategoryDrawing::sizeHint(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const int height = ScaleByUIFont(kDesignUiFontHeight);
    // The extra line of height makes room for the separator; paint relies on this same height to
    // place the text.
    return {option.rect.width(), index.row() == allCommandsRow_ ? 2 * height : height};
}

void HotKeysCategoryDrawing::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QRect item = option.rect;
    const int height = ScaleByUIFont(kDesignUiFontHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. For an item at top 0,
    // height 40 and a line of 20, bottom() is 39 and the text starts at 20, on the lower line.
    const QRect text(item.left(), item.bottom() + 1 - height, item.width(), height);
    painter->save();
    if (index.row() == allCommandsRow_) {
        // The space above the text always gets the base colour, so selecting this row highlights
        // only its text line.
        painter->fillRect(QRect(item.topLeft(), QSize(item.width(), item.height() - height)),
                          option.palette.base());
        const int inset = ScaleByUIFont(3);
        painter->fillRect(QRect(item.left() + inset, item.top() + ScaleByUIFont(6),
                                item.width() - 2 * inset, ScaleByUIFont(2)),
                          QColorFromRef(kSeparatorColor));
    }
    const bool selected = Selected(option);
    painter->fillRect(text, selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    DrawTextAt(*painter, text, kTextLeft, ItemText(index));
    painter->restore();
}

// listOf must be callable and whatever it refers to must live as long as this delegate, because
// each paint calls it.
HotKeysCommandDrawing::HotKeysCommandDrawing(std::function<int()> listOf, int itemHeight,
                                             QObject *parent)
    : QStyledItemDelegate(parent), listOf_(std::move(listOf)), itemHeight_(itemHeight)
{
}

int HotKeysCommandDrawing::IconSize()
{
    return CommandPicturesSlot().Get().IconSize();
}

QSize HotKeysCommandDrawing::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), itemHeight_};
}

void HotKeysCommandDrawing::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QRect item = option.rect;
    const bool selected = Selected(option);
    painter->save();
    painter->setFont(option.font);
    // Background and text use fixed colours here and not the option's palette, so black text
    // stands on white or light blue under any theme.
    painter->fillRect(item, QColorFromRef(selected ? kSelectedBackground : kWhite));
    painter->setPen(QColorFromRef(kBlack));
    const QString text = ItemText(index);
    // Asked anew at each paint, so one delegate can serve every list. A negative answer means
    // plain commands; otherwise it is the number of a complex list.
    const int list = listOf_();
    // The item's kHotKeysObjectRole data is read as a command id here but as a colour value for
    // the colour lists, so it must match the list that listOf_ reports.
    if (list < 0)
        DrawCommandItem(*painter, item, text, index.data(kHotKeysObjectRole).toInt());
    else if (list == kComplexFontName)
        DrawFontItem(*painter, item, text);
    else if (list == kComplexFontSize)
        DrawTextAt(*painter, item, kTextLeft, text);
    else
        DrawColorItem(*painter, item, text, index.data(kHotKeysObjectRole).toUInt(), list);
    painter->restore();
}
