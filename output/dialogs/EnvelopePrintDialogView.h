#pragma once
// The envelope print dialog on screen ("Print Envelopes"): the printer with its labels and
// print to file, the number of copies and collation, the controls named by their ids in
// the dialog template.
#include "forms/TFormEx.h"
#include "output/PrinterGroup.h"

class EnvelopePrintDialogModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class EnvelopePrintDialogView : public TFormEx, public PrinterGroup
{
public:
    EnvelopePrintDialogView(EnvelopePrintDialogModel &model, QWidget *owner);

    QLineEdit *CopiesEdt = nullptr;   // 1154
    QCheckBox *CollateChk = nullptr;  // 1041
    QPushButton *OKBtn = nullptr;     // 1
    QPushButton *CancelBtn = nullptr; // 2

private:
    void ShowPrinterDetails();

    EnvelopePrintDialogModel &model_;
};
