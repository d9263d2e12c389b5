/*
 * Declares a dialog that holds its BatchEditor by value, so the reference from Model() is good
 * only while the form exists. The widget pointers have no initial value here, so the constructor
 * must set them before anything uses them.
 */
#pragma once
// "Edit Batch Find & Replace": a view of BatchEditor.
#include "forms/TStdDlgForm.h"
#include "sideboard/find/BatchEditor.h"

class QListWidget;
class QPushButton;

class TBFRForm : public TStdDlgForm
{
public:
    TBFRForm(QWidget *owner, const WideString &batchName, int32_t searchIndex);

    BatchEditor &Model() { return model_; }
    void Fill();
    void ButtonClick(QObject *sender, int32_t index) override;

    QListWidget *LstBx;
    QPushButton *NewBtn;
    QPushButton *RenBtn;
    QPushButton *DupBtn;
    QPushButton *DelBtn;
    QListWidget *LstBx2;
    QPushButton *AddBtn;
    QPushButton *UpBtn;
    QPushButton *DnBtn;
    QPushButton *DelBtn2;

private:
    void ControlChange(QObject *sender);

    BatchEditor model_;
    bool ready_ = false;
};
