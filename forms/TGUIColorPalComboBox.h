#pragma once
// A combo box that shows the main interface colour and, instead of a list, drops down
// the colour panel in a frameless pop-up. The pop-up stays over everything, leaves the
// activation with the window it was opened from, and hides on a click outside it or Esc.
#include <QComboBox>
#include <QWidget>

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

class TGUIColorPalComboBox : public QComboBox
{
public:
    explicit TGUIColorPalComboBox(QWidget *parent = nullptr);
    ~TGUIColorPalComboBox() override;

    TGUIColorPalForm *Form() const { return form_; }
    // Below the box, or above it where the pop-up would pass the bottom of the screen.
    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TGUIColorPalForm *form_;
};
