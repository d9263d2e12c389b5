/*
 * Presents the spellcheckers and their dictionaries, and makes the whole session undoable. User
 * actions go to SpellcheckersDialogModel, and after each one FillControls redraws the lists and
 * button states from it. The model puts its questions through ProgramSpellcheckersQuestions, which
 * answers them with message boxes, file dialogs and the string-list editor.
 * ShowSpellcheckersDialog wraps this in a dictionary backup that is committed on OK and reverted
 * otherwise, so the order of its steps matters.
 */
#include "dialogs/TSpellcheckEditForm.h"

#include "dialogs/TStrLstEditForm.h"
#include "dialogs/format/FormatDialogControls.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/dictionaries/DictionaryBackup.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr uint32_t kSpellcheckersHelp = 30000;

// Turns carriage returns into line feeds for the message boxes: "one\rtwo" becomes "one\ntwo"
// before the conversion to UTF-8.
AnsiString Lines(const WideString &text)
{
    WideString lines = text;
    for (char16_t &c : lines)
        if (c == u'\r')
            c = u'\n';
    return platform::WideToUtf8(lines);
}

// The object name is more than a label: FillControls passes it to the model to ask whether the
// button is enabled, so it must match the name the model knows.
QPushButton *NamedButton(const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QListWidget *NamedList(const char *name)
{
    auto *list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

QLabel *BuddyLabel(const char *caption, QWidget *buddy)
{
    auto *label = new QLabel(QString::fromUtf8(caption));
    label->setBuddy(buddy);
    return label;
}

// Lists are refilled only when their entries changed, so a selection is not lost.
void Refill(QListWidget &list, const std::vector<WideString> &items, int32_t selected)
{
    // Compares the texts shown with the wanted ones in order, so a reordered list counts as
    // changed. The row is set in both cases; -1 leaves nothing selected.
    QStringList texts;
    for (const WideString &item : items)
        texts.append(QString::fromStdU16String(item));
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown.append(list.item(i)->text());
    if (shown != texts) {
        list.clear();
        list.addItems(texts);
    }
    list.setCurrentRow(selected);
}

} // namespace

// Keeps a reference to the model, which must therefore outlive the form. The controls are made
// without a parent and get one when the grid takes them in.
TSpellcheckEditForm::TSpellcheckEditForm(SpellcheckersDialogModel &model, QWidget *owner)
    : TStdDlgForm(owner), SystemLstBx(NamedList("SystemLstBx")),
      UninstallBtn(NamedButton("UninstallBtn", "Uninstall")), UsrLexLstBx(NamedList("UsrLexLstBx")),
      AddUsrLexBtn(NamedButton("AddUsrLexBtn", "Add...")),
      RmvUsrLexBtn(NamedButton("RmvUsrLexBtn", "Remove")),
      NewUsrLexBtn(NamedButton("NewUsrLexBtn", "New...")),
      EdtLexBtn(NamedButton("EdtLexBtn", "Edit...")), MainLexLstBx(NamedList("MainLexLstBx")),
      model_(model)
{
    setObjectName(QStringLiteral("TSpellcheckEditForm"));
    setWindowTitle(QStringLiteral("Spellcheckers & Dictionaries"));
    SetHelpContext(kSpellcheckersHelp);
    // This list is for display only: it stays disabled, and FillControls leaves it out of the
    // controls it enables.
    MainLexLstBx->setEnabled(false);
    auto *grid = new QGridLayout(this);
    grid->addWidget(BuddyLabel("&Spellcheckers:", SystemLstBx), 0, 0);
    grid->addWidget(SystemLstBx, 1, 0, 5, 1);
    grid->addWidget(UninstallBtn, 1, 1);
    grid->addWidget(BuddyLabel("&User dictionaries:", UsrLexLstBx), 0, 2);
    grid->addWidget(UsrLexLstBx, 1, 2, 5, 1);
    grid->addWidget(AddUsrLexBtn, 1, 3);
    grid->addWidget(RmvUsrLexBtn, 2, 3);
    grid->addWidget(NewUsrLexBtn, 3, 3);
    grid->addWidget(EdtLexBtn, 4, 3);
    grid->addWidget(BuddyLabel("&Main dictionaries:", MainLexLstBx), 6, 0);
    grid->addWidget(MainLexLstBx, 7, 0, 1, 4);
    LeaveRoomForButtons(*grid, *this);

    connect(SystemLstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        // Picking the spellchecker that is already selected is skipped, so SelectSpellchecker runs
        // only for a real change.
        if (updating_ || row == model_.Spellchecker())
            return;
        model_.SelectSpellchecker(row);
        FillControls();
    });
    connect(UsrLexLstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        if (updating_)
            return;
        // The redraw follows because the button states may depend on which dictionary is selected.
        model_.UserDictionary = row;
        FillControls();
    });
    // Pairs each button with the model method it runs, so all of them share one handler and none
    // can miss the redraw after its action.
    const std::pair<QPushButton *, void (SpellcheckersDialogModel::*)()> actions[] = {
        {UninstallBtn, &SpellcheckersDialogModel::Uninstall},
        {AddUsrLexBtn, &SpellcheckersDialogModel::AddDictionary},
        {RmvUsrLexBtn, &SpellcheckersDialogModel::RemoveDictionary},
        {NewUsrLexBtn, &SpellcheckersDialogModel::NewDictionary},
        {EdtLexBtn, &SpellcheckersDialogModel::EditDictionary}};
    for (const auto &[button, action] : actions)
        // Copied by name: clang does not capture a structured binding itself.
        connect(button, &QPushButton::clicked, this, [this, action = action] {
            (model_.*action)();
            FillControls();
        });
    // Runs once by hand, since no signal has filled the lists yet.
    FillControls();
}

