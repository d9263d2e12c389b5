#pragma once
// The spelling dialog (TSpellcheckForm) and the capitalisation question
// (TAdjustWordCaseForm), views over the models of proofing/, and the Spellcheck command
// that runs the interactive check with them.
#include "forms/TFormEx.h"
#include "proofing/InteractiveSpellcheck.h"
#include "proofing/SpellingDialogModel.h"

#include <map>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TDoc;

class TSpellcheckForm : public TFormEx
{
public:
    TSpellcheckForm(SpellingDialogModel &model, SpellingDialogQuestions &questions,
                    QWidget *owner = nullptr);

    // Modal; closing the window is Close.
    TSpellAnswer Run();

    QLabel *MisspeltWordLbl;
    QLineEdit *MisspeltWordEdt;
    QLineEdit *RplcWithEdt;
    QListWidget *SuggestLstBx;
    QPushButton *ChangeBtn;
    QPushButton *ChangeAllBtn;
    QPushButton *IgnoreBtn;
    QPushButton *IgnoreAllBtn;
    QPushButton *AddToLexBtn;
    QPushButton *AddReplacementToLexBtn;
    QComboBox *LexCmbBx;
    QPushButton *EditLexBtn;
    QPushButton *CloseBtn;

private:
    QPushButton *ActionButton(TSpellAction action, const QString &caption);
    void ButtonClick(TSpellAction action);
    void ShowStates();

    SpellingDialogModel &model_;
    SpellingDialogQuestions &questions_;
    std::map<TSpellAction, QPushButton *> buttons_;
    TSpellAnswer answer_ = kSpellStop;
};

class TAdjustWordCaseForm : public TFormEx
{
public:
    explicit TAdjustWordCaseForm(const WordCapitalizationQuestion &question,
                                 QWidget *owner = nullptr);

    TWordCapitalization Chosen() const;

    QRadioButton *RadBtn1;
    QRadioButton *RadBtn2;
    QRadioButton *RadBtn3;
    QLabel *L1;
    QLabel *L2;
    QLabel *L3;

private:
    QButtonGroup *group_;
};

// Message boxes and the capitalisation form.
class ProgramSpellingQuestions : public SpellingDialogQuestions
{
public:
    bool Confirm(const WideString &text) override;
    void Tell(const WideString &text) override;
    std::optional<TWordCapitalization>
    AskCapitalization(const WordCapitalizationQuestion &question) override;
};

// The Spellcheck command on the document.
void SpellcheckDocument(TDoc &doc);
// The spelling dialog on the selected word of the spelling menu; true when the dialog asked
// for a check of the whole document after it.
bool SpellcheckSelectedWord(TDoc &doc);
