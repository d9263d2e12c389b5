#pragma once
// The "Assigned Hot Keys" window: every assigned key with what it does, the user's own in
// bold, and a button that copies the list.
#include "docwindow/hotkeys/AssignedHotKeys.h"
#include "forms/TFormEx.h"

#include <functional>

class QListWidget;
class QPushButton;
class THotKeyManager;

// Puts a text on the clipboard (through the program's clipboard manager).
using CopyTextEvent = std::function<void(const WideString &)>;

class TAssignedHotKeysForm : public TFormEx
{
public:
    TAssignedHotKeysForm(const THotKeyManager &manager, CopyTextEvent copyText,
                         QWidget *owner = nullptr);

    const std::vector<TAssignedHotKeyLine> &Lines() const { return lines_; }
    void CopyBtnClick();

    QListWidget *LstBx;
    QPushButton *CopyBtn;
    QPushButton *CloseBtn;

private:
    std::vector<TAssignedHotKeyLine> lines_;
    CopyTextEvent copyText_;
};

void ShowAssignedHotKeys(const THotKeyManager &manager, const CopyTextEvent &copyText,
                         QWidget *owner);
