#pragma once
// The Go To tool window: one for the program's run, following whichever document is
// active. The rules live in GoToModel; this view shows them and moves the active
// document's caret.
#include "dialogs/GoToModel.h"
#include "forms/TFormEx.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TUpDownEdit;

class TGoToForm : public TFormEx
{
public:
    explicit TGoToForm(QWidget *owner = nullptr);

    GoToModel &Model() { return model_; }

    QListWidget *KindList;
    QLabel *NumberLbl;
    TUpDownEdit *NumberEdt;
    QComboBox *BookmarkBox;
    QLabel *SortLbl;
    QRadioButton *SortByNameBtn, *SortByLocationBtn;
    QPushButton *PrevBtn, *GoToBtn, *CloseBtn;

    void SelectTargetKind(TGoToKind kind);
    // Recomputes everything for the active document.
    void Refresh();
    void GoToBtnClick();
    void PrevBtnClick();
    void CloseBtnClick();

private:
    void KindClick();
    void FocusNumber();

    GoToModel model_;
    bool updating_ = false;
};

// Opens the window (made on first use), refreshed for the active document, optionally
// with a kind chosen, and focuses its number field.
void ShowGoToDialog(std::optional<TGoToKind> kind = std::nullopt);
// The main window calls this when the active document changes; nothing while hidden.
void RefreshGoToWindow();
