/*
 * Lets a style name be typed or picked from a list, with the matching style's description shown
 * below. The edit field is the one source of truth: a click in the list only copies its text
 * there, and textChanged then runs EdtChange, which moves the list's current row and the
 * description to match. ButtonClick checks the field on OK, and AskStyleName returns its text.
 */
#include "dialogs/styles/TStyleNameForm.h"

#include "dialogs/format/FormatDialogControls.h"
#include "dialogs/format/FormatDialogHost.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TStyleNameForm::TStyleNameForm(const TDoc &doc, const WideString &name, QWidget *owner)
    : TStdDlgForm(owner), Edt(new QLineEdit), LstBx(new QListWidget),
      DescriptionMemo(new QPlainTextEdit), model_(doc)
{
    setObjectName(QStringLiteral("TStyleNameForm"));
    setWindowTitle(QStringLiteral("Style"));
    for (const StyleNameModel::Entry &entry : model_.Entries())
        LstBx->addItem(QString::fromStdU16String(entry.Name));
    DescriptionMemo->setReadOnly(true);
    auto *description = new QLabel(QStringLiteral("&Description:"));
    description->setBuddy(DescriptionMemo);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Edt);
    column->addWidget(LstBx);
    column->addWidget(description);
    column->addWidget(DescriptionMemo);
    LeaveRoomForButtons(*column, *this);
    connect(Edt, &QLineEdit::textChanged, this, [this] { EdtChange(); });
    connect(LstBx, &QListWidget::itemClicked, this, [this] { LstBxClick(); });
    // The name is copied into Edt first because ButtonClick checks the edit's text and not the
    // list's current row.
    connect(LstBx, &QListWidget::itemDoubleClicked, this, [this] {
        LstBxClick();
        ClickButton(LstBx, 0);
    });
    Edt->setText(QString::fromStdU16String(name));
    // setText emits textChanged only when the text differs, so an empty name would leave EdtChange
    // uncalled without this line.
    EdtChange();
    Edt->selectAll();
    Edt->setFocus();
}

void TStyleNameForm::EdtChange()
{
    // The list was filled in the order of model_.Entries(), so the entry's index is also its row.
    // A name that matches no entry clears the selection and the description but leaves the typed
    // text alone.
    const int32_t entry = model_.EntryOf(Edt->text().toStdU16String());
    if (entry < 0) {
        LstBx->clearSelection();
        DescriptionMemo->clear();
        return;
    }
    LstBx->setCurrentRow(entry);
    DescriptionMemo->setPlainText(
        QString::fromStdString(model_.Entries()[size_t(entry)].Description));
}

void TStyleNameForm::LstBxClick()
{
    if (QListWidgetItem *item = LstBx->currentItem())
        Edt->setText(item->text());
}

void TStyleNameForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class runs first because it may set the modal result tested below. When the name is
    // refused, mrNone takes that result back and the dialog stays open.
    TStdDlgForm::ButtonClick(sender, index);
    const StyleNameQuestions boxes{ShowWarningMessage};
    if (ModalResult() == mrOk && !model_.CheckOk(Edt->text().toStdU16String(), boxes)) {
        SetModalResult(mrNone);
        Edt->setFocus();
    }
}

bool AskStyleName(WideString &name)
{
    // Without an active document, or on any result but mrOk, name keeps the caller's value.
    const TDoc *doc = FormatDialogHostSlot().Get().ActiveDocument();
    if (!doc)
        return false;
    TStyleNameForm form(*doc, name);
    if (form.exec() != mrOk)
        return false;
    name = form.Edt->text().toStdU16String();
    return true;
}
