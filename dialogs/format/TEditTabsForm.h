#pragma once
// The "Tabs" dialog over TEditTabsModel and the small "Tab position" dialog that asks for
// one position. Positions and the default step are edited in the user's measurement
// unit; the result is interned on OK.
#include "dialogs/format/EditTabsModel.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "forms/TStdDlgForm.h"

#include <array>

class QButtonGroup;
class QListWidget;
class QPushButton;
class QRadioButton;
class TValEdit;

class TEditTabsForm : public TStdDlgForm
{
public:
    TEditTabsForm(const TFormatTabsChange &record, int32_t selectRow, bool hideDefault,
                  QWidget *owner = nullptr);

    TEditTabsModel &Model() { return model_; }
    void ButtonClick(QObject *sender, int32_t index) override;
    // The record as OK leaves it: the step (when shown) and the interned table.
    TFormatTabsChange Result() const { return record_; }

    QListWidget *TabStopLstBx;
    TValEdit *DefTabEdt;
    std::array<QRadioButton *, 5> AlignBtns;
    std::array<QRadioButton *, 4> LeaderBtns;
    QPushButton *AddTabStopBtn;
    QPushButton *EditTabStopBtn;
    QPushButton *DelTabStopBtn;

    void AddTabStopBtnClick();
    void EditTabStopBtnClick();
    void DelTabStopBtnClick();

private:
    QWidget *MakeRadios();
    void FillList();
    void ShowSelected();

    TEditTabsModel model_;
    TFormatTabsChange record_;
    bool hideDefault_;
    QButtonGroup *alignGroup_;
    QButtonGroup *leaderGroup_;
};

class TEditTabStopForm : public TStdDlgForm
{
public:
    // position: kUnsetParAttr leaves the edit empty.
    explicit TEditTabStopForm(int32_t position, QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;
    int32_t Position() const;

    TValEdit *PositionEdt;
};
