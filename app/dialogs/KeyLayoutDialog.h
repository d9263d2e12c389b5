#pragma once
// The dialog "Convert Between Keyboard Layouts" (TChooseKeyLayoutForm), a view over the
// model of proofing/KeyLayoutChoice, and the program's side of the layout conversion.
#include "editing/ChangeCase.h"
#include "forms/TStdDlgForm.h"
#include "proofing/KeyLayoutChoice.h"

class QListWidget;

class TChooseKeyLayoutForm : public TStdDlgForm
{
public:
    explicit TChooseKeyLayoutForm(KeyLayoutChoiceModel &model, QWidget *owner = nullptr);

    QListWidget *SrcBx;
    QListWidget *DestBx;

private:
    void ShowChoice();

    KeyLayoutChoiceModel &model_;
};

// Shows the dialog with the pair selected; on OK the pair becomes the chosen one.
bool ConvertTextBetweenLayouts(int32_t &source, int32_t &destination);

// The conversion reads the desktop's layouts, asks with the dialog and says when there are
// too few layouts.
class ProgramKeyboardLayoutServices : public KeyboardLayoutServices
{
public:
    void ShowTooFewLayouts() override;
    bool ChooseLayouts(int32_t &source, int32_t &target) override;
};
