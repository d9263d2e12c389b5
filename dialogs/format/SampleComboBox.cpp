/*
 * Draws each row of a drop-down list, and the closed box, through one caller-supplied function
 * instead of item text. The combo box holds that function and gives a copy to its item delegate,
 * so the open list and the closed box show the same samples. The row number is the only link to
 * what a sample means, so the items themselves may be empty.
 */
#include "dialogs/format/SampleComboBox.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include <utility>

namespace {

constexpr int kSampleInset = 4;

class SampleRowDelegate : public QStyledItemDelegate
{
public:
    SampleRowDelegate(SampleComboBox::PaintRow paint, QSize rowSize, QObject *parent)
        : QStyledItemDelegate(parent), paint_(std::move(paint)), rowSize_(rowSize)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect,
                          option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        paint_(*painter, option.rect.adjusted(kSampleInset, 0, -kSampleInset, 0), index.row(),
               option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
               option.font);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return rowSize_;
    }

private:
    SampleComboBox::PaintRow paint_;
    QSize rowSize_;
};

} // namespace

SampleComboBox::SampleComboBox(PaintRow paint, QSize rowSize, QWidget *parent)
    : QComboBox(parent), paint_(std::move(paint))
{
    // Copies the member because the parameter has been moved from. The box is made the delegate's
    // parent, as setItemDelegate takes no ownership.
    setItemDelegate(new SampleRowDelegate(paint_, rowSize, this));
}

void SampleComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    // With no row chosen only the empty control is drawn, so the paint function never receives row
    // -1.
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    paint_(painter, field.adjusted(kSampleInset, 0, -kSampleInset, 0), currentIndex(),
           palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text),
           font());
}
