/*
 * Two modal forms show a model's values in widgets and write the widgets back to the model in
 * ButtonClick for dbOK. The Show functions call the model's Apply only when exec returns mrOk, so
 * the language's settings are reached through that one step. The nonbreaking-space box is the
 * exception to the late write-back: it updates the model as it is toggled, because the thin-space
 * boxes depend on the answer.
 */
#include "app/dialogs/AutocorrectMoreOptionsForms.h"

#include "dialogs/insert/TInsertSymbolForm.h"
#include "files/DialogMemory.h"
#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "proofing/autocorrect/AutocorrectLanguageFlagsModel.h"
#include "proofing/autocorrect/AutocorrectSpacingRulesModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

QLineEdit *CharactersEdit(const WideString &text)
{
    auto *edit = new QLineEdit(Text(text));
    // The characters are told apart more easily in a serif face.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(10);
    edit->setFont(font);
    // Every character shows without scrolling.
    constexpr int kFrameRoom = 16;
    // Measured after setFont, since the metrics follow the edit's font. The width is fixed from
    // the starting text; text typed later does not widen the edit.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(edit->text()) + kFrameRoom);
    return edit;
}

} // namespace

// The lambda holds the edit by reference. The edit is also the connection's context object, so Qt
// drops the connection when the edit is destroyed.
QToolButton *AutocorrectChooserButton(QLineEdit &edit)
{
    auto *button = new QToolButton;
    button->setText(QStringLiteral("\u03A9"));
    QObject::connect(button, &QToolButton::clicked, &edit, [&edit] {
        SymbolChoiceMemory &symbol = RememberedDialogs().AutocorrectSymbol;
        // A zero code leaves both the text and the remembered code as they were; the focus returns
        // to the edit either way.
        if (const uint32_t code = ChooseSymbolDialog(symbol.Font, symbol.Code, {}, 1); code != 0) {
            symbol.Code = code;
            const auto character = static_cast<char32_t>(code);
            // Built from UCS-4 because a code above U+FFFF needs two UTF-16 units: U+1D49C is
            // inserted as a surrogate pair.
            edit.insert(QString::fromUcs4(&character, 1));
            // QLineEdit::insert does not emit textEdited, so it is emitted by hand; listeners that
            // pass typing on to a model would otherwise miss the chosen character.
            emit edit.textEdited(edit.text());
        }
        edit.setFocus();
    });
    return button;
}

// The form keeps a reference to the model, which must outlive it.
TAutocorrectRulesForm::TAutocorrectRulesForm(AutocorrectSpacingRulesModel &model, QWidget *owner)
    : TStdDlgForm(owner), REdt(CharactersEdit(model.Before)), LEdt(CharactersEdit(model.After)),
      TwoSpacesBox(new QCheckBox(QStringLiteral("Allow double &space between sentences"))),
      NbspBox(new QCheckBox(QStringLiteral("Use &nonbreaking spaces when required"))),
      ThinNbspBox1(new QCheckBox(QStringLiteral("; ! ?"))),
      ThinNbspBox2(new QCheckBox(QStringLiteral("\u00AB \u00BB"))),
      ThinNbspBox3(new QCheckBox(QStringLiteral(":"))), model_(model)
{
    setWindowTitle(QStringLiteral("Smart Space Management"));
    auto *column = new QVBoxLayout;
    const auto editRow = [column](const QString &caption, QLineEdit *edit) {
        auto *label = new QLabel(caption);
        label->setBuddy(edit);
        column->addWidget(label);
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(AutocorrectChooserButton(*edit));
        column->addLayout(row);
    };
    editRow(QStringLiteral("Space &BEFORE the following characters:"), REdt);
    editRow(QStringLiteral("Space &AFTER the following characters:"), LEdt);
    TwoSpacesBox->setChecked(model.TwoSpaces);
    NbspBox->setChecked(model.NoBreakSpaces);
    column->addWidget(TwoSpacesBox);
    column->addWidget(NbspBox);
    if (model.ShowsThinSpaces()) {
        auto *thin = new QHBoxLayout;
        thin->addWidget(new QLabel(QStringLiteral("Use thin nonbreaking spaces with")));
        for (auto [box, on] : {std::pair{ThinNbspBox1, model.ThinBeforePunctuation},
                               std::pair{ThinNbspBox2, model.ThinInGuillemets},
                               std::pair{ThinNbspBox3, model.ThinBeforeColon}}) {
            box->setChecked(on);
            box->setEnabled(model.ThinSpacesEnabled());
            thin->addWidget(box);
        }
        column->addLayout(thin);
        // The model takes the new value first, so that ThinSpacesEnabled is asked about the state
        // after the click.
        connect(NbspBox, &QCheckBox::toggled, this, [this](bool on) {
            model_.NoBreakSpaces = on;
            for (QCheckBox *box : {ThinNbspBox1, ThinNbspBox2, ThinNbspBox3})
                box->setEnabled(model_.ThinSpacesEnabled());
        });
    } else {
        // These boxes join no layout here, so the form is made their parent to own them. They must
        // still exist, because ButtonClick reads all three.
        for (QCheckBox *box : {ThinNbspBox1, ThinNbspBox2, ThinNbspBox3}) {
            box->setParent(this);
            box->hide();
        }
    }
    SetStdDialogLayout(*this, column);
}

