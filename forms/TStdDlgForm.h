#pragma once
// A standard dialog with its OK / Cancel button row; the row's clicks reach ButtonClick.
#include "forms/TFormEx.h"

class TDlgButtons;

class TStdDlgForm : public TFormEx
{
public:
    explicit TStdDlgForm(QWidget *owner = nullptr);

    TDlgButtons *DlgButtons() const { return dlgButtons_; }

    // Default: a button of the row closes the form with its modal result; any other
    // sender (a list double-click, say) closes it with OK. Dialogs override it to
    // validate, setting the modal result back to 0 to stay open.
    virtual void ButtonClick(QObject *sender, int32_t index);
    // What a click of the row or a list's double-click calls: ButtonClick, with the close
    // held until it has returned, so a validation message cannot let the form close.
    void ClickButton(QObject *sender, int32_t index);

protected:
    // The row is made before the dialog's own controls, so Qt would start on OK: the
    // first control takes the focus unless the dialog gave it elsewhere.
    void showEvent(QShowEvent *event) override;

private:
    TDlgButtons *dlgButtons_;
};
