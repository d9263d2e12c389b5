#pragma once
// A pop-up shown non-modally over everything; it frees itself as soon as it loses the
// activation or is told to cancel its mode.
#include "forms/TShadowedForm.h"

class TPopupStayOnTopForm : public TShadowedForm
{
public:
    explicit TPopupStayOnTopForm(QWidget *owner = nullptr);

protected:
    bool event(QEvent *event) override;
};
