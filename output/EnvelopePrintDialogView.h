#pragma once
// The envelope print dialog on screen ("Print Envelopes"): the printer with its labels and
// print to file, the number of copies and collation, the controls named by their ids in
// the dialog template.
#include "forms/TFormEx.h"

class EnvelopePrintDialogModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class EnvelopePrintDialogView : public TFormEx
{
public:
    EnvelopePrintDialogView(EnvelopePrintDialogModel &model, QWidget *owner);

    QComboBox *PrinterBox = nullptr;     // 1139
    QLabel *StatusLbl = nullptr;         // 1099
    QLabel *TypeLbl = nullptr;           // 1098
    QLabel *WhereLbl = nullptr;          // 1101
    QLabel *CommentLbl = nullptr;        // 1100
    QCheckBox *PrintToFileChk = nullptr; // 1040
    QLineEdit *CopiesEdt = nullptr;      // 1154
    QCheckBox *CollateChk = nullptr;     // 1041
    QPushButton *OKBtn = nullptr;        // 1
    QPushButton *CancelBtn = nullptr;    // 2

private:
    void ShowPrinterDetails();

    EnvelopePrintDialogModel &model_;
};
