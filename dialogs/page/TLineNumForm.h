#pragma once
// The Line Numbers dialog: whether lines are numbered, the start number, the distance
// from the text ("Auto" for 0), the step and when numbering restarts. The rules live in
// LineNumbersModel; this view shows them.
#include "dialogs/page/LineNumbersModel.h"
#include "forms/TFormEx.h"

#include <array>

class QCheckBox;
class QRadioButton;
class TUpDownEdit;

class TLineNumForm : public TFormEx
{
public:
    explicit TLineNumForm(const TPageSetup &setup, QWidget *owner = nullptr);

    LineNumbersModel &Model() { return model_; }

    QCheckBox *EnableChkBx;
    TUpDownEdit *StartEdt, *DistanceEdt, *StepEdt;
    std::array<QRadioButton *, 3> RestartBtns{};

    void OKClick();

private:
    void ControlChange(QWidget *sender);
    void UpdateControls(QWidget *sender);

    LineNumbersModel model_;
    bool changesAllowed_ = false;
};

// Edits the line-numbering block of setup in place; whether OK was chosen.
bool ShowLineNumbersDialog(TPageSetup &setup);
