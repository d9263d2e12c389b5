#pragma once
// The "Spellcheckers & Dictionaries" dialog: the view of SpellcheckersDialogModel, and
// the routine that runs it inside a dictionary backup of its own.
#include "forms/TStdDlgForm.h"
#include "proofing/SpellcheckersDialogModel.h"

class QListWidget;
class QPushButton;

class TSpellcheckEditForm : public TStdDlgForm
{
public:
    explicit TSpellcheckEditForm(SpellcheckersDialogModel &model, QWidget *owner = nullptr);

    QListWidget *SystemLstBx;
    QPushButton *UninstallBtn;
    QListWidget *UsrLexLstBx;
    QPushButton *AddUsrLexBtn;
    QPushButton *RmvUsrLexBtn;
    QPushButton *NewUsrLexBtn;
    QPushButton *EdtLexBtn;
    QListWidget *MainLexLstBx;

private:
    void FillControls();

    SpellcheckersDialogModel &model_;
    bool updating_ = false;
};

// The program's questions: message boxes, the open and save dialogs, the string-list
// editor.
class ProgramSpellcheckersQuestions : public SpellcheckersDialogQuestions
{
public:
    bool Confirm(const WideString &text) override;
    void Tell(const WideString &text) override;
    std::optional<WideString> ChooseDictionary(const WideString &folder) override;
    std::optional<WideString> ChooseNewDictionary(const WideString &proposed) override;
    bool EditWords(const WideString &title, std::vector<WideString> &words) override;
};

// A backup already active (the Options dialog's) is set aside; the dialog takes its own,
// which is reverted unless the dialog ends with OK, then reinstates the set-aside one so
// that its owner can still revert everything. True on OK; false without spell checking.
bool ShowSpellcheckersDialog();
