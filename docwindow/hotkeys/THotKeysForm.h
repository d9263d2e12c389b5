#pragma once
// The Hot Keys dialog: owner-drawn lists of categories and of their commands or values,
// the chosen target's current and original keys, the key-recording edit and the buttons
// that assign, remove and restore keys. Its rules are THotKeysModel's.
#include "docwindow/hotkeys/TAssignedHotKeysForm.h"
#include "docwindow/hotkeys/THotKeysModel.h"
#include "forms/TStdDlgForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class THotKeyEdit;
class THotKeyManager;

// Offers the keys nobody uses yet; true with the one chosen in key.
using ChooseHotKeyEvent = std::function<bool(THotKeyValue &key)>;

class THotKeysForm : public TStdDlgForm
{
public:
    // Without chooseKey the button that offers the unused keys stays disabled.
    THotKeysForm(THotKeyManager &manager, CopyTextEvent copyText, ChooseHotKeyEvent chooseKey = {},
                 QWidget *owner = nullptr);
    ~THotKeysForm() override;

    THotKeysModel &Model() { return model_; }
    void ButtonClick(QObject *sender, int32_t index) override;

    QListWidget *CatLstBx;
    QListWidget *CmdLstBx;
    QListWidget *AssignedLstBx;
    QPushButton *RmvBtn;
    THotKeyEdit *HotKey;
    QPushButton *ChooseBtn;
    QPushButton *AssignBtn;
    QListWidget *OriginalLstBx;
    QPushButton *RestoreBtn;
    QPushButton *RestoreAllBtn;
    QPushButton *HotKeyListBtn;

    // The handlers, in the dialog's terms.
    void CatLstBxClick();
    void CmdLstBxClick();
    void ChooseBtnClick();
    void AssignBtnClick();
    void RmvBtnClick();
    void RestoreBtnClick();
    void RestoreAllBtnClick();
    void HotKeyListBtnClick();

private:
    void BuildControls();
    void FillCommandList();
    // Shows the model's target state in the key lists and buttons.
    void ShowTarget();

    THotKeyManager &manager_;
    THotKeysModel model_;
    CopyTextEvent copyText_;
    ChooseHotKeyEvent chooseKey_;
    bool updating_ = false;
};

// Runs the dialog; Cancel puts the tables back as they were. True for OK. copyText puts
// the assigned keys' list on the clipboard; chooseKey offers the unused keys.
bool ShowHotKeysDialog(THotKeyManager &manager, CopyTextEvent copyText,
                       ChooseHotKeyEvent chooseKey = {});
