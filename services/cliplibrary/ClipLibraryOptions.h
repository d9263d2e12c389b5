#pragma once
// "Clip Library Options": where the library lives (opened in the file manager on request)
// and the switch for replacing clip names as they are typed.
#include "forms/TStdDlgForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TOrganizeClipLibForm : public TStdDlgForm
{
public:
    explicit TOrganizeClipLibForm(QWidget *owner = nullptr);

    // Opens the library folder, made when missing.
    void ViewBtnClick();
    // Sets or clears the "replace clip names as you type" flag at once.
    void RplcClick();

    QLineEdit *LocatEdt;
    QPushButton *ViewBtn;
    QCheckBox *RplcChkBx;
};

// Runs the dialog, then the Clip Library page refreshes.
void ShowClipLibraryOptionsDialog();