// For OK the widgets are copied before the base handler runs, so the model is complete when the
// dialog ends. Other buttons skip the copy.
void TAutocorrectRulesForm::ButtonClick(QObject *sender, int32_t index)
{
    if (index == dbOK) {
        model_.Before = REdt->text().toStdU16String();
        model_.After = LEdt->text().toStdU16String();
        model_.TwoSpaces = TwoSpacesBox->isChecked();
        model_.NoBreakSpaces = NbspBox->isChecked();
        model_.ThinBeforePunctuation = ThinNbspBox1->isChecked();
        model_.ThinInGuillemets = ThinNbspBox2->isChecked();
        model_.ThinBeforeColon = ThinNbspBox3->isChecked();
    }
    TStdDlgForm::ButtonClick(sender, index);
}

TLangSpecificFlagsForm::TLangSpecificFlagsForm(AutocorrectLanguageFlagsModel &model, QWidget *owner)
    : TStdDlgForm(owner), ChkLstBx(new QListWidget), model_(model)
{
    setWindowTitle(QStringLiteral("AutoCorrect - Additional Options"));
    // Row i stands for Captions()[i] and Checked[i]. ButtonClick maps rows back by the same index,
    // so the list must not be sorted or filtered.
    for (size_t i = 0; i < model.Captions().size(); ++i) {
        auto *item = new QListWidgetItem(QString::fromUtf8(
            model.Captions()[i].data(), static_cast<qsizetype>(model.Captions()[i].size())));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(model.Checked[i] ? Qt::Checked : Qt::Unchecked);
        ChkLstBx->addItem(item);
    }
    auto *column = new QVBoxLayout;
    column->addWidget(ChkLstBx);
    SetStdDialogLayout(*this, column);
}

void TLangSpecificFlagsForm::ButtonClick(QObject *sender, int32_t index)
{
    if (index == dbOK)
        for (int row = 0; row < ChkLstBx->count(); ++row)
            model_.Checked[static_cast<size_t>(row)] =
                ChkLstBx->item(row)->checkState() == Qt::Checked;
    TStdDlgForm::ButtonClick(sender, index);
}

bool ShowAutocorrectRulesDialog(TAutocorrectLangOptions &language, QWidget *owner)
{
    // Declared before the form, the model is destroyed after it and the form's reference stays
    // valid. Without OK the model is dropped and Apply is not called.
    AutocorrectSpacingRulesModel model(language);
    TAutocorrectRulesForm form(model, owner);
    if (form.exec() != mrOk)
        return false;
    model.Apply();
    return true;
}

bool ShowLangSpecificFlagsDialog(TAutocorrectLangOptions &language, QWidget *owner)
{
    // The same order and the same rule as in ShowAutocorrectRulesDialog: model first, Apply only
    // after mrOk.
    AutocorrectLanguageFlagsModel model(language);
    TLangSpecificFlagsForm form(model, owner);
    if (form.exec() != mrOk)
        return false;
    model.Apply();
    return true;
}
