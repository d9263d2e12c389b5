/*
 * Edits a list of strings on a copy held by the model, and gives it to the caller only on OK. The
 * entry comes from a free edit or, when there are predefined items, from a combo box; EntryChanged
 * copies it to the model, which decides which buttons are enabled. Adding, deleting and loading
 * change the model first, then FillList rebuilds the visible list from it. The flag
 * fillingFromClick_ keeps changes made by code from being handled as clicks.
 */
#include "dialogs/TStrLstEditForm.h"

#include "dialogs/format/FormatDialogControls.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/text/UITextCatalogue.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

// Text for the next editor's entry field. The constructor uses it once and clears it, so it
// doesn't carry over to a later dialog.
WideString StringListEditorPreset;

namespace {

QPushButton *NamedButton(const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The list is taken by value and moved into the model, so the caller's vector is not touched while
// the dialog is open.
TStrLstEditForm::TStrLstEditForm(std::vector<WideString> list, const StringListEditorSetup &setup,
                                 QWidget *owner)
    : TStdDlgForm(owner), MainLbl(new QLabel), StrEdt(new QLineEdit), PredefCmbBx(new QComboBox),
      StrLstBx(new QListWidget), AddBtn(NamedButton("AddBtn", "&Add")),
      DelBtn(NamedButton("DelBtn", "&Delete")), DelAllBtn(NamedButton("DelAllBtn", "D&elete All")),
      LoadBtn(NamedButton("LoadBtn", "Load From File...")),
      SaveBtn(NamedButton("SaveBtn", "Save To File...")),
      model_(std::move(list), setup.Predefined, setup.Validate), setup_(setup),
      listColumn_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("TStrLstEditForm"));
    StrEdt->setObjectName(QStringLiteral("StrEdt"));
    PredefCmbBx->setObjectName(QStringLiteral("PredefCmbBx"));
    StrLstBx->setObjectName(QStringLiteral("StrLstBx"));
    MainLbl->setObjectName(QStringLiteral("MainLbl"));
    auto *row = new QHBoxLayout(this);
    listColumn_->addWidget(MainLbl);
    listColumn_->addWidget(StrEdt);
    listColumn_->addWidget(PredefCmbBx);
    listColumn_->addWidget(StrLstBx, 1);
    auto *right = new QVBoxLayout;
    for (QPushButton *button : {AddBtn, DelBtn, DelAllBtn, LoadBtn, SaveBtn})
        right->addWidget(button);
    right->addStretch(1);
    row->addLayout(listColumn_, 1);
    row->addLayout(right);
    LeaveRoomForButtons(*row, *this);

    // Both entry controls exist in either mode; the unused one is hidden, and the label's shortcut
    // goes to the one in use.
    if (model_.HasPredefined()) {
        StrEdt->hide();
        for (const WideString &item : model_.Predefined())
            PredefCmbBx->addItem(QString::fromStdU16String(item));
        // Adding items selects the first one, so this takes the selection away and the dialog
        // opens with no entry chosen.
        PredefCmbBx->setCurrentIndex(-1);
        MainLbl->setBuddy(PredefCmbBx);
    } else {
        PredefCmbBx->hide();
        MainLbl->setBuddy(StrEdt);
    }
    LoadBtn->setVisible(setup.FileButtons);
    SaveBtn->setVisible(setup.FileButtons);
    FillList();
    if (!StringListEditorPreset.empty()) {
        StrEdt->setText(QString::fromStdU16String(StringListEditorPreset));
        StringListEditorPreset.clear();
    }
    // The callback gets a form that is already filled. Caption, label and help context are set
    // after it, so the values in setup win over any it puts there.
    if (setup.Prepare)
        setup.Prepare(*this);
    setWindowTitle(QString::fromStdString(setup.Caption));
    MainLbl->setText(QString::fromStdString(setup.Label));
    SetHelpContext(setup.HelpContext);

