#pragma once
// The Customize Colors dialog: the palette list as an owner-drawn list of swatches and
// names, with buttons to add, change, delete, move and restore the default colours. It
// works on a copy; OK replaces the options' palette list, Cancel leaves it alone.
#include "forms/EditColPalModel.h"
#include "forms/TStdDlgForm.h"

class QListWidget;
class QPushButton;

class TEditColPalForm : public TStdDlgForm
{
public:
    static constexpr int32_t kItemHeight = 18;

    TEditColPalForm(const std::vector<uint32_t> &paletteList, QWidget *owner = nullptr);

    const TEditColPalModel &Model() const { return model_; }

    QListWidget *LstBx;
    QPushButton *B; // "&New..."
    QPushButton *EditBtn;
    QPushButton *DelBtn;
    QPushButton *UpBtn;
    QPushButton *DownBtn;
    QPushButton *RestoreBtn;

private:
    void NewColor();
    void ChangeColor();
    // Runs one of the model's operations, then shows the list and the buttons anew.
    void Act(void (TEditColPalModel::*operation)());
    void LoadList();
    void UpdateButtons();

    TEditColPalModel model_;
    bool loading_ = false;
};

// Runs the dialog over the options' palette list; true when it closed with OK.
bool RunCustomizeColorsDialog(QWidget *owner);
