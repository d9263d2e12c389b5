#pragma once
// The "Paste Special" dialog: the view of PasteSpecialModel over the clipboard manager.
// The list follows the clipboard while the dialog is open.
#include "forms/TStdDlgForm.h"
#include "services/dialogs/PasteSpecialModel.h"

class QListWidget;

class TPasteSpecialForm : public TStdDlgForm
{
public:
    explicit TPasteSpecialForm(QWidget *owner = nullptr);

    QListWidget *LstBx;

    // The clipboard changed: the list is filled again.
    void ClipboardChanged();
    void LstBxDblClick();
    // The chosen format after OK.
    int32_t ChosenFormat() const { return chosenFormat_; }

    void ButtonClick(QObject *sender, int32_t index) override;

private:
    void FillList();

    PasteSpecialModel model_;
    int32_t chosenFormat_ = 0;
};

// The dialog; true on OK with the chosen clipboard format.
bool ShowPasteSpecialDialog(int32_t &format);
