#pragma once
// The print dialog on screen: the controls of PrintDialogModel, named by their ids in the
// dialog template, each change handed to the model and the controls brought back in line
// with it. A timer keeps "C&ollate" in step with the pages-per-sheet choice.
#include "forms/TFormEx.h"
#include "output/PrinterGroup.h"

class PrintDialogModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PrintDialogView : public TFormEx, public PrinterGroup
{
public:
    PrintDialogView(PrintDialogModel &model, QWidget *owner);

    QRadioButton *AllPagesRad = nullptr;    // 1056
    QRadioButton *CurrentPageRad = nullptr; // 1065
    QRadioButton *SelectionRad = nullptr;   // 1057
    QRadioButton *PagesRad = nullptr;       // 1066
    QLineEdit *PagesEdt = nullptr;          // 1161
    QCheckBox *ReverseChk = nullptr;        // 1049
    QComboBox *FilterBox = nullptr;         // 1150
    QCheckBox *TwoSidedChk = nullptr;       // 1051
    QPushButton *OptionsBtn = nullptr;      // 1036
    QCheckBox *BookletsChk = nullptr;       // 1050
    QComboBox *BookletSizeBox = nullptr;    // 1149
    QCheckBox *CutLinesChk = nullptr;       // 1053
    QLineEdit *CopiesEdt = nullptr;         // 1154
    QCheckBox *CollateChk = nullptr;        // 1041
    QLabel *PagesPerSheetLbl = nullptr;     // 1103
    QComboBox *PagesPerSheetBox = nullptr;  // 1151
    QComboBox *PaperBox = nullptr;          // 1148
    QPushButton *OKBtn = nullptr;           // 1039
    QPushButton *CancelBtn = nullptr;       // 2

    // The model's state shown again.
    void UpdateControls();

protected:
    // The page ranges box taking the focus chooses "Pa&ges:".
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildPrinterGroup(class QVBoxLayout &layout);
    void BuildRangeGroup(QVBoxLayout &layout);
    void BuildSheetGroup(QVBoxLayout &layout);
    void Connect();
    void OkClicked();
    void ShowPrinterDetails();

    PrintDialogModel &model_;
};