    // Connected only now, so that the filling above raises no handlers; the EntryChanged call at
    // the end makes up for it by reading the entry, preset included, into the model.
    connect(StrEdt, &QLineEdit::textChanged, this, [this] { EntryChanged(); });
    connect(PredefCmbBx, &QComboBox::currentTextChanged, this, [this] { EntryChanged(); });
    connect(StrLstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        if (fillingFromClick_)
            return;
        // Set while the clicked text is copied to the edit: the resulting EntryChanged still
        // updates the model's entry but doesn't scroll the list under the mouse.
        fillingFromClick_ = true;
        model_.ClickRow(row);
        // With predefined items the combo box is left alone, and a row of -1 has no text to copy.
        if (!model_.HasPredefined() && row >= 0) {
            StrEdt->setText(QString::fromStdU16String(model_.Entry));
            StrEdt->setFocus();
            StrEdt->selectAll();
        }
        fillingFromClick_ = false;
        ShowStates();
    });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(DelAllBtn, &QPushButton::clicked, this, [this] { DelAllBtnClick(); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    EntryChanged();
}

// Rebuilds the list from the model and selects the model's row. Clearing and refilling move the
// current row, and without the flag those moves would reach ClickRow and could change the
// selection that is about to be restored.
void TStrLstEditForm::FillList()
{
    fillingFromClick_ = true;
    StrLstBx->clear();
    for (const WideString &item : model_.Items())
        StrLstBx->addItem(QString::fromStdU16String(item));
    StrLstBx->setCurrentRow(model_.Selected);
    fillingFromClick_ = false;
}

void TStrLstEditForm::EntryChanged()
{
    model_.Entry =
        (model_.HasPredefined() ? PredefCmbBx->currentText() : StrEdt->text()).toStdU16String();
    // Typing a text that is already in the list scrolls to it without selecting it, so the user
    // sees the duplicate while the entry stays as typed.
    if (!fillingFromClick_)
        if (const int32_t row = model_.RowOf(model_.Entry); row >= 0)
            StrLstBx->scrollToItem(StrLstBx->item(row));
    ShowStates();
}

void TStrLstEditForm::ShowStates()
{
    AddBtn->setEnabled(model_.CanAdd());
    DelBtn->setEnabled(model_.CanDelete());
    DelAllBtn->setEnabled(model_.CanDeleteAll());
}

void TStrLstEditForm::AddBtnClick()
{
    // A negative result means that nothing was added, so the list and the entry stay as they are.
    if (model_.Add() < 0)
        return;
    FillList();
    // FillList has made the model's selected row current, and this brings it into view after the
    // rebuild.
    StrLstBx->scrollToItem(StrLstBx->currentItem());
    ShowStates();
}

void TStrLstEditForm::DelBtnClick()
{
    // Rebuilding the list loses the scroll position, so it is read before and put back after. If
    // the list has become shorter, the scroll bar limits the value to its new range.
    const int scroll = StrLstBx->verticalScrollBar() ? StrLstBx->verticalScrollBar()->value() : 0;
    model_.Delete();
    FillList();
    StrLstBx->verticalScrollBar()->setValue(scroll);
    ShowStates();
}

void TStrLstEditForm::DelAllBtnClick()
{
    if (!AskYesNo("Are you sure that you want to delete all items in this list?"))
        return;
    model_.DeleteAll();
    FillList();
    ShowStates();
}

void TStrLstEditForm::LoadBtnClick()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Load From File"), {},
                                     QStringLiteral("Plain text (*.txt);;All files (*)"), nullptr,
                                     QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (const Status loaded = model_.LoadFromFile(path.toStdU16String()); !loaded)
        ShowErrorMessageFmtW(GetUIText(loaded.message().textId), path.toStdU16String());
    // Runs after a failed load too, so the list on screen matches what the model holds in either
    // case.
    FillList();
    ShowStates();
}

void TStrLstEditForm::SaveBtnClick()
{
    // The proposed name is derived from the window title, which is the caption given in setup.
    const QString suggested =
        QString::fromStdU16String(SuggestedListFileName(windowTitle().toStdU16String()));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save To File"), suggested, QStringLiteral("Plain text (*.txt)"),
        nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (const Status saved = model_.SaveToFile(path.toStdU16String()); !saved)
        ShowErrorMessageFmtW(GetUIText(saved.message().textId), path.toStdU16String());
}

void TStrLstEditForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    // OnOk sees the edited items before the dialog closes and can refuse them; mrNone then keeps
    // it open with the edits intact. Without a callback, OK is accepted as it is.
    if (ModalResult() == mrOk && setup_.OnOk && !setup_.OnOk(model_.Items()))
        SetModalResult(mrNone);
}

bool ShowStringListEditor(std::vector<WideString> &list, const StringListEditorSetup &setup)
{
    TStrLstEditForm form(list, setup);
    // Cancelling drops the model's copy, including anything loaded from a file. Files already
    // written with Save stay.
    if (form.exec() != mrOk)
        return false;
    list = form.Model().Items();
    return true;
}
