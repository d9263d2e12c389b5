/*
 * Offers the program's languages in a list or a combo box and passes the row the user picks on to
 * a model. Control and model share the row number as their key, so the rows must stay in the order
 * of the model's items. The two functions at the end build the model, run the form and change the
 * caller's language or the document only after OK. The button for the default template is the
 * exception: it acts while its dialog is still open.
 */
#include "app/dialogs/LanguageDialogs.h"

#include "app/program/ProgramSpelling.h"
#include "document/TDoc.h"
#include "forms/LanguageItemDelegate.h"
#include "forms/StdDialogLayout.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/templates/Templates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each item knows its language and whether it ends the recent languages, for its drawing.
void SetLanguageItemData(QAbstractItemModel &model, int row, const LanguageListItem &entry)
{
    // The row must have been added before: for a row outside the model the index is invalid and
    // setData changes nothing.
    const QModelIndex index = model.index(row, 0);
    model.setData(index, entry.Language, LanguageItemDelegate::kLanguageRole);
    model.setData(index, entry.EndsHistory, LanguageItemDelegate::kEndsHistoryRole);
}

} // namespace

TChooseLangForm::TChooseLangForm(ChooseLanguageModel &model, const QString &caption, QWidget *owner)
    : TStdDlgForm(owner), LangLstBx(new QListWidget), model_(model)
{
    setWindowTitle(caption);
    LangLstBx->setItemDelegate(new LanguageItemDelegate(LangLstBx));
    for (const LanguageListItem &entry : model_.List().Items()) {
        LangLstBx->addItem(QString::fromStdU16String(entry.Name));
        // The item just added is the last one, so its row is count() - 1; with three items that is
        // row 2.
        SetLanguageItemData(*LangLstBx->model(), LangLstBx->count() - 1, entry);
    }
    // Set before the signal is connected, so showing the model's selection does not write it back
    // as a choice of the user.
    LangLstBx->setCurrentRow(model_.List().Selected());
    connect(LangLstBx, &QListWidget::currentRowChanged, this,
            [this](int row) { model_.List().Select(row); });
    connect(LangLstBx, &QListWidget::itemDoubleClicked, this,
            [this] { ClickButton(LangLstBx, 0); });
    auto *column = new QVBoxLayout;
    column->addWidget(LangLstBx);
    SetStdDialogLayout(*this, column);
    resize(320, 400);
}

TDefLangForm::TDefLangForm(DefaultLanguageModel &model, QWidget *owner)
    : TStdDlgForm(owner),
      ChkBx(new QCheckBox(QStringLiteral("Associate all new text with the following &language:"))),
      CmbBx(new QComboBox), DefBtn(new QPushButton(QStringLiteral("&Default..."))), model_(model)
{
    setWindowTitle(QStringLiteral("Default Language"));
    CmbBx->setItemDelegate(new LanguageItemDelegate(CmbBx));
    for (const LanguageListItem &entry : model_.List().Items()) {
        CmbBx->addItem(QString::fromStdU16String(entry.Name));
        SetLanguageItemData(*CmbBx->model(), CmbBx->count() - 1, entry);
    }
    CmbBx->setCurrentIndex(model_.List().Selected());
    // The toggled signal is not connected yet, so ChkBxClick does not run here and the next line
    // has to enable or disable the combo box itself.
    ChkBx->setChecked(model_.Associate);
    CmbBx->setEnabled(model_.Associate);
    connect(ChkBx, &QCheckBox::toggled, this, [this] { ChkBxClick(); });
    connect(CmbBx, &QComboBox::currentIndexChanged, this,
            [this](int row) { model_.List().Select(row); });
    auto *column = new QVBoxLayout;
    column->addWidget(ChkBx);
    column->addWidget(CmbBx);
    column->addWidget(DefBtn, 0, Qt::AlignLeft);
    connect(DefBtn, &QPushButton::clicked, this, [this] { DefBtnClick(); });
    SetStdDialogLayout(*this, column);
}

// The chosen language becomes the default template's; the dialog stays open.
void TDefLangForm::DefBtnClick()
{
    const int32_t language = model_.Chosen();
    // The number is captured by value, so the function handed over does not depend on the form or
    // its model.
    ApplyToDefaultTemplate(
        "Do you want the current default language to become that of your "
        "default document template?",
        [language](TDoc &normal) { PerformChangeDefaultLanguage(normal, language); });
}

void TDefLangForm::ChkBxClick()
{
    // Stored at each toggle because Apply works from the model alone once the form has closed. The
    // disabled combo box keeps its row, so checking the box again brings the same language back.
    model_.Associate = ChkBx->isChecked();
    CmbBx->setEnabled(model_.Associate);
}

bool ChooseLanguageDialog(int32_t &language, uint32_t options, const QString &caption)
{
    TLangManager &languages = GetLangManager();
    ChooseLanguageModel model(languages, ProgramSpellcheckManager(), language, options);
    TChooseLangForm form(model, caption);
    // Accept runs only after OK, so a cancelled dialog leaves language alone. A false result can
    // therefore mean Cancel as well as an unchanged language.
    return form.exec() == mrOk && model.Accept(languages, language);
}

void ShowDefaultLanguageDialog(TDoc &doc)
{
    TLangManager &languages = GetLangManager();
    DefaultLanguageModel model(languages, ProgramSpellcheckManager(), doc.DefaultLanguage,
                               GetOptionsHolder().Environment.userLanguage);
    TDefLangForm form(model);
    if (form.exec() == mrOk)
        model.Apply(doc, languages);
}
