/*
 * Builds the list of special characters and paints its rows. MakeSpecialSymbolList() adds one item
 * per entry of kSpecialSymbols, in table order, and the delegate goes the other way, from the row
 * number back to the entry. The items hold just the name; the character and the command are read
 * from the table whenever a row is painted.
 */
#include "dialogs/insert/SpecialSymbolList.h"

#include "dialogs/format/FormatDialogControls.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"

#include <QListWidget>
#include <QPainter>

// An entry's position here is its row in the list, so the list must not be sorted or filtered on
// its own. The shown character cannot identify a row: both hyphens draw '-'.
const std::array<TSpecSymbol, 22> kSpecialSymbols = {{
    {u'\u2014', 3011, "Long Dash"},
    {u'\u2013', 3012, "Short Dash"},
    {u'-', 3008, "Nonbreaking Hyphen"},
    {u'-', 3009, "Optional Hyphen"},
    {u' ', 3007, "Nonbreaking Space"},
    {u' ', 3025, "Em Space"},
    {u' ', 3026, "En Space"},
    {u' ', 3027, "1/4 Em Space"},
    {u'\u00A9', 3004, "Copyright"},
    {u'\u00AE', 3005, "Registered"},
    {u'\u2122', 3006, "Trademark"},
    {u'\u00A7', 3023, "Section"},
    {u'\u00B6', 3024, "Paragraph"},
    {u'\u2026', 3010, "Dots"},
    {u'\u2018', 3014, "Left Quote"},
    {u'\u2019', 3015, "Right Quote"},
    {u'\u201C', 3016, "Left Double Quote"},
    {u'\u201D', 3017, "Right Double Quote"},
    {u'\u00AB', 3018, "Left French Quote"},
    {u'\u00BB', 3019, "Right French Quote"},
    {u'\u201E', 3020, "Left German Quote"},
    {u'\u201C', 3021, "Right German Quote"},
}};

namespace {

constexpr int kTenths = 10;
constexpr int kKeyMargin = 4;

// A command without keys gives an empty string, which draws nothing at the right.
QString FirstHotKeyText(int32_t command)
{
    const THotKeyList keys = GetHotKeyManager().GetKeysOfCommand(command);
    return keys.empty() ? QString() : QString::fromStdString(HotKeyToText(keys.front()));
}

} // namespace

QListWidget *MakeSpecialSymbolList()
{
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("SpecSymbLstBx"));
    // A view does not take ownership of its delegate, so the list is also made its parent and
    // deletes it.
    list->setItemDelegate(new SpecialSymbolDelegate(list));
    for (const TSpecSymbol &symbol : kSpecialSymbols)
        list->addItem(UiText(symbol.name));
    list->setCurrentRow(0);
    return list;
}

void SpecialSymbolDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const TSpecSymbol &symbol = kSpecialSymbols[index.row()];
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &colours = option.palette;
    painter->fillRect(option.rect, colours.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect row = option.rect;
    // A row 300 pixels wide gives the character 30.
    const int tenth = row.width() / kTenths;
    // restore() brings back the view's font for the name and the hot key; the pen was set before
    // save() and serves all three texts.
    painter->save();
    QFont serif(QStringLiteral("Times New Roman"), option.font.pointSize());
    painter->setFont(serif);
    painter->drawText(QRect(row.left(), row.top(), tenth, row.height()), Qt::AlignCenter,
                      QString(QChar(symbol.character)));
    painter->restore();
    const QRect text = row.adjusted(tenth, 0, -kKeyMargin, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, FirstHotKeyText(symbol.command));
}
