#pragma once
// The colour palette as a pop-up, and the combo box of the dialogs that drops it down.
// The pop-up never takes the activation from the window it was opened from; it hides on
// Esc and when it loses the focus (a click outside it).
#include "forms/ColorPopupComboBox.h"

#include <QWidget>

#include <functional>

class TColorPal;

class TColorPalForm : public QWidget
{
public:
    // parent: the widget the pop-up lives and dies with (none: the caller frees it).
    explicit TColorPalForm(QWidget *parent = nullptr);

    TColorPal *Palette() const { return palette_; }
    // Gets the focus back when a dialog opened from the palette closes; none: the window
    // active then.
    QWidget *OwnerWindow = nullptr;

private:
    void DialogClosed();

    TColorPal *palette_;
};

class TColorPalComboBox : public ColorPopupComboBox
{
public:
    explicit TColorPalComboBox(QWidget *owner = nullptr);

    TColorPalForm *Form() const { return form_; }
    TColorPal *Palette() const;
    // The user chose a colour.
    std::function<void()> OnChange;

protected:
    void PreparePopup() override;
    void PaintField(QPainter &painter, const QRect &field) override;

private:
    void Chosen();

    TColorPalForm *form_;
};
