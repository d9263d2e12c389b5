/*
 * Passes clicks of the button row through ClickButton and RunHandler to the virtual ButtonClick,
 * which sets the modal result, and chooses the first focused control when the dialog is shown.
 */
#include "forms/TStdDlgForm.h"

#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"

TStdDlgForm::TStdDlgForm(QWidget *owner) : TFormEx(owner), dlgButtons_(new TDlgButtons(this))
{
    dlgButtons_->SetOnClick([this](QObject *sender, int32_t index) { ClickButton(sender, index); });
    dlgButtons_->ScaleAndRebuild();
}

void TStdDlgForm::showEvent(QShowEvent *event)
{
    TFormEx::showEvent(event);
    const auto inRow = [](QWidget *widget) {
        return dynamic_cast<TDlgButton *>(widget) != nullptr;
    };
    QWidget *focused = focusWidget();
    if (focused != nullptr && !inRow(focused))
        return;
    for (QWidget *child : findChildren<QWidget *>()) {
        // Visibility is tested relative to this form, so the state of its own parents does not
        // matter. Controls that take the focus only by a click are passed over.
        if (!inRow(child) && child->isVisibleTo(this) && child->isEnabled() &&
            (child->focusPolicy() & Qt::TabFocus) != 0) {
            child->setFocus();
            return;
        }
    }
}

void TStdDlgForm::ClickButton(QObject *sender, int32_t index)
{
    RunHandler([this, sender, index] { ButtonClick(sender, index); });
}

void TStdDlgForm::ButtonClick(QObject *sender, int32_t)
{
    // A null sender also fails the cast and so gives mrOk.
    auto *button = dynamic_cast<TDlgButton *>(sender);
    SetModalResult(button != nullptr ? button->ModalResult() : mrOk);
}
