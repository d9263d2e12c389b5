#pragma once
// The "Special Characters" page's rows: the character each row shows, the command that
// inserts the proper character, the name; drawn as the character in a serif face in the
// first tenth of the row, the name after it and the command's first hot key at the right.
#include <QStyledItemDelegate>

#include <array>
#include <cstdint>

struct TSpecSymbol
{
    char16_t character;
    int32_t command;
    const char *name;
};

extern const std::array<TSpecSymbol, 22> kSpecialSymbols;

class QListWidget;

// A list of the rows, named "SpecSymbLstBx".
QListWidget *MakeSpecialSymbolList();

class SpecialSymbolDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
