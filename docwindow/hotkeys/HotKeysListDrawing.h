#pragma once
// How the Hot Keys dialog draws its two owner-drawn lists: the categories, with a taller
// "All Commands" item under a separator bar, and the commands or values of a category
// (an icon column for commands, a preview of each font, a swatch of each colour).
#include <QStyledItemDelegate>

#include <functional>

// The data role that holds an item's object (a command id, half-points or a colour).
constexpr int kHotKeysObjectRole = Qt::UserRole;

class HotKeysCategoryDrawing : public QStyledItemDelegate
{
public:
    HotKeysCategoryDrawing(int allCommandsRow, QObject *parent);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    int allCommandsRow_;
};

class HotKeysCommandDrawing : public QStyledItemDelegate
{
public:
    // listOf: the complex list shown (-1 for commands).
    HotKeysCommandDrawing(std::function<int()> listOf, int itemHeight, QObject *parent);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The side of the icon square: the toolbar icon size.
    static int IconSize();

private:
    std::function<int()> listOf_;
    int itemHeight_;
};
