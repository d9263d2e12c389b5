/*
 * Lets the user manage address books on three levels: a manager lists the books of one folder, an
 * editor changes one book, and a small dialog edits one address. The editor works on list_, a copy
 * in memory, and writes it back only on OK. Rows of the list widgets are used as indexes into the
 * vectors behind them, so a change to a vector is followed by a refill of its widget. The free
 * functions at the end open the manager or offer a new address for a book.
 */
#include "output/dialogs/TManageAddrBookForm.h"

#include "embedded/UITextIds.h"
#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/Shell.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "output/dialogs/TChooseAddrForm.h"
#include "output/dialogs/TImportCSVForm.h"
#include "platform/Unicode.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

constexpr char kBlank[] = "This value cannot be blank.";
constexpr char kNoBooks[] = "(No Address Books available)";
constexpr char kDeleteBook[] = "Are you sure that you want to delete the selected Address Book?";
constexpr char kDeleteAddresses[] =
    "Are you sure that you want to delete the selected address(es)?";
// Handed to ShowMessageBoxOnce together with kDeleteAddresses; OfferToAddAddress hands over a
// different number with its own question.
constexpr int32_t kDeleteAddressesMessage = 16;
constexpr uint32_t kManagerHelp = 36500;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// Turns the plain \n breaks of a Qt text edit into the \r\n of the address lists, so "A\nB"
// becomes "A\r\nB". The text must not hold \r\n already, or the \r would be doubled.
WideString FromEdit(const QString &text)
{
    QString lines = text;
    lines.replace(u'\n', QStringLiteral("\r\n"));
    return lines.toStdU16String();
}

} // namespace

// Copies the list of books, so the caller's vector need not outlive the call. BookCmbBx stays null
// when that list is empty, and ChosenBook tests for this.
TEditAddrForm::TEditAddrForm(const TEnvAddress &entry, QWidget *owner,
                             const std::vector<WideString> &books)
    : TStdDlgForm(owner), AddrNameEdt(new QLineEdit), AddrMemo(new QPlainTextEdit), books_(books)
{
    // Only the title decides the caption; EditEntry passes an empty entry for a new address.
    setWindowTitle(entry.title.empty() ? QStringLiteral("New Address")
                                       : QStringLiteral("Modify Address"));
    // Set before the text, so a longer title is cut to the limit as it is loaded.
    AddrNameEdt->setMaxLength(int(kMaxAddressTitle));
    AddrNameEdt->setText(Q(entry.title));
    // The reverse of FromEdit: the memo works with \n alone.
    AddrMemo->setPlainText(Q(entry.address).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto *layout = new QFormLayout;
    if (!books_.empty()) {
        BookCmbBx = new QComboBox;
        // Items go in with the order of books_, which lets ChosenBook use the box's index as an
        // index into that vector.
        for (const WideString &book : books_)
            BookCmbBx->addItem(Q(AddressBookName(book)));
        layout->addRow(QStringLiteral("Address &Book:"), BookCmbBx);
    }
    layout->addRow(QStringLiteral("Address &Title"), AddrNameEdt);
    layout->addRow(QStringLiteral("&Address:"), AddrMemo);
    SetStdDialogLayout(*this, layout);
}

// Gives the book's full entry from books_, not the shorter name shown in the box, so the result
// can go straight to LoadAddressBook and SaveAddressBook.
WideString TEditAddrForm::ChosenBook() const
{
    const int index = BookCmbBx ? BookCmbBx->currentIndex() : -1;
    return index >= 0 && size_t(index) < books_.size() ? books_[size_t(index)] : WideString();
}

// Reads the widgets afresh at each call, so it must be called while the form still exists; exec
// having returned does not matter.
TEnvAddress TEditAddrForm::Entry() const
{
    WideString address = StoredAddress(FromEdit(AddrMemo->toPlainText()));
    // Trailing breaks go before the cut to kMaxAddressText, so they use up none of it:
    // "A\r\nB\r\n" is cut down to "A\r\nB".
    while (!address.empty() && (address.back() == u'\r' || address.back() == u'\n'))
        address.pop_back();
    return {AddrNameEdt->text().trimmed().toStdU16String(), address.substr(0, kMaxAddressText)};
}

// Checks the input after the base class has handled the click, since only then does ModalResult
// tell whether the dialog is about to close with OK. Other results pass unchecked, so an
// incomplete entry can still be cancelled.
void TEditAddrForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    // Only line breaks are taken out here: a memo of "\n\n" counts as blank, one holding a single
    // space does not. The title, by contrast, is trimmed as in Entry.
    QString address = AddrMemo->toPlainText();
    address.remove(u'\n').remove(u'\r');
    // The title is tested first, so with both fields blank the focus goes to the title.
    QWidget *blank = AddrNameEdt->text().trimmed().isEmpty() ? static_cast<QWidget *>(AddrNameEdt)
                     : address.isEmpty()                     ? AddrMemo
                                                             : nullptr;
    if (blank) {
        // Withdraws the OK, which keeps the dialog open for the correction.
        SetModalResult(mrNone);
        ShowInfoMessage(kBlank);
        blank->setFocus();
    }
}

