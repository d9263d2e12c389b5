/*
 * Lists the forms in which the clipboard can be pasted and hands the chosen format to the caller.
 * FillList reads the clipboard into model_ and rebuilds the list, at the start and again on each
 * clipboard change, so a row number is also the model's entry number. ButtonClick turns that row
 * into a format before exec returns.
 */
#include "services/dialogs/TPasteSpecialForm.h"

#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "services/clipboard/TClipboardManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "Paste Special";
constexpr char kPrompt[] = "Paste contents of clipboard &as:";
constexpr int32_t kOpenTimeoutMs = 10000;

} // namespace

TPasteSpecialForm::TPasteSpecialForm(QWidget *owner) : TStdDlgForm(owner), LstBx(new QListWidget)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    auto *prompt = new QLabel(QString::fromUtf8(kPrompt));
    prompt->setBuddy(LstBx);
    auto *layout = new QVBoxLayout;
    layout->addWidget(prompt);
    layout->addWidget(LstBx);
    SetStdDialogLayout(*this, layout);
    FillList();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { ClipboardChanged(); });
    connect(LstBx, &QListWidget::itemDoubleClicked, this, [this] { LstBxDblClick(); });
}

void TPasteSpecialForm::FillList()
{
    TClipboardManager &clipboard = GetClipboardManager();
    // If the clipboard cannot be opened, the model is not refilled and the list shows its previous
    // entries again.
    if (clipboard.Open(kOpenTimeoutMs)) {
        model_.Fill(clipboard);
        clipboard.Close();
    }
    LstBx->clear();
    for (const PasteSpecialEntry &entry : model_.Entries())
        LstBx->addItem(QString::fromUtf8(entry.Text));
    LstBx->setCurrentRow(model_.InitialRow());
    DlgButtons()->Button(dbOK)->setEnabled(model_.OkEnabled());
}

void TPasteSpecialForm::ClipboardChanged()
{
    FillList();
}

void TPasteSpecialForm::LstBxDblClick()
{
    // A double click does not pass through the OK button, so the button's disabled state has to be
    // checked here.
    if (model_.OkEnabled())
        ButtonClick(LstBx, TDlgButtons::kNoneClicked);
}

void TPasteSpecialForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    // Without a selected row there is nothing to choose; mrNone keeps the dialog open.
    if (LstBx->currentRow() < 0) {
        SetModalResult(mrNone);
        return;
    }
    chosenFormat_ = model_.Choose(LstBx->currentRow());
}

bool ShowPasteSpecialDialog(int32_t &format)
{
    TPasteSpecialForm form;
    if (form.exec() != mrOk)
        return false;
    format = form.ChosenFormat();
    return true;
}
