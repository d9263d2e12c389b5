/*
 * Declares the dialog that owns its SavedSearchEditor; Fill() carries the model's state to the
 * widgets, and CtrlClick() carries the user's clicks back to the model.
 */
#pragma once
// "Edit Saved Searches" / "Choose Saved Search": a view of SavedSearchEditor.
#include "forms/TStdDlgForm.h"
#include "sideboard/find/SavedSearchEditor.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TEditSavedSearchForm : public TStdDlgForm
{
public:
    TEditSavedSearchForm(QWidget *owner, uint8_t mode);

    SavedSearchEditor &Model() { return model_; }
    void Fill();

    QListWidget *LstBx;
    QPushButton *RenBtn;
    QPushButton *DelBtn;
    QPlainTextEdit *DescMemo;

private:
    void CtrlClick(QObject *sender);

    SavedSearchEditor model_;
};
