#pragma once
// The "Optional Messages" dialog: the view of OptionalMessagesModel. A line too long for
// the list is shortened, and only such a line shows its full text as a hint.
#include "forms/TStdDlgForm.h"
#include "services/dialogs/OptionalMessagesModel.h"

#include <vector>

class QComboBox;
class QLabel;
class QListWidget;

class TOptionalMsgForm : public TStdDlgForm
{
public:
    explicit TOptionalMsgForm(QWidget *owner = nullptr);

    QListWidget *ChkLstBx;
    QLabel *Lbl2;
    QComboBox *AnswerCmbBx;

    void ChkLstBxClick();
    void ChkLstBxClickCheck(int32_t row);
    void AnswerCmbBxChange();
    // The hint of a row: its full text when the row was shortened, else empty.
    QString HintOfRow(int32_t row) const;

    void ButtonClick(QObject *sender, int32_t index) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillList();
    int32_t SelectedEntry() const;
    void RefreshAnswerBox();

    OptionalMessagesModel model_;
    std::vector<bool> shortened_;
    bool filling_ = false;
};

// The dialog over the remembered answers; true on OK, which stores them.
bool ShowOptionalMessagesDialog();
