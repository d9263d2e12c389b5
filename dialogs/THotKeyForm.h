#pragma once
// The "Hot Key" dialog: gives one item (a symbol, a Format Palette item, a style) a key,
// taking it from its old owner when the user agrees.
#include "docwindow/hotkeys/THotKeyValue.h"
#include "forms/TStdDlgForm.h"
#include "platform/StringTypes.h"

class QToolButton;
class QPushButton;
class THotKeyEdit;

class THotKeyForm : public TStdDlgForm
{
public:
    THotKeyForm(THotKeyValue key, const AnsiString &itemName, bool allowChords,
                QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;
    void ChooseBtnClick();

    THotKeyEdit *HotKeyEdt;
    QToolButton *ChooseBtn;
    QPushButton *ClearBtn;

private:
    THotKeyValue opened_;
    AnsiString itemName_;
    bool allowChords_;
};

// True on OK, with the key (0 when cleared).
bool ShowHotKeyDialog(THotKeyValue &key, const AnsiString &itemName, bool allowChords);
