#pragma once
// The address-book dialogs: the manager of the books in the address-book folder, the
// editor of one book, and the dialog of one address.
#include "forms/TFormEx.h"
#include "forms/TStdDlgForm.h"
#include "output/AddressBooks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TEditAddrForm : public TStdDlgForm
{
public:
    // With books, the entry goes into one of them, chosen in a box of their names.
    TEditAddrForm(const TEnvAddress &entry, QWidget *owner = nullptr,
                  const std::vector<WideString> &books = {});
    QLineEdit *AddrNameEdt;
    QPlainTextEdit *AddrMemo;
    QComboBox *BookCmbBx = nullptr;
    // The book chosen; empty without books.
    WideString ChosenBook() const;
    // The entry as confirmed: an empty line of the address kept as a line of one space.
    TEnvAddress Entry() const;
    void ButtonClick(QObject *sender, int32_t index) override;

private:
    std::vector<WideString> books_;
};

class TEditAddrBookForm : public TStdDlgForm
{
public:
    explicit TEditAddrBookForm(WideString path, QWidget *owner = nullptr);
    QListWidget *AddrLstBx;
    QPlainTextEdit *AddrMemo;
    QPushButton *NewBtn;
    QPushButton *EditBtn;
    QPushButton *DelBtn;
    QPushButton *AddBtn;

    std::vector<TEnvAddress> &Addresses() { return list_; }
    // "Import Addresses": the entries chosen from another book, or those of a CSV file;
    // added and normalised.
    void ImportFromBook();
    void ImportFromCsv(const WideString &file);
    // Adds or replaces an entry, normalises the list and selects it by its final title.
    void Store(const TEnvAddress &entry, int32_t replacing);
    void DeleteSelected();
    void ButtonClick(QObject *sender, int32_t index) override;

private:
    void Fill(const WideString &select);
    void ShowSelected();
    void EditEntry(int32_t row);

    WideString path_;
    std::vector<TEnvAddress> list_;
};

class TManageAddrBookForm : public TFormEx
{
public:
    explicit TManageAddrBookForm(QWidget *owner = nullptr);
    QLineEdit *FldrEdt;
    QListWidget *AvailLstBx;
    QPushButton *EditBtn;
    QPushButton *DelBtn;

    void Refresh(const WideString &select = {});
    // Makes an empty book of that bare name (".txt" appended); false for a name that is
    // empty, holds a folder part or names an existing book.
    bool CreateBook(const QString &name);
    const std::vector<WideString> &Books() const { return books_; }

private:
    void NewBtnClick();
    void EditBtnClick();
    void DelBtnClick();

    std::vector<WideString> books_;
};

void ShowManageAddrBooksDialog();
// While the manager is open the chooser offers no way to open it again.
bool AddressBookManagerOpen();
// Whether address books exist; when none does, asks whether to open the manager and opens
// it on Yes. A book made there counts at the next call.
bool EnsureAddressBooks();
// After an envelope for one addressee: an address no book holds is offered for one of
// them (optional message); Yes asks for its title and book and saves it there.
void OfferToAddAddress(const WideString &address);
