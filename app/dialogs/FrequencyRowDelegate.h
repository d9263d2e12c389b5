#pragma once
// Draws a row of the Overused Words window's frequency list: the item's text at the left,
// cut with an ellipsis when it does not fit, and its count in bold at the right.
#include <QStyledItemDelegate>

class FrequencyRowDelegate : public QStyledItemDelegate
{
public:
    // The role that holds a row's count.
    static constexpr int kCountRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
