#pragma once
// The address-book editor in choose mode: the book box, the addresses by title (several
// may be selected in multiple mode, Ctrl+A selects all), the selected address below; a
// double click confirms. The rules live in AddressChooser.
#include "forms/TStdDlgForm.h"
#include "output/AddressChooser.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TChooseAddrForm : public TStdDlgForm
{
public:
    TChooseAddrForm(AddressChooser &chooser, QWidget *owner = nullptr);

    QComboBox *BookCmbBx;
    QListWidget *AddrLstBx;
    QLabel *HintLbl;
    QPlainTextEdit *AddrMemo;
    // "&Manage Address Books...": hidden while the manager is open.
    QPushButton *EditMailListBtn;
    // Opens the manager, then lists the books as they are afterwards.
    void EditMailListBtnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FillBooks();
    void FillAddresses();
    void SelectionChanged();

    AddressChooser &chooser_;
    bool filling_ = false;
};

// ChooseAddressesDialog: the chosen entries, empty when cancelled or when no book exists.
std::vector<TEnvAddress> ChooseAddressesDialog(TEnvelopeOptions &options, bool multiple,
                                               const WideString &excluded = {},
                                               QWidget *owner = nullptr);
