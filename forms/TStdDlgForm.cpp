#include "forms/TStdDlgForm.h"

#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"

TStdDlgForm::TStdDlgForm(QWidget *owner) : TFormEx(owner), dlgButtons_(new TDlgButtons(this))
{
    dlgButtons_->SetOnClick([this](QObject *sender, int32_t index) { ButtonClick(sender, index); });
    dlgButtons_->ScaleAndRebuild();
}

void TStdDlgForm::ButtonClick(QObject *sender, int32_t)
{
    auto *button = dynamic_cast<TDlgButton *>(sender);
    SetModalResult(button != nullptr ? button->ModalResult() : mrOk);
}