// The parameter is moved into path_, so the rest of the constructor must read path_ and not path.
// list_ can be loaded from it because path_ is declared before list_ and is therefore initialised
// first.
TEditAddrBookForm::TEditAddrBookForm(WideString path, QWidget *owner)
    : TStdDlgForm(owner), AddrLstBx(new QListWidget), AddrMemo(new QPlainTextEdit),
      NewBtn(new QPushButton(QStringLiteral("&New..."))),
      EditBtn(new QPushButton(QStringLiteral("&Modify..."))),
      DelBtn(new QPushButton(QStringLiteral("&Delete"))),
      AddBtn(new QPushButton(QStringLiteral("Import Addresses"))), path_(std::move(path)),
      list_(LoadAddressBook(path_))
{
    setWindowTitle(QStringLiteral("Edit Address Book - %1").arg(Q(AddressBookName(path_))));
    AddrMemo->setReadOnly(true);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(NewBtn);
    buttons->addWidget(EditBtn);
    buttons->addWidget(DelBtn);
    buttons->addWidget(AddBtn);
    buttons->addStretch(1);
    // setMenu does not take ownership of the menu, so the button is made its parent to free it.
    auto *importMenu = new QMenu(AddBtn);
    importMenu->addAction(QStringLiteral("From another &Quillmar Address Book..."), this,
                          [this] { ImportFromBook(); });
    importMenu->addAction(QStringLiteral("From a CSV file..."), this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QStringLiteral("Open CSV File"), QString(),
                                         QStringLiteral("Comma Separated Values Files (*.csv)"));
        // An empty name means that the file dialog was cancelled.
        if (!file.isEmpty())
            ImportFromCsv(file.toStdU16String());
    });
    AddBtn->setMenu(importMenu);
    auto *lists = new QVBoxLayout;
    auto *addressesLbl = new QLabel(QStringLiteral("&Addresses:"));
    addressesLbl->setBuddy(AddrLstBx);
    auto *selectedLbl = new QLabel(QStringLiteral("&Selected Address:"));
    selectedLbl->setBuddy(AddrMemo);
    lists->addWidget(addressesLbl);
    lists->addWidget(AddrLstBx, 1);
    lists->addWidget(selectedLbl);
    lists->addWidget(AddrMemo);
    auto *layout = new QHBoxLayout;
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    SetStdDialogLayout(*this, layout);
    connect(AddrLstBx, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
    connect(AddrLstBx, &QListWidget::itemDoubleClicked, this,
            [this] { EditEntry(AddrLstBx->currentRow()); });
    // -1 is no valid row, which EditEntry takes as a request for a new entry.
    connect(NewBtn, &QPushButton::clicked, this, [this] { EditEntry(-1); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditEntry(AddrLstBx->currentRow()); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    Fill({});
}

// Rebuilds the list widget from list_ and selects the entry titled select. Without a match the
// first row is taken, or -1 for an empty list. The loop does not stop at a match, so among equal
// titles the last one wins.
void TEditAddrBookForm::Fill(const WideString &select)
{
    AddrLstBx->clear();
    int row = list_.empty() ? -1 : 0;
    for (size_t i = 0; i < list_.size(); ++i) {
        AddrLstBx->addItem(Q(list_[i].title));
        if (list_[i].title == select)
            row = int(i);
    }
    AddrLstBx->setCurrentRow(row);
    // The signal comes only when the current row changes. In an empty book it goes from -1 to -1,
    // and without this call Modify and Delete would stay enabled.
    ShowSelected();
}

// Brings the memo and the two buttons that need a selection into line with the current row. The
// row is checked against list_ as well as against -1, since the signal may arrive while the widget
// is being refilled.
void TEditAddrBookForm::ShowSelected()
{
    const int row = AddrLstBx->currentRow();
    const bool any = row >= 0 && size_t(row) < list_.size();
    AddrMemo->setPlainText(
        any ? Q(list_[size_t(row)].address).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            : QString());
    EditBtn->setEnabled(any);
    DelBtn->setEnabled(any);
}

void TEditAddrBookForm::Store(const TEnvAddress &entry, int32_t replacing)
{
    // A copy, because entry may refer to an element of list_ that the erase below removes or
    // shifts.
    TEnvAddress added = entry;
    // The old version leaves before the list is normalised, so the edited entry is not compared
    // with its own former self.
    if (replacing >= 0 && size_t(replacing) < list_.size())
        list_.erase(list_.begin() + replacing);
    list_.push_back(added);
    NormalizeAddressList(list_);
    // The entry's title may have gained a number: find it by its address among its kin.
    WideString select = added.title;
    // Compares titles only up to the first " (". If the added title is "Smith (2)", the prefix is
    // "Smith", and a kept "Smith (3)" with the same address is found. Without a hit the title as
    // entered is selected.
    for (const TEnvAddress &kept : list_)
        if (kept.address == added.address &&
            Q(kept.title).startsWith(Q(added.title).section(QStringLiteral(" ("), 0, 0)))
            select = kept.title;
    Fill(select);
}

void TEditAddrBookForm::ImportFromBook()
{
    // The book being edited is itself in the folder, so one book or none means there is nothing to
    // import from.
    if (ListAddressBooks(AddressBookFolder()).size() <= 1) {
        ShowInfoMessage("No other Quillmar Address Book is available. Note that you can only "
                        "import addresses from proprietary Quillmar Address Books.");
        return;
    }
    // The chosen entries join list_ only; the file changes when this dialog is confirmed. An empty
    // choice adds nothing, but the list is still normalised and the selection returns to the first
    // row.
    const std::vector<TEnvAddress> chosen =
        ChooseAddressesDialog(GetOptionsHolder().Envelopes, true, path_, this);
    list_.insert(list_.end(), chosen.begin(), chosen.end());
    NormalizeAddressList(list_);
    Fill({});
}

void TEditAddrBookForm::ImportFromCsv(const WideString &file)
{
    const std::optional<std::vector<TEnvAddress>> imported =
        ImportAddressesFromCSV(file, GetOptionsHolder().Envelopes, this);
    // No value means no import took place, so the list and its selection stay untouched. An import
    // of zero entries does go on and is reported as 0.
    if (!imported)
        return;
    list_.insert(list_.end(), imported->begin(), imported->end());
    NormalizeAddressList(list_);
    Fill({});
    // Counts the entries read from the file, not the length of list_ after normalising.
    ShowInfoMessageFmtInt("Imported %d address(es).", int32_t(imported->size()));
}

// Whether the row exists is settled before the dialog opens and decides both what it shows and
// what Store does: a valid row is replaced, anything else is appended. Cancelling leaves list_ as
// it was.
void TEditAddrBookForm::EditEntry(int32_t row)
{
    const bool existing = row >= 0 && size_t(row) < list_.size();
    TEditAddrForm form(existing ? list_[size_t(row)] : TEnvAddress{}, this);
    if (form.exec() == mrOk)
        Store(form.Entry(), existing ? row : -1);
}

void TEditAddrBookForm::DeleteSelected()
{
    const int row = AddrLstBx->currentRow();
    if (row < 0 || size_t(row) >= list_.size())
        return;
    if (ShowMessageBoxOnce(kDeleteAddresses, mtConfirmation, kDeleteAddressesMessage) != mrYes)
        return;
    list_.erase(list_.begin() + row);
    // Selects the entry that moved up into the gap, or the new last one. With A, B and C, deleting
    // B at row 1 selects C; deleting C at row 2 leaves two entries, so B is selected.
    Fill(size_t(row) < list_.size() ? list_[size_t(row)].title
                                    : (list_.empty() ? WideString() : list_.back().title));
}

void TEditAddrBookForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    // Reached only with OK, after the base class has set the result. This is where imports, edits
    // and deletions made in the dialog reach the file together.
    const Status saved = SaveAddressBook(path_, list_);
    if (!saved) {
        // The old book stays as it was; the dialog stays open to try again.
        SetModalResult(mrNone);
        ShowFileErrorMessage(path_, feWriteFile);
    }
}

// Books are created, edited and deleted on disk at once, so this form has nothing to confirm and
// Close simply ends it with mrCancel.
TManageAddrBookForm::TManageAddrBookForm(QWidget *owner)
    : TFormEx(owner), FldrEdt(new QLineEdit), AvailLstBx(new QListWidget),
      EditBtn(new QPushButton(QStringLiteral("&Edit..."))),
      DelBtn(new QPushButton(QStringLiteral("&Delete")))
{
    setObjectName(QStringLiteral("ManageAddrBookForm"));
    setWindowTitle(QStringLiteral("Address Books"));
    SetHelpContext(kManagerHelp);
    FldrEdt->setReadOnly(true);
    auto *view = new QPushButton(QStringLiteral("&View..."));
    auto *add = new QPushButton(QStringLiteral("&New..."));
    auto *close = new QPushButton(QStringLiteral("Close"));
    auto *folder = new QHBoxLayout;
    folder->addWidget(FldrEdt, 1);
    folder->addWidget(view);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(EditBtn);
    buttons->addWidget(DelBtn);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *lists = new QHBoxLayout;
    lists->addWidget(AvailLstBx, 1);
    lists->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folder);
    auto *availLbl = new QLabel(QStringLiteral("Available Address &Books:"));
    availLbl->setBuddy(AvailLstBx);
    layout->addWidget(availLbl);
    layout->addLayout(lists, 1);
    connect(view, &QPushButton::clicked, this, [this] {
        std::error_code error;
        // The folder may have been removed since the last Refresh. The overload with an error code
        // reports failure without throwing out of the click handler.
        std::filesystem::create_directories(platform::WideToUtf8(AddressBookFolder()), error);
        ShowInExplorer(AddressBookFolder());
    });
    connect(add, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(AvailLstBx, &QListWidget::itemDoubleClicked, this, [this] { EditBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(close, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    Refresh();
}

// Reads the folder again and rebuilds books_ and the list. select is a book's path; without it the
// current selection is kept by name, since row numbers may have shifted.
void TManageAddrBookForm::Refresh(const WideString &select)
{
    const WideString folder = AddressBookFolder();
    std::error_code error;
    std::filesystem::create_directories(platform::WideToUtf8(folder), error);
    FldrEdt->setText(Q(folder));
    // Must be read before the list is cleared below, which deletes the current item.
    const QString kept = select.empty() && AvailLstBx->currentItem()
                             ? AvailLstBx->currentItem()->text()
                             : Q(select.empty() ? WideString() : AddressBookName(select));
    books_ = ListAddressBooks(folder);
    AvailLstBx->clear();
    for (const WideString &book : books_)
        AvailLstBx->addItem(Q(AddressBookName(book)));
    const bool any = !books_.empty();
    // This row is only a notice and has no counterpart in books_. The click handlers therefore
    // check the row against books_.size(), which rejects row 0 here.
    if (!any)
        AvailLstBx->addItem(QString::fromUtf8(kNoBooks));
    AvailLstBx->setEnabled(any);
    EditBtn->setEnabled(any);
    DelBtn->setEnabled(any);
    if (any) {
        // A name that is gone, such as that of a deleted book, falls back to the first row.
        const auto found = AvailLstBx->findItems(kept, Qt::MatchExactly);
        AvailLstBx->setCurrentItem(found.isEmpty() ? AvailLstBx->item(0) : found.front());
    }
}

bool TManageAddrBookForm::CreateBook(const QString &name)
{
    QString file = name.trimmed();
    // The extension is taken off in any case and put back in lower case, so "Home", "Home.txt" and
    // "Home.TXT" all lead to "Home.txt".
    if (file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        file.chop(4);
    // A bare name keeps the book inside its folder.
    if (file.isEmpty() || file.contains(u'/') || file == QStringLiteral("..") ||
        file.startsWith(u'.'))
        return false;
    // The name is joined on directly, so AddressBookFolder must end with a separator.
    const WideString path = AddressBookFolder() + file.toStdU16String() + u".txt";
    std::error_code error;
    // Without this test the save below would replace an existing book with an empty one. If the
    // lookup itself fails, exists gives false and the save decides.
    if (std::filesystem::exists(platform::WideToUtf8(path), error))
        return false;
    if (!SaveAddressBook(path, {}))
        return false;
    // Passing the path selects the new book in the list.
    Refresh(path);
    return true;
}

void TManageAddrBookForm::NewBtnClick()
{
    const WideString proposed = NewAddressBookName(AddressBookFolder());
    // Drops the four characters of ".txt", which the proposed name must therefore end with;
    // CreateBook adds them again.
    QString name = Q(proposed).chopped(4);
    // Asks until a book is made or the user cancels. name keeps the refused text, so it can be
    // corrected instead of typed again.
    for (;;) {
        bool ok = false;
        name = QInputDialog::getText(this, QStringLiteral("Create New Address Book"),
                                     QStringLiteral("Address book name:"), QLineEdit::Normal, name,
                                     &ok);
        if (!ok || CreateBook(name))
            return;
        ShowInfoMessage("All Address Books should be saved to their assigned folder:\r\"" +
                        platform::WideToUtf8(AddressBookFolder()) + "\"");
    }
}

void TManageAddrBookForm::EditBtnClick()
{
    const int row = AvailLstBx->currentRow();
    if (row < 0 || size_t(row) >= books_.size())
        return;
    TEditAddrBookForm editor(books_[size_t(row)], this);
    editor.exec();
    // Runs after OK and Cancel alike and finds the edited book again by its name.
    Refresh();
}

void TManageAddrBookForm::DelBtnClick()
{
    const int row = AvailLstBx->currentRow();
    // The question comes last in the condition, so it is asked only for a row that stands for a
    // real book.
    if (row < 0 || size_t(row) >= books_.size() || !AskYesNo(kDeleteBook))
        return;
    std::error_code error;
    // The error is not looked at; Refresh reads the folder anew, so a book that could not be
    // removed is listed again.
    std::filesystem::remove(platform::WideToUtf8(books_[size_t(row)]), error);
    Refresh();
    // Refresh has gone back to the first row, as the deleted name is missing. This moves on to the
    // neighbour: after deleting row 2 of three books, two remain and min(2, 1) selects row 1. A
    // disabled list holds only the notice.
    if (AvailLstBx->isEnabled())
        AvailLstBx->setCurrentRow(std::min(row, AvailLstBx->count() - 1));
}

// Looks through the application's visible windows by type, so no flag has to be kept in step with
// the manager opening and closing.
bool AddressBookManagerOpen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && dynamic_cast<const TManageAddrBookForm *>(window) != nullptr;
    });
}

void ShowManageAddrBooksDialog()
{
    TManageAddrBookForm form;
    form.exec();
}

bool EnsureAddressBooks()
{
    if (!ListAddressBooks(AddressBookFolder()).empty())
        return true;
    if (AskYesNo("No address books are currently available.\rCreating Address Books is easy "
                 "with the Address Book Editor.\rWould you like to launch the Address Book "
                 "Editor right now?"))
        ShowManageAddrBooksDialog();
    return false;
}

void OfferToAddAddress(const WideString &address)
{
    constexpr int32_t kAddAddressEntry = 9;
    // Nothing is asked for an empty address or for one already in a book.
    if (address.empty() || AddressInBooks(ListAddressBooks(AddressBookFolder()), address))
        return;
    // EnsureAddressBooks is reached only after Yes. If it finds no books it returns false, and
    // this offer ends even when the user has just made one.
    if (ShowMessageBoxOnceFmtW(GetUIText(kTextYouHaveJustCreatedAnEnvelope), address,
                               mtConfirmation, kAddAddressEntry) != mrYes ||
        !EnsureAddressBooks())
        return;
    // The first line serves as the proposed title: "Head Office\r\n1 High Street" gives "Head
    // Office". For a single line, find returns npos and substr takes the whole address.
    const WideString title = address.substr(0, address.find(u"\r\n"));
    TEditAddrForm form({title, address}, nullptr, ListAddressBooks(AddressBookFolder()));
    if (form.exec() != mrOk || form.ChosenBook().empty())
        return;
    // The book is loaded only now, after the dialog, so the entry is added to its present content.
    std::vector<TEnvAddress> book = LoadAddressBook(form.ChosenBook());
    book.push_back(form.Entry());
    NormalizeAddressList(book);
    if (!SaveAddressBook(form.ChosenBook(), book))
        ShowFileErrorMessage(form.ChosenBook(), feWriteFile);
}
