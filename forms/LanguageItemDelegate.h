#pragma once
// The language lists' items (the language chooser's list, the default-language combo box):
// each drawn by DrawLanguageItem in the view's font and colours, with the spelling glyph
// where a checker exists and a line under the last recent language.
#include "platform/fonts/FontHandle.h"

#include <QStyledItemDelegate>

#include <memory>

class LanguageItemDelegate : public QStyledItemDelegate
{
public:
    // The item roles the delegate reads: the language id and whether the item ends the
    // recent-language history.
    static constexpr int kLanguageRole = Qt::UserRole + 1;
    static constexpr int kEndsHistoryRole = Qt::UserRole + 2;

    explicit LanguageItemDelegate(QWidget *view);
    ~LanguageItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::unique_ptr<platform::FontHandle> font_;
};
