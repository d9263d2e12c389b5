/*
 * Paints a list row in two passes: the style draws the row without its text, then the text and the
 * count are drawn over it. The count is measured first, in bold, so that the text can be cut
 * before reaching it.
 */
#include "app/dialogs/FrequencyRowDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int kGap = 8;

} // namespace

void FrequencyRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString text = row.text;
    row.text.clear();
    QStyle *style = row.widget != nullptr ? row.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);

    const QString count = index.data(kCountRole).toString();
    QFont bold = row.font;
    bold.setBold(true);
    // A row 200 wide leaves an area of 192; with a count 30 wide, the text gets 192 - 30 - 8 =
    // 154.
    const QRect area = row.rect.adjusted(kGap / 2, 0, -kGap / 2, 0);
    const int countWidth = QFontMetrics(bold).horizontalAdvance(count);
    const QColor colour = (row.state & QStyle::State_Selected)
                              ? row.palette.color(QPalette::HighlightedText)
                              : row.palette.color(QPalette::Text);
    painter->save();
    // An item's own colour counts only while the row is unselected; a selected row takes the
    // palette's highlighted text colour.
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.isValid() && !(row.state & QStyle::State_Selected)
                        ? foreground.value<QBrush>().color()
                        : colour);
    painter->setFont(row.font);
    const QString shown =
        row.fontMetrics.elidedText(text, Qt::ElideRight, area.width() - countWidth - kGap);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->setFont(bold);
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, count);
    painter->restore();
}
