#pragma once
// "Proportional Font Scaling": the percentage the font sizes of the selection are scaled
// by, starting at the one used last ("General" "FntScale").
#include "forms/TStdDlgForm.h"

#include <cstdint>

class TValEdit;

constexpr int32_t kMinFontScalePercent = 1;
constexpr int32_t kMaxFontScalePercent = 1000;

class TScaleFontForm : public TStdDlgForm
{
public:
    explicit TScaleFontForm(int32_t percent, QWidget *owner = nullptr);

    TValEdit *Edt;

    void ButtonClick(QObject *sender, int32_t index) override;
};

// True with the percentage when OK was pressed with a valid one other than 100; a valid
// one is remembered for the next time.
bool AskFontScalePercent(int32_t &percent);
// The rule after the dialog: whether scaling by the value changes anything.
bool FontScaleChanges(int32_t percent);
