#pragma once
// The two-sided options wizard on screen (TTwoSidePrnOptForm): one page at a time, the
// radio buttons with their explanations, Back and Next, "&Help..." on the feed page.
#include "forms/TFormEx.h"
#include "platform/StringTypes.h"

#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TwoSidedWizardModel;

class TTwoSidePrnOptForm : public TFormEx
{
public:
    TTwoSidePrnOptForm(TwoSidedWizardModel &model, QWidget *owner);

    QLabel *MainLbl = nullptr;
    QStackedWidget *PageCtrl = nullptr;
    QRadioButton *NonDuplexRadBtn = nullptr;
    QRadioButton *DuplexRadBtn = nullptr;
    QRadioButton *PrintsToTopRadBtn = nullptr;
    QRadioButton *PrintsToBtmRadBtn = nullptr;
    QRadioButton *OutputTopPrintedRadBtn = nullptr;
    QRadioButton *OutputTopBlankRadBtn = nullptr;
    QRadioButton *BookRadBtn = nullptr;
    QRadioButton *TabletRadBtn = nullptr;
    QPushButton *BackBtn = nullptr;
    QPushButton *NextBtn = nullptr;

    void NextBtnClick();
    void BackBtnClick();
    void TipBtnClick();

private:
    void UpdateWizard();

    TwoSidedWizardModel &model_;
};

// The step dialog of manual two-sided printing (TTwoSidePrintForm): pass 0 asks for the
// blank sheets, pass 1 for the printed stack turned over. True for OK.
bool ShowTwoSidePrintForm(const AnsiString &printer, int32_t sheets, uint8_t pass, bool printsFront,
                          QWidget *owner);
