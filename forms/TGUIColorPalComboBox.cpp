#include "forms/TGUIColorPalComboBox.h"

#include "forms/GuiPalette.h"
#include "forms/TGUIColorPal.h"
#include "foundation/GuiColorScheme.h"

#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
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
    pal_->OnChange = [this] { comboBox_.update(); };
}

void TGUIColorPalForm::hideEvent(QHideEvent *event)
{
    comboBox_.update();
    QWidget::hideEvent(event);
}

TGUIColorPalComboBox::TGUIColorPalComboBox(QWidget *parent)
    : QComboBox(parent), form_(new TGUIColorPalForm(*this))
{
}

TGUIColorPalComboBox::~TGUIColorPalComboBox()
{
    delete form_;
}

void TGUIColorPalComboBox::showPopup()
{
    form_->Pal()->UpdateFromColor();
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QScreen *shown = screen();
    if (shown && at.y() + form_->height() > shown->availableGeometry().bottom())
        at = mapToGlobal(QPoint(0, -form_->height()));
    form_->move(at);
    form_->show();
}

void TGUIColorPalComboBox::hidePopup()
{
    form_->hide();
}

void TGUIColorPalComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field.adjusted(kColorInset, kColorInset, -kColorInset, -kColorInset),
                     QColorFromRef(ToolbarColorForDarkBase(CurrentGuiBaseColor())));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(field.adjusted(kFrameInset, kFrameInset, -kFrameInset - 1, -kFrameInset - 1));
    if (hasFocus() || form_->isVisible()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = field;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