void TSpellcheckEditForm::FillControls()
{
    // Refilling and selecting rows emit currentRowChanged; the flag keeps those from being taken
    // for the user's choices and written back to the model.
    updating_ = true;
    Refill(*SystemLstBx, model_.SpellcheckerNames(), model_.Spellchecker());
    Refill(*UsrLexLstBx, model_.UserDictionaries(), model_.UserDictionary);
    Refill(*MainLexLstBx, model_.MainDictionaries(), -1);
    // The names set by NamedButton and NamedList are the keys here. Renaming a control without
    // changing the model would alter what it is told about that control.
    for (QWidget *control : std::initializer_list<QWidget *>{
             UninstallBtn, UsrLexLstBx, AddUsrLexBtn, RmvUsrLexBtn, NewUsrLexBtn, EdtLexBtn})
        control->setEnabled(model_.Enabled(control->objectName().toStdString()));
    updating_ = false;
}

bool ProgramSpellcheckersQuestions::Confirm(const WideString &text)
{
    return AskYesNo(Lines(text));
}

void ProgramSpellcheckersQuestions::Tell(const WideString &text)
{
    ShowInfoMessage(Lines(text));
}

// Offers existing files only, starting in the given folder. An empty optional means that the user
// cancelled, which the model can tell apart from a path.
std::optional<WideString> ProgramSpellcheckersQuestions::ChooseDictionary(const WideString &folder)
{
    QFileDialog dialog(nullptr, QStringLiteral("Add Dictionary"), QString::fromStdU16String(folder),
                       QStringLiteral("Dictionaries (*.tlx *.dic *.txt);;All Files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdU16String();
}

// Uses a save dialog because the file need not exist yet; the proposed path is filled in at the
// start.
std::optional<WideString>
ProgramSpellcheckersQuestions::ChooseNewDictionary(const WideString &proposed)
{
    const QString path = QFileDialog::getSaveFileName(
        nullptr, QStringLiteral("Create New User Dictionary"), QString::fromStdU16String(proposed),
        QStringLiteral("Dictionaries (*.tlx *.dic *.txt);;All Files (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdU16String();
}

// Returns false on Cancel with words untouched, as the list editor writes back only on OK.
bool ProgramSpellcheckersQuestions::EditWords(const WideString &title,
                                              std::vector<WideString> &words)
{
    StringListEditorSetup setup;
    setup.Caption = platform::WideToUtf8(title);
    setup.Label = "&Words:";
    return ShowStringListEditor(words, setup);
}

bool ShowSpellcheckersDialog()
{
    // Without a manager it returns before any backup is touched, so there is nothing to undo.
    TSpellcheckManager *manager = GetSpellcheckManager();
    if (manager == nullptr)
        return false;
    // An active backup has to be out of the way before BackupDictionaries takes this dialog's own;
    // the other order would mix the two.
    std::optional<DictionaryBackup> aside = SetAsideDictionaryBackup();
    BackupDictionaries();
    // The block ends the form, then the model, then the questions, before the changes are
    // committed or reverted. Only the result outlives it.
    bool ok = false;
    {
        ProgramSpellcheckersQuestions questions;
        SpellcheckersDialogModel model(*manager, questions);
        TSpellcheckEditForm form(model);
        ok = form.exec() == mrOk;
    }
    if (ok)
        CommitDictionaryChanges();
    else
        RevertDictionaryChanges();
    // Runs after both outcomes and must come last, once this dialog's own backup has been dealt
    // with.
    ReinstateDictionaryBackup(std::move(aside));
    return ok;
}
