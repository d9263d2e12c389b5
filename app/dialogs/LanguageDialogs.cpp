#include "app/dialogs/LanguageDialogs.h"

#include "app/program/ProgramSpelling.h"
#include "document/TDoc.h"
#include "forms/StdDialogLayout.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/templates/Templates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kEndsHistoryRole = Qt::UserRole + 1;

// The last recent language gets a line below it.
class HistoryLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.data(kEndsHistoryRole).toBool())
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
};

// A spell checker for the language shows as a mark before its name.
QIcon SpellingMark(const QWidget &widget, bool hasSpellchecker)
{
    return hasSpellchecker ? widget.style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon();
}

} // namespace

TChooseLangForm::TChooseLangForm(ChooseLanguageModel &model, const QString &caption, QWidget *owner)
    : TStdDlgForm(owner), LangLstBx(new QListWidget), model_(model)
{
    setWindowTitle(caption);
    LangLstBx->setItemDelegate(new HistoryLineDelegate(LangLstBx));
    for (const LanguageListItem &entry : model_.List().Items()) {
        auto *item = new QListWidgetItem(SpellingMark(*this, entry.HasSpellchecker),
                                         QString::fromStdU16String(entry.Name), LangLstBx);
        item->setData(kEndsHistoryRole, entry.EndsHistory);
    }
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
    // Each row holds its item's index: the separator below the recent languages takes a row.
    const std::vector<LanguageListItem> &items = model_.List().Items();
    for (size_t i = 0; i < items.size(); ++i) {
        CmbBx->addItem(SpellingMark(*this, items[i].HasSpellchecker),
                       QString::fromStdU16String(items[i].Name), static_cast<int>(i));
        if (items[i].EndsHistory)
            CmbBx->insertSeparator(CmbBx->count());
    }
    CmbBx->setCurrentIndex(CmbBx->findData(model_.List().Selected()));
    ChkBx->setChecked(model_.Associate);
    CmbBx->setEnabled(model_.Associate);
    connect(ChkBx, &QCheckBox::toggled, this, [this] { ChkBxClick(); });
    connect(CmbBx, &QComboBox::currentIndexChanged, this,
            [this](int row) { model_.List().Select(CmbBx->itemData(row).toInt()); });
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
    ApplyToDefaultTemplate(
        "Do you want the current default language to become that of your "
        "default document template?",
        [language](TDoc &normal) { PerformChangeDefaultLanguage(normal, language); });
}

void TDefLangForm::ChkBxClick()
{
    model_.Associate = ChkBx->isChecked();
    CmbBx->setEnabled(model_.Associate);
}

bool ChooseLanguageDialog(int32_t &language, uint32_t options, const QString &caption)
{
    TLangManager &languages = GetLangManager();
    ChooseLanguageModel model(languages, ProgramSpellcheckManager(), language, options);
    TChooseLangForm form(model, caption);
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
