/*
 * Runs a modal address picker as a thin view over an AddressChooser, which holds the books, the
 * entries and the selected rows. Choosing a book, or returning from the book manager, changes the
 * chooser first and then refills the list from it. Clicks in the list travel the other way:
 * SelectionChanged copies the selected rows into the chooser, then refreshes the address text and
 * the state of button 0. The filling_ flag keeps these two directions apart while the list is
 * being rebuilt.
 */
#include "output/dialogs/TChooseAddrForm.h"

#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "output/dialogs/TManageAddrBookForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

TChooseAddrForm::TChooseAddrForm(AddressChooser &chooser, QWidget *owner)
    : TStdDlgForm(owner), BookCmbBx(new QComboBox), AddrLstBx(new QListWidget),
      HintLbl(new QLabel(QStringLiteral("Hold Ctrl then click addresses to make multiple "
                                        "selections. Press Ctrl+A to select all addresses."))),
      AddrMemo(new QPlainTextEdit),
      EditMailListBtn(new QPushButton(QStringLiteral("&Manage Address Books..."))),
      chooser_(chooser)
{
    setWindowTitle(chooser_.Multiple() ? QStringLiteral("Choose Addresses")
                                       : QStringLiteral("Choose Address From Address Book"));
    AddrMemo->setReadOnly(true);
    HintLbl->setWordWrap(true);
    HintLbl->setVisible(chooser_.Multiple());
    AddrLstBx->setSelectionMode(chooser_.Multiple() ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
    // With the manager already open the button stays hidden, so this dialog cannot start it a
    // second time.
    EditMailListBtn->setVisible(!AddressBookManagerOpen());
    FillBooks();
    auto *layout = new QVBoxLayout;
    auto *bookLbl = new QLabel(QStringLiteral("Address &Book:"));
    bookLbl->setBuddy(BookCmbBx);
    auto *addressesLbl = new QLabel(QStringLiteral("&Addresses:"));
    addressesLbl->setBuddy(AddrLstBx);
    auto *selectedLbl = new QLabel(QStringLiteral("&Selected Address:"));
    selectedLbl->setBuddy(AddrMemo);
    layout->addWidget(bookLbl);
    layout->addWidget(BookCmbBx);
    layout->addWidget(addressesLbl);
    layout->addWidget(AddrLstBx, 1);
    layout->addWidget(HintLbl);
    layout->addWidget(selectedLbl);
    layout->addWidget(AddrMemo);
    auto *manage = new QHBoxLayout;
    manage->addWidget(EditMailListBtn);
    manage->addStretch(1);
    layout->addLayout(manage);
    SetStdDialogLayout(*this, layout);
    connect(EditMailListBtn, &QPushButton::clicked, this, [this] { EditMailListBtnClick(); });
    // QComboBox::activated fires for a user's choice only, so setCurrentIndex in FillBooks does
    // not call back into ChooseBook.
    connect(BookCmbBx, &QComboBox::activated, this, [this](int index) {
        chooser_.ChooseBook(index);
        FillAddresses();
    });
    connect(AddrLstBx, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(AddrLstBx, &QListWidget::itemDoubleClicked, this,
            [this] { ClickButton(AddrLstBx, 0); });
    // Comes after SetStdDialogLayout and the connections because it ends in SelectionChanged,
    // which looks up the dialog's buttons.
    FillAddresses();
}

void TChooseAddrForm::FillBooks()
{
    BookCmbBx->clear();
    // The placeholder keeps the box from being blank; it then sits at index 0, where the std::max
    // below also puts a negative BookIndex.
    if (chooser_.Books().empty())
        BookCmbBx->addItem(QStringLiteral("(No Address Books available)"));
    for (const WideString &book : chooser_.Books())
        BookCmbBx->addItem(Q(AddressBookName(book)));
    BookCmbBx->setCurrentIndex(std::max(0, chooser_.BookIndex()));
}

void TChooseAddrForm::EditMailListBtnClick()
{
    ShowManageAddrBooksDialog();
    // The folder is listed again since the manager may have added or removed books; both fills
    // must follow, as the old rows refer to the previous list.
    chooser_.ReplaceBooks(ListAddressBooks(AddressBookFolder()));
    FillBooks();
    FillAddresses();
}

void TChooseAddrForm::FillAddresses()
{
    // Clearing and reselecting emit itemSelectionChanged; without the flag the first such signal
    // would overwrite chooser_.Selected while it is still being read below.
    filling_ = true;
    AddrLstBx->clear();
    for (const TEnvAddress &entry : chooser_.Entries())
        AddrLstBx->addItem(Q(entry.title));
    // The placeholder is a row without an entry behind it, so it must not end up in Selected.
    if (chooser_.Books().empty() || chooser_.Entries().empty())
        AddrLstBx->addItem(chooser_.Books().empty()
                               ? QStringLiteral("(No Address Books available)")
                               : QStringLiteral("(No Addresses in this Address Book)"));
    AddrLstBx->setEnabled(chooser_.OkEnabled());
    for (int32_t row : chooser_.Selected)
        AddrLstBx->item(row)->setSelected(true);
    // NoUpdate moves only the focus row. With rows 1 and 3 selected in multiple mode, a plain
    // setCurrentRow(1) would drop row 3.
    if (!chooser_.Selected.empty())
        AddrLstBx->setCurrentRow(chooser_.Selected.front(), QItemSelectionModel::NoUpdate);
    filling_ = false;
    // Called by hand because the signals during the fill left the chooser alone; the text and the
    // button now catch up with the new list.
    SelectionChanged();
}

void TChooseAddrForm::SelectionChanged()
{
    // Selected is rebuilt from scratch in ascending row order, whatever order the user clicked in.
    if (!filling_ && chooser_.OkEnabled()) {
        chooser_.Selected.clear();
        for (int row = 0; row < AddrLstBx->count(); ++row)
            if (AddrLstBx->item(row)->isSelected())
                chooser_.Selected.push_back(row);
    }
    // Line ends are reduced to a single "\n" for the text box; the chooser's own text keeps its
    // "\r\n".
    AddrMemo->setPlainText(
        Q(chooser_.ShownAddress()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (QWidget *ok = DlgButtons()->Button(0))
        ok->setEnabled(chooser_.OkEnabled() && !chooser_.Selected.empty());
}

void TChooseAddrForm::keyPressEvent(QKeyEvent *event)
{
    // Select-all goes through the chooser and a refill, so model and list agree; the early return
    // keeps the base form from handling the same key again.
    if (event->matches(QKeySequence::SelectAll) && chooser_.Multiple()) {
        chooser_.SelectAll();
        FillAddresses();
        return;
    }
    TStdDlgForm::keyPressEvent(event);
}

std::vector<TEnvAddress> ChooseAddressesDialog(TEnvelopeOptions &options, bool multiple,
                                               const WideString &excluded, QWidget *owner)
{
    // The chooser is declared before the form, which keeps a reference to it, and so outlives it.
    AddressChooser chooser(options, ListAddressBooks(AddressBookFolder()), excluded, multiple);
    TChooseAddrForm form(chooser, owner);
    // Either sign of acceptance is enough: the Qt result or the form's own ModalResult. Confirm is
    // not reached on cancel.
    if (form.exec() != QDialog::Accepted && form.ModalResult() != mrOk)
        return {};
    return chooser.Confirm();
}
