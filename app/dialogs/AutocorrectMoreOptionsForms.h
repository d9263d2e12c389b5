#pragma once
// The two dialogs the AutoCorrect Options dialog opens for a language: "Smart Space
// Management" (TAutocorrectRulesForm) and "AutoCorrect - Additional Options"
// (TLangSpecificFlagsForm), views over their models in proofing/.
#include "forms/TStdDlgForm.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class AutocorrectLanguageFlagsModel;
class AutocorrectSpacingRulesModel;
class TAutocorrectLangOptions;

// A character-chooser button beside an edit: the chosen character goes into the edit at its
// selection, as if typed; the chooser starts at the character chosen last.
QToolButton *AutocorrectChooserButton(QLineEdit &edit);

class TAutocorrectRulesForm : public TStdDlgForm
{
public:
    TAutocorrectRulesForm(AutocorrectSpacingRulesModel &model, QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;

    QLineEdit *REdt;
    QLineEdit *LEdt;
    QCheckBox *TwoSpacesBox;
    QCheckBox *NbspBox;
    QCheckBox *ThinNbspBox1;
    QCheckBox *ThinNbspBox2;
    QCheckBox *ThinNbspBox3;

private:
    AutocorrectSpacingRulesModel &model_;
};

class TLangSpecificFlagsForm : public TStdDlgForm
{
public:
    TLangSpecificFlagsForm(AutocorrectLanguageFlagsModel &model, QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;

    QListWidget *ChkLstBx;

private:
    AutocorrectLanguageFlagsModel &model_;
};

// Each runs its dialog on the language's settings, which change only on OK.
bool ShowAutocorrectRulesDialog(TAutocorrectLangOptions &language, QWidget *owner);
bool ShowLangSpecificFlagsDialog(TAutocorrectLangOptions &language, QWidget *owner);
