#pragma once
// The envelope dialog: one typed addressee or several chosen from an address book, the
// return address (or none), the envelope's size and the address positions, the feed
// method; Print prints the envelopes, "&Add to Document" appends them to a document.
#include "document/TCharAttrs.h"
#include "forms/TFormEx.h"
#include "output/AddressBooks.h"
#include "output/EnvelopeLayout.h"

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDoc;
struct TEnvelopeOptions;

struct EnvelopeFormHooks
{
    // The document "&Add to Document" appends to (made when none is open).
    std::function<TDoc *()> targetDocument;
    // The addresses chosen from a book; empty when cancelled.
    std::function<std::vector<TEnvAddress>()> chooseAddresses;
    // One address chosen from a book (the delivery or the return address); nothing when
    // cancelled.
    std::function<std::optional<TEnvAddress>()> chooseAddress;
    // The font chosen for an address style, from the format given; nothing when cancelled.
    std::function<std::optional<TCharAttrs>(const TCharAttrs &)> chooseFont;
    // The active document, whose selected envelopes may be printed; may be null.
    std::function<TDoc *()> activeDocument;
};

class TEnvelopeForm : public TFormEx
{
public:
    TEnvelopeForm(TEnvelopeOptions &options, EnvelopeFormHooks hooks, QWidget *owner = nullptr);

    QRadioButton *AddresseeRadBtn1;
    QRadioButton *AddresseeRadBtn2;
    QRadioButton *AddresseeRadBtn3;
    QPlainTextEdit *DelivAddrMemo;
    QLabel *MailListLbl;
    QPushButton *SelectBtn;
    QPushButton *SelectDelivBtn;
    QPushButton *SelectRetBtn;
    QPlainTextEdit *RetAddrMemo;
    QCheckBox *OmitChkBx;
    QComboBox *SizeCmbBx;
    QSpinBox *WidthUpDnEdt;
    QSpinBox *HeightUpDnEdt;
    QSpinBox *DelivAddrLeftUpDnEdt;
    QSpinBox *DelivAddrTopUpDnEdt;
    QSpinBox *RetAddrLeftUpDnEdt;
    QSpinBox *RetAddrTopUpDnEdt;
    QLabel *DelivAddrLeftLbl2;
    QLabel *DelivAddrTopLbl2;
    QLabel *RetAddrLeftLbl2;
    QLabel *RetAddrTopLbl2;
    QComboBox *FeedCmbBx;
    QRadioButton *FaceUpRadBtn;
    QRadioButton *FaceDnRadBtn;
    QPushButton *PrintBtn;
    QPushButton *AddToDocBtn;
    QPushButton *PreviewBtn;
    QPushButton *DelivAddrFntBtn;
    QPushButton *RetAddrFntBtn;
    QWidget *AddressPanel;
    QWidget *ReturnPanel;
    QWidget *OptionPanel;
    // The sketch of the envelope with its address blocks and stamp.
    QLabel *PreviewPaintBx;

    // The delivery addresses of the chosen mode.
    std::vector<WideString> Deliveries() const;
    WideString ReturnAddress() const;
    // The input checks; false with the message shown and the focus on the field.
    bool ValidateEnvelopeInput();
    void SetChosen(std::vector<TEnvAddress> chosen);

private:
    void UpdateEnvelopeForm();
    void PreviewPaintBxPaint();
    // One address from a book written into the memo.
    void ChooseInto(QPlainTextEdit &memo);
    void ShowEnvelopePreview();
    // The font dialog on the address style (36 delivery, 37 return) of the template.
    void AddrFntBtnClick(int32_t style);
    void ControlChange();
    void OKBtnClick(int32_t action);

    TEnvelopeOptions &options_;
    EnvelopeFormHooks hooks_;
    TEnvelopeSizeBox sizes_;
    std::vector<TEnvAddress> chosen_;
    TDoc *selectedEnvelopes_ = nullptr; // the document whose envelopes mode 3 prints
    bool arranging_ = false;
};

void ShowEnvelopeDialog(TEnvelopeOptions &options, EnvelopeFormHooks hooks, QWidget *owner);
