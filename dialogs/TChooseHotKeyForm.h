#pragma once
// The "Choose Hot Key" dialog: the keys nobody uses yet, the first one selected; a double
// click is OK.
#include "docwindow/hotkeys/THotKeyValue.h"
#include "forms/TStdDlgForm.h"

#include <vector>

class QListWidget;

class TChooseHotKeyForm : public TStdDlgForm
{
public:
    explicit TChooseHotKeyForm(bool allowChords, QWidget *owner = nullptr);

    THotKeyValue Chosen() const;

    QListWidget *HotKeyLstBx;

private:
    std::vector<THotKeyValue> keys_;
};

// True on OK with the chosen key.
bool ChooseHotKeyDialog(THotKeyValue &key, bool allowChords);
