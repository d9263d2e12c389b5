/*
 * Sets, changes or removes a document's writing target, made up of an amount, a kind of count and
 * the base from which progress is measured. RunWritingTargetDialog loads these fields into a
 * TWritingTargetModel, TTargetForm edits the model, and after OK Result turns it back into fields
 * for the document. The form writes the amount and kind to the model only when OK is accepted,
 * while the check box is passed on at every click.
 */
#include "app/dialogs/WritingTarget.h"

#include "app/core/UIUpdate.h"
#include "app/shell/TMainForm.h"
#include "app/shell/statusbar/StatusBarCounts.h"
#include "app/shell/statusbar/StatusPanelTexts.h"
#include "document/TDoc.h"
#include "forms/TDlgButtons.h"
#include "forms/TUpDownEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kHelpContext = 20030;
constexpr int kClientWidth = 330;
constexpr int kClientHeight = 220;

} // namespace

// With no target stored, the defaults are proposed but the box stays unchecked: amount 0 and
// default 500 give Checked false and Amount 500. Checked must stay declared before Amount and
// Kind, whose initialisers read it. The clamp keeps Kind usable as an index into the form's list.
TWritingTargetModel::TWritingTargetModel(const TWritingTargetFields &current, int32_t defaultAmount,
                                         int32_t defaultKind)
    : Checked(current.amount > 0), Amount(Checked ? current.amount : defaultAmount),
      Kind(std::clamp(Checked ? current.kind : defaultKind, int32_t(wtCharsWithoutSpaces),
                      int32_t(wtWords))),
      current_(current)
{
}

bool TWritingTargetModel::AmountValid() const
{
    return Amount >= kMinWritingTarget && Amount <= kMaxWritingTarget;
}

// Raising a target of 500 words to 800 keeps its base, so the words already written still count.
// Another kind needs a new base, since a count of words says nothing about characters.
bool TWritingTargetModel::RestartsProgress() const
{
    return current_.amount <= 0 || current_.kind != Kind;
}

TWritingTargetFields
TWritingTargetModel::Result(const std::function<int32_t(int32_t kind)> &countNow) const
{
    // Removing the target clears only the amount. The old base may stay, because an amount of 0
    // makes the next target start from a fresh one.
    if (!Checked)
        return {0, current_.kind, current_.base};
    TWritingTargetFields result{Amount, Kind, current_.base};
    if (RestartsProgress())
        result.base = countNow(Kind);
    return result;
}

TTargetForm::TTargetForm(TWritingTargetModel &model, QWidget *owner)
    : TStdDlgForm(owner),
      ChkBx(new QCheckBox(
          QStringLiteral("&Set the target amount of text that you want\nto add to the document:"))),
      Edt(new TUpDownEdit), CmbBx(new QComboBox),
      A(new QLabel(QStringLiteral("Progress towards the target will be indicated through the "
                                  "corresponding section of the status bar."))),
      model_(model)
{
    setObjectName(QStringLiteral("TargetForm"));
    setWindowTitle(QStringLiteral("Writing Target"));
    SetHelpContext(kHelpContext);
    QFont bold = ChkBx->font();
    bold.setBold(true);
    ChkBx->setFont(bold);
    Edt->Rules().Min = kMinWritingTarget;
    Edt->Rules().Max = kMaxWritingTarget;
    Edt->Rules().SepDigits = 0;
    Edt->SetValue(model.Amount);
    // The kind is used directly as the list index, here and in ButtonClick, so the entries must
    // keep the order of the kind constants.
    CmbBx->addItems({QStringLiteral("characters (without spaces)"),
                     QStringLiteral("characters (with spaces)"), QStringLiteral("words")});
    CmbBx->setCurrentIndex(model.Kind);
    A->setWordWrap(true);
    ChkBx->setChecked(model.Checked);
    connect(ChkBx, &QCheckBox::clicked, this, [this] { ChkBxClick(); });
    auto *column = new QVBoxLayout;
    column->addWidget(ChkBx);
    auto *row = new QHBoxLayout;
    row->addWidget(Edt);
    row->addSpacing(Edt->height() / 2);
    row->addWidget(CmbBx, 1);
    column->addLayout(row);
    column->addWidget(A);
    column->addStretch();
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    column->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                               metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(column);
    resize(kClientWidth, kClientHeight);
    // clicked is not emitted by setChecked, so the first enabling of the edit and the list is done
    // by hand.
    ChkBxClick();
}

void TTargetForm::ChkBxClick()
{
    model_.Checked = ChkBx->isChecked();
    Edt->setEnabled(model_.EditEnabled());
    CmbBx->setEnabled(model_.EditEnabled());
}

void TTargetForm::ButtonClick(QObject *sender, int32_t index)
{
    auto *button = dynamic_cast<TDlgButton *>(sender);
    const bool ok = button == nullptr || button->ModalResult() == mrOk;
    // With the box unchecked the amount is neither checked nor stored, so an invalid number can't
    // keep the user from removing the target.
    if (ok && model_.Checked) {
        if (!Edt->Validate())
            return; // the edit said why; the dialog stays open
        model_.Amount = Edt->Value();
        model_.Kind = CmbBx->currentIndex();
    }
    TStdDlgForm::ButtonClick(sender, index);
}

void RunWritingTargetDialog(TDoc &doc)
{
    // This comes before the model is built, so after a reached target the dialog opens unchecked,
    // with the defaults. The target stays cleared even if the dialog is then cancelled.
    if (doc.WritingTarget > 0 && StatusBarCounts().TargetProgress(doc) == kWritingTargetReached) {
        doc.WritingTarget = 0;
        StatusBarCounts().Forget(doc);
    }
    TGeneralOptions &defaults = GetOptionsHolder().General;
    TWritingTargetModel model({doc.WritingTarget, doc.WritingTargetType, doc.WritingTargetRelTo},
                              defaults.WritingTarget, defaults.WritingTargetType);
    TTargetForm form(model, GetMainForm());
    if (form.exec() != mrOk)
        return;
    const TWritingTargetFields result = model.Result([&doc](int32_t kind) {
        return static_cast<int32_t>(TStatusBarCounts::CountNow(doc, kind));
    });
    // Compared before the document's fields are overwritten below. A change of the amount alone
    // keeps the status bar's counts.
    if (result.base != doc.WritingTargetRelTo || result.kind != doc.WritingTargetType)
        StatusBarCounts().Forget(doc);
    doc.WritingTarget = result.amount;
    doc.WritingTargetType = result.kind;
    doc.WritingTargetRelTo = result.base;
    // Removing a target leaves the defaults alone; otherwise its amount of 0 would be proposed
    // next time.
    if (model.Checked) {
        defaults.WritingTarget = result.amount;
        defaults.WritingTargetType = result.kind;
    }
    RequestUIUpdate();
}
