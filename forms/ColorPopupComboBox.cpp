#include "forms/ColorPopupComboBox.h"

#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ColorPopupComboBox::ColorPopupComboBox(QWidget *parent) : QComboBox(parent) {}

ColorPopupComboBox::~ColorPopupComboBox()
{
    delete popup_;
}

void ColorPopupComboBox::showPopup()
{
    PreparePopup();
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QScreen *shown = screen();
    if (shown && at.y() + popup_->height() > shown->availableGeometry().bottom())
        at = mapToGlobal(QPoint(0, -popup_->height()));
    popup_->move(at);
    popup_->show();
}

void ColorPopupComboBox::hidePopup()
{
    popup_->hide();
}

// The box's frame and button from the style, the colour in the edit field, and the focus
// while the box has it or its pop-up shows.
void ColorPopupComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintField(painter, field);
    if (hasFocus() || popup_->isVisible()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = field;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
