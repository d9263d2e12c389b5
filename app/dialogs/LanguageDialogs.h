#pragma once
// The two language dialogs: the chooser (TChooseLangForm) and the document's default
// language (TDefLangForm), views over the models of proofing/LanguageChoice.
#include "forms/TStdDlgForm.h"
#include "proofing/LanguageChoice.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

class TChooseLangForm : public TStdDlgForm
{
public:
    TChooseLangForm(ChooseLanguageModel &model, const QString &caption, QWidget *owner = nullptr);

    QListWidget *LangLstBx;

private:
    ChooseLanguageModel &model_;
};

class TDefLangForm : public TStdDlgForm
{
public:
    explicit TDefLangForm(DefaultLanguageModel &model, QWidget *owner = nullptr);

    QCheckBox *ChkBx;
    QComboBox *CmbBx;
    QPushButton *DefBtn;

private:
    void ChkBxClick();
    void DefBtnClick();

    DefaultLanguageModel &model_;
};

// The chooser over the program's languages; true when OK chose a language that differs
// from language (or option kChooseLangReportUnchanged is set), language then set.
bool ChooseLanguageDialog(int32_t &language, uint32_t options, const QString &caption);
// The default language of the document, applied on OK.
void ShowDefaultLanguageDialog(TDoc &doc);
