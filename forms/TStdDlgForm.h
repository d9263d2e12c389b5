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

private:
    TDlgButtons *dlgButtons_;
};
