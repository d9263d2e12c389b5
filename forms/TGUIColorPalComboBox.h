#pragma once
// A combo box that shows the main interface colour and, instead of a list, drops down
// the colour panel in a frameless pop-up. The pop-up stays over everything, leaves the
// activation with the window it was opened from, and hides on a click outside it or Esc.
#include "forms/ColorPopupComboBox.h"

#include <QWidget>

#include <functional>

class TGUIColorPal;
class TGUIColorPalComboBox;

class TGUIColorPalForm : public QWidget
{
public:
    explicit TGUIColorPalForm(TGUIColorPalComboBox &comboBox);

    TGUIColorPal *Pal() const { return pal_; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    TGUIColorPalComboBox &comboBox_;
    TGUIColorPal *pal_;
};

class TGUIColorPalComboBox : public ColorPopupComboBox
{
public:
    explicit TGUIColorPalComboBox(QWidget *parent = nullptr);

    TGUIColorPalForm *Form() const { return form_; }

    // After the panel recoloured the interface.
    std::function<void()> OnChange;

protected:
    void PreparePopup() override;
    void PaintField(QPainter &painter, const QRect &field) override;

private:
    TGUIColorPalForm *form_;
};
