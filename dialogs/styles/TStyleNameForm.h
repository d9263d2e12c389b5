#pragma once
// The style name dialog ("Style"): picks one of the active document's styles by name for
// a search or its replacement. The rules live in StyleNameModel.
#include "dialogs/styles/StyleNameModel.h"
#include "forms/TStdDlgForm.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class TStyleNameForm : public TStdDlgForm
{
public:
    TStyleNameForm(const TDoc &doc, const WideString &name, QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;

    QLineEdit *Edt;
    QListWidget *LstBx;
    QPlainTextEdit *DescriptionMemo;

private:
    void EdtChange();
    void LstBxClick();

    StyleNameModel model_;
};

// name in and out; true on OK with the edited name (empty: no style).
bool AskStyleName(WideString &name);
