#pragma once
// The "Status Bar" dialog (TCustomizeStatusBarForm): a check list of the status bar's
// panels in which every check takes effect at once; "Notifications" stays shown and
// locked; Cancel brings back the panels shown when the dialog opened.
#include "forms/TStdDlgForm.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QListWidget;
class QListWidgetItem;

class TCustomizeStatusBarModel
{
public:
    // The set is changed live; applied runs after every change (the bar refreshes).
    TCustomizeStatusBarModel(int32_t &set, std::function<void()> applied);

    int ItemCount() const;
    bool Checked(int item) const;
    bool Locked(int item) const;
    void SetChecked(int item, bool checked);
    // The "select all" box: every item but the locked one.
    void SetAll(bool checked);
    bool AllChecked() const;
    void Cancel();

private:
    void Apply();

    int32_t &set_;
    int32_t original_;
    std::function<void()> applied_;
};

class TCustomizeStatusBarForm : public TStdDlgForm
{
public:
    explicit TCustomizeStatusBarForm(TCustomizeStatusBarModel &model, QWidget *owner = nullptr);

    QListWidget *ChkLstBx;
    QCheckBox *SelectAllChkBx;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ChkLstBxClickCheck(QListWidgetItem *item);
    void ShowChecks();

    TCustomizeStatusBarModel &model_;
    bool ready_ = false;
};

// Command 644: the dialog on the shown-panels setting; Cancel restores it.
void RunCustomizeStatusBar();
