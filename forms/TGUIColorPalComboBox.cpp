/*
 * Ties the colour panel to a drop-down field. A recolouring reported by the panel repaints the
 * field and is then passed on to the combo box's OnChange. The field keeps no colour of its own:
 * each paint reads the current base colour.
 */
#include "forms/TGUIColorPalComboBox.h"

#include "forms/GuiPalette.h"
#include "forms/TGUIColorPal.h"
#include "foundation/colors/GuiColorScheme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// Inset of the colour and of its frame in the edit field.
constexpr int kColorInset = 2;
constexpr int kFrameInset = 1;

} // namespace

TGUIColorPalForm::TGUIColorPalForm(TGUIColorPalComboBox &comboBox)
    : QWidget(&comboBox, Qt::Popup | Qt::FramelessWindowHint), comboBox_(comboBox),
      pal_(new TGUIColorPal(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pal_);
    setFixedSize(pal_->size());
    pal_->OnChange = [this] {
        comboBox_.update();
        if (comboBox_.OnChange)
            comboBox_.OnChange();
    };
}

void TGUIColorPalForm::hideEvent(QHideEvent *event)
{
    comboBox_.update();
    QWidget::hideEvent(event);
}

TGUIColorPalComboBox::TGUIColorPalComboBox(QWidget *parent)
    : ColorPopupComboBox(parent), form_(new TGUIColorPalForm(*this))
{
    SetPopup(form_);
}

void TGUIColorPalComboBox::PreparePopup()
{
    form_->Pal()->UpdateFromColor();
}

void TGUIColorPalComboBox::PaintField(QPainter &painter, const QRect &field)
{
    painter.fillRect(field.adjusted(kColorInset, kColorInset, -kColorInset, -kColorInset),
                     QColorFromRef(ToolbarColorForDarkBase(CurrentGuiBaseColor())));
    painter.setPen(palette().color(QPalette::Dark));
    // drawRect with a one-pixel pen covers one pixel more than the width, hence the extra - 1: a
    // field 20 wide is framed from 1 to 18, one pixel in on both sides.
    painter.drawRect(field.adjusted(kFrameInset, kFrameInset, -kFrameInset - 1, -kFrameInset - 1));
}
