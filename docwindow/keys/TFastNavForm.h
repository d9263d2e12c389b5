#pragma once
// The fast navigation pop-up: a text and ten digit buttons, blue where the digit's
// destination is in use (a click frees it) and yellow where it is free (a click marks the
// current place there and closes). Digit keys act as the buttons; Esc closes.
#include "forms/TFormEx.h"

#include <array>

class QAbstractButton;
class QLabel;
class TDoc;

class TFastNavForm : public TFormEx
{
public:
    explicit TFastNavForm(TDoc *active, QWidget *owner = nullptr);

    // Marks or frees the destination of a digit.
    void Choose(int32_t digit);
    void UpdateHints();
    QAbstractButton *Button(int32_t digit) const;

    QLabel *Label;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::array<QAbstractButton *, 10> buttons_{}; // button i stands for digit (i + 1) % 10
    TDoc *active_;
};

// Opens the pop-up over the active document, modally.
void ShowFastNavigation(TDoc *active);
