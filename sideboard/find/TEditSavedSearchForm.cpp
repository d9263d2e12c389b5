/*
 * Shows the saved searches in a list beside the description of the selected one, and lets the user
 * rename, delete or pick one. The state lives in the model: CtrlClick passes a click to it and
 * then calls Fill, which redraws list, buttons and description from what the model now says.
 * ChooseSavedSearch runs the form modally and hands the outcome to the model's Close.
 */
#include "sideboard/find/TEditSavedSearchForm.h"

#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "sideboard/board/PanelText.h"
#include "sideboard/find/SearchListDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr uint32_t kEditorHelpContext = 217100;

} // namespace

TEditSavedSearchForm::TEditSavedSearchForm(QWidget *owner, uint8_t mode)
    : TStdDlgForm(owner), LstBx(new QListWidget),
      RenBtn(new QPushButton(QStringLiteral("&Rename..."))),
      DelBtn(new QPushButton(QStringLiteral("&Delete"))), DescMemo(new QPlainTextEdit), model_(mode)
{
    SetHelpContext(kEditorHelpContext);
    setWindowTitle(mode == seEdit ? QStringLiteral("Edit Saved Searches")
                                  : QStringLiteral("Choose Saved Search"));
    DescMemo->setReadOnly(true);
    auto *grid = new QGridLayout;
    auto *listLbl = new QLabel(QStringLiteral("Saved &searches:"));
    listLbl->setBuddy(LstBx);
    grid->addWidget(listLbl, 0, 0);
    grid->addWidget(LstBx, 1, 0, 3, 1);
    grid->addWidget(RenBtn, 1, 1);
    grid->addWidget(DelBtn, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description:")), 4, 0);
    grid->addWidget(DescMemo, 5, 0, 1, 2);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The bottom margin keeps a strip free for the dialog's own buttons: their height plus one
    // margin above and one below, so a height of 25 and a margin of 8 give 41.
    grid->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                             metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(grid);
    RenBtn->setVisible(mode == seEdit);
    DelBtn->setVisible(mode == seEdit);
    connect(LstBx, &QListWidget::currentRowChanged, this, [this] { CtrlClick(LstBx); });
    connect(RenBtn, &QPushButton::clicked, this, [this] { CtrlClick(RenBtn); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { CtrlClick(DelBtn); });
    // A double click stands for OK only when choosing; when editing it must not close the dialog.
    if (mode == seChoose)
        connect(LstBx, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    Fill();
}

void TEditSavedSearchForm::Fill()
{
    // clear, addItem and setCurrentRow can change the current row, and that signal would run
    // CtrlClick, and so Fill again, on a half-built list.
    const QSignalBlocker block(LstBx);
    LstBx->clear();
    for (const WideString &name : model_.Names())
        LstBx->addItem(PanelText(name));
    LstBx->setCurrentRow(model_.Selected());
    RenBtn->setEnabled(model_.CanChange());
    DelBtn->setEnabled(model_.CanChange());
    DescMemo->setPlainText(PanelText(model_.Description()));
}

void TEditSavedSearchForm::CtrlClick(QObject *sender)
{
    if (sender == LstBx)
        model_.Select(LstBx->currentRow());
    else if (sender == RenBtn)
        model_.RenameSelected();
    else if (sender == DelBtn)
        model_.DeleteSelected();
    Fill();
}

// index is written only when OK ends a choosing dialog; after Cancel, or in the editing mode, it
// keeps the caller's value.
bool ChooseSavedSearch(uint8_t mode, int32_t &index)
{
    TEditSavedSearchForm form(nullptr, mode);
    const bool ok = form.exec() == mrOk;
    if (ok && mode == seChoose)
        index = form.Model().Selected();
    form.Model().Close(ok);
    return ok;
}
