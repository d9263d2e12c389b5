/*
 * Runs the modal envelope dialog directly on the caller's TEnvelopeOptions, so an edit is kept
 * there as soon as it is made. Most option controls report to ControlChange, which copies them
 * into the options and then calls UpdateEnvelopeForm to write the options back to the controls and
 * redraw the sketch; arranging_ stops that second step from starting the first again. Addresses
 * stay in the memos and in chosen_ until Deliveries and ReturnAddress collect them. Print, Add to
 * Document and Preview all call ValidateEnvelopeInput before they use the first delivery address.
 * Work outside the dialog, such as address books, fonts and documents, goes through hooks that may
 * be left empty.
 */
#include "output/dialogs/TEnvelopeForm.h"

#include "document/TDoc.h"
#include "docwindow/dialogs/ThumbnailLabel.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/text/TextConversions.h"
#include "output/EnvelopeAddressFonts.h"
#include "output/Envelopes.h"
#include "output/dialogs/TManageAddrBookForm.h"
#include "platform/Unicode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr char kBlank[] = "This value cannot be blank.";
constexpr char kNoAddresses[] =
    "No addresses are currently selected. Please select addresses and try again.";
constexpr char kNoReturn[] = "Please specify return address, or check the \"Omit\" box.";
constexpr uint32_t kHelpContext = 37000;
// Both buttons share OKBtnClick; the action tells it which one was pressed.
constexpr int kActionPrint = 1;
constexpr int kActionAdd = 2;
constexpr QSize kPreviewSize{160, 110};

// Builds a spin box whose limits come from EnvelopeRangeOf, so the box cannot hold a value outside
// them. Width and height step by 20; the positions are shares of 10000, so their step of 100 moves
// an address by one percent of the side. The box has no parent yet; the layout it is put into
// gives it one.
QSpinBox *RangeBox(TEnvelopeValue value, const QString &suffix)
{
    auto *box = new QSpinBox;
    const TEnvelopeRange range = EnvelopeRangeOf(value);
    box->setRange(range.min, range.max);
    box->setSuffix(suffix);
    box->setSingleStep(value == TEnvelopeValue::Width || value == TEnvelopeValue::Height ? 20
                                                                                         : 100);
    return box;
}

// Trimming makes a memo with nothing but spaces or blank lines come out empty, which is what the
// checks for missing addresses rely on. Qt separates lines with a bare line feed, while the
// addresses here use CR LF, so "A" and "B" on two lines become "A\r\nB".
WideString MemoText(const QPlainTextEdit &memo)
{
    QString text = memo.toPlainText().trimmed();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text.toStdU16String();
}

} // namespace

TEnvelopeForm::TEnvelopeForm(TEnvelopeOptions &options, EnvelopeFormHooks hooks, QWidget *owner)
    : TFormEx(owner),
      AddresseeRadBtn1(new QRadioButton(QStringLiteral("Create envelope for a &single addressee"))),
      AddresseeRadBtn2(
          new QRadioButton(QStringLiteral("Create envelopes for &multiple addressees"))),
      AddresseeRadBtn3(
          new QRadioButton(QStringLiteral("Print envelope(s) selected in the document"))),
      DelivAddrMemo(new QPlainTextEdit), MailListLbl(new QLabel),
      SelectBtn(new QPushButton(QStringLiteral("Select delivery addresses..."))),
      SelectDelivBtn(new QPushButton(QStringLiteral("Select delivery address..."))),
      SelectRetBtn(new QPushButton(QStringLiteral("Select return address..."))),
      RetAddrMemo(new QPlainTextEdit), OmitChkBx(new QCheckBox(QStringLiteral("&Omit"))),
      SizeCmbBx(new QComboBox),
      WidthUpDnEdt(RangeBox(TEnvelopeValue::Width, QStringLiteral(" tw"))),
      HeightUpDnEdt(RangeBox(TEnvelopeValue::Height, QStringLiteral(" tw"))),
      DelivAddrLeftUpDnEdt(RangeBox(TEnvelopeValue::DeliveryLeft, QStringLiteral(" /10000"))),
      DelivAddrTopUpDnEdt(RangeBox(TEnvelopeValue::DeliveryTop, QStringLiteral(" /10000"))),
      RetAddrLeftUpDnEdt(RangeBox(TEnvelopeValue::ReturnLeft, QStringLiteral(" /10000"))),
      RetAddrTopUpDnEdt(RangeBox(TEnvelopeValue::ReturnTop, QStringLiteral(" /10000"))),
      DelivAddrLeftLbl2(new QLabel), DelivAddrTopLbl2(new QLabel), RetAddrLeftLbl2(new QLabel),
      RetAddrTopLbl2(new QLabel), FeedCmbBx(new QComboBox),
      FaceUpRadBtn(new QRadioButton(QStringLiteral("Face &up"))),
      FaceDnRadBtn(new QRadioButton(QStringLiteral("Fa&ce down"))),
      PrintBtn(new QPushButton(QStringLiteral("Print"))),
      AddToDocBtn(new QPushButton(QStringLiteral("&Add to Document"))),
      PreviewBtn(new QPushButton(QStringLiteral("Preview"))),
      DelivAddrFntBtn(new QPushButton(QStringLiteral("&Font..."))),
      RetAddrFntBtn(new QPushButton(QStringLiteral("Fo&nt..."))), AddressPanel(new QWidget),
      ReturnPanel(new QWidget), OptionPanel(new QGroupBox(QStringLiteral("Options"))),
      PreviewPaintBx(new QLabel), options_(options), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("EnvelopeForm"));
    setWindowTitle(QStringLiteral("Envelopes"));
    SetHelpContext(kHelpContext);
    AddresseeRadBtn1->setChecked(true);
    DelivAddrMemo->setTabChangesFocus(true);
    RetAddrMemo->setTabChangesFocus(true);
    // The stored address holds bars in place of line breaks. The carriage returns are dropped
    // after the conversion because the memo wants bare line feeds; MemoText puts them back when
    // the text is read.
    RetAddrMemo->setPlainText(
        QString::fromStdU16String(BarsToLineBreaksW(options_.RetAddr)).replace(u'\r', QString()));
    OmitChkBx->setChecked(options_.Flags[0] != 0);
    for (int feed = 0; feed < 6; ++feed)
        FeedCmbBx->addItem(QStringLiteral("Feed method %1").arg(feed + 1));
    // The flag is a stored byte and may exceed the six entries; a 9, for example, selects index 5,
    // the last one.
    FeedCmbBx->setCurrentIndex(std::clamp<int>(options_.Flags[1], 0, 5));
    (options_.Flags[2] ? FaceUpRadBtn : FaceDnRadBtn)->setChecked(true);
    // The third mode is enabled only when there is an active document in which
    // FindEnvelopesToPrint finds something. The plain pointer is kept until OKBtnClick, so that
    // document has to stay alive while the dialog is open.
    TDoc *active = hooks_.activeDocument ? hooks_.activeDocument() : nullptr;
    if (active && FindEnvelopesToPrint(*active)) {
        selectedEnvelopes_ = active;
        AddresseeRadBtn3->setChecked(true);
    } else {
        AddresseeRadBtn3->setEnabled(false);
    }

    auto *modes = new QVBoxLayout;
    modes->addWidget(AddresseeRadBtn1);
    modes->addWidget(AddresseeRadBtn2);
    modes->addWidget(AddresseeRadBtn3);
    auto *addresses = new QFormLayout(AddressPanel);
    addresses->setContentsMargins(0, 0, 0, 0);
    auto *deliveryRow = new QHBoxLayout;
    deliveryRow->addWidget(DelivAddrMemo, 1);
    deliveryRow->addWidget(SelectDelivBtn, 0, Qt::AlignTop);
    auto *deliveryLbl = new QLabel(QStringLiteral("&Delivery address:"));
    deliveryLbl->setBuddy(DelivAddrMemo);
    addresses->addRow(deliveryLbl, deliveryRow);
    addresses->addRow(MailListLbl, SelectBtn);
    auto *returnRow = new QHBoxLayout(ReturnPanel);
    returnRow->setContentsMargins(0, 0, 0, 0);
    auto *returnLbl = new QLabel(QStringLiteral("&Return address:"));
    returnLbl->setBuddy(RetAddrMemo);
    returnRow->addWidget(returnLbl, 0, Qt::AlignTop);
    returnRow->addWidget(RetAddrMemo, 1);
    auto *returnButtons = new QVBoxLayout;
    returnButtons->addWidget(SelectRetBtn);
    returnButtons->addWidget(OmitChkBx);
    returnButtons->addStretch(1);
    returnRow->addLayout(returnButtons);
    auto *optionRows = new QFormLayout(OptionPanel);
    optionRows->addRow(QStringLiteral("Envelope si&ze:"), SizeCmbBx);
    optionRows->addRow(QStringLiteral("Width:"), WidthUpDnEdt);
    optionRows->addRow(QStringLiteral("Height:"), HeightUpDnEdt);
    // Puts a position's spin box and its distance label side by side; UpdateEnvelopeForm fills the
    // label whenever the size or the share changes.
    const auto shareRow = [optionRows](const QString &text, QSpinBox *box, QLabel *distance) {
        auto *row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(distance);
        optionRows->addRow(text, row);
    };
    shareRow(QStringLiteral("Delivery address from left:"), DelivAddrLeftUpDnEdt,
             DelivAddrLeftLbl2);
    shareRow(QStringLiteral("Delivery address from top:"), DelivAddrTopUpDnEdt, DelivAddrTopLbl2);
    shareRow(QStringLiteral("Return address from left:"), RetAddrLeftUpDnEdt, RetAddrLeftLbl2);
    shareRow(QStringLiteral("Return address from top:"), RetAddrTopUpDnEdt, RetAddrTopLbl2);
    auto *fonts = new QHBoxLayout;
    fonts->addWidget(DelivAddrFntBtn);
    fonts->addWidget(RetAddrFntBtn);
    fonts->addWidget(PreviewBtn);
    optionRows->addRow(QString(), fonts);
    optionRows->addRow(QStringLiteral("Feed:"), FeedCmbBx);
    auto *faces = new QHBoxLayout;
    faces->addWidget(FaceUpRadBtn);
    faces->addWidget(FaceDnRadBtn);
    optionRows->addRow(QString(), faces);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Close"));
    buttons->addStretch(1);
    buttons->addWidget(PrintBtn);
    buttons->addWidget(AddToDocBtn);
    buttons->addWidget(close);
    PrintBtn->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addWidget(AddressPanel);
    layout->addWidget(ReturnPanel);
    auto *optionsAndPreview = new QHBoxLayout;
    optionsAndPreview->addWidget(OptionPanel, 1);
    PreviewPaintBx->setFixedSize(kPreviewSize);
    optionsAndPreview->addWidget(PreviewPaintBx, 0, Qt::AlignTop);
    layout->addLayout(optionsAndPreview);
    layout->addLayout(buttons);

    // FaceDnRadBtn needs no connection, as switching between the two face buttons toggles
    // FaceUpRadBtn as well. A change of mode toggles two buttons and can run ControlChange twice,
    // which does no harm because it reads every control afresh.
    for (QRadioButton *mode : {AddresseeRadBtn1, AddresseeRadBtn2, AddresseeRadBtn3, FaceUpRadBtn})
        connect(mode, &QRadioButton::toggled, this, [this] { ControlChange(); });
    connect(OmitChkBx, &QCheckBox::toggled, this, [this] { ControlChange(); });
    // The activated signal comes only from a choice by the user, so refilling the list in
    // UpdateEnvelopeForm does not lead back here.
    connect(SizeCmbBx, &QComboBox::activated, this, [this](int index) {
        int32_t width = options_.Width, height = options_.Height;
        // A chosen size goes straight into the options instead of through ControlChange, because
        // the spin boxes still show the old size and would overwrite the new one. When Choose
        // returns false the size stays as it was, and the update below puts the list back to match
        // it.
        if (sizes_.Choose(index, width, height)) {
            options_.Width = width;
            options_.Height = height;
        }
        UpdateEnvelopeForm();
    });
    // The valueChanged signal also fires when the program sets a value, so UpdateEnvelopeForm
    // raises arranging_ before it touches these boxes.
    for (QSpinBox *box : {WidthUpDnEdt, HeightUpDnEdt, DelivAddrLeftUpDnEdt, DelivAddrTopUpDnEdt,
                          RetAddrLeftUpDnEdt, RetAddrTopUpDnEdt})
        connect(box, &QSpinBox::valueChanged, this, [this] { ControlChange(); });
    connect(FeedCmbBx, &QComboBox::activated, this, [this] { ControlChange(); });
    connect(SelectBtn, &QPushButton::clicked, this, [this] {
        if (hooks_.chooseAddresses)
            SetChosen(hooks_.chooseAddresses());
    });
    connect(SelectDelivBtn, &QPushButton::clicked, this, [this] { ChooseInto(*DelivAddrMemo); });
    // Asking for a return address implies that one is wanted, so Omit is cleared first, even if
    // the choice is then cancelled.
    connect(SelectRetBtn, &QPushButton::clicked, this, [this] {
        OmitChkBx->setChecked(false);
        ChooseInto(*RetAddrMemo);
    });
    connect(PreviewBtn, &QPushButton::clicked, this, [this] { ShowEnvelopePreview(); });
    connect(DelivAddrFntBtn, &QPushButton::clicked, this,
            [this] { AddrFntBtnClick(kEnvelopeAddressStyle); });
    connect(RetAddrFntBtn, &QPushButton::clicked, this,
            [this] { AddrFntBtnClick(kEnvelopeReturnStyle); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { OKBtnClick(kActionPrint); });
    connect(AddToDocBtn, &QPushButton::clicked, this, [this] { OKBtnClick(kActionAdd); });
    connect(close, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Until this call the spin boxes do not show the stored sizes and positions. A ControlChange
    // that ran earlier would copy their initial values over the options.
    UpdateEnvelopeForm();
    DelivAddrMemo->setFocus();
}

// Copies the whole set of controls on each signal rather than finding out which one changed, then
// refreshes the form so that labels, size list and sketch follow the new values.
void TEnvelopeForm::ControlChange()
{
    // While UpdateEnvelopeForm is setting the boxes one after another, some still hold old values.
    // Without this return, setting a new width would fire a signal that stores the old height from
    // the next box over the new one.
    if (arranging_)
        return;
    SetEnvelopeValue(options_, TEnvelopeValue::Width, WidthUpDnEdt->value());
    SetEnvelopeValue(options_, TEnvelopeValue::Height, HeightUpDnEdt->value());
    SetEnvelopeValue(options_, TEnvelopeValue::DeliveryLeft, DelivAddrLeftUpDnEdt->value());
    SetEnvelopeValue(options_, TEnvelopeValue::DeliveryTop, DelivAddrTopUpDnEdt->value());
    SetEnvelopeValue(options_, TEnvelopeValue::ReturnLeft, RetAddrLeftUpDnEdt->value());
    SetEnvelopeValue(options_, TEnvelopeValue::ReturnTop, RetAddrTopUpDnEdt->value());
    options_.Flags[0] = OmitChkBx->isChecked() ? 1 : 0;
    // A combo box without a current entry reports -1, which would turn into 255 in the byte.
    options_.Flags[1] = uint8_t(std::max(0, FeedCmbBx->currentIndex()));
    options_.Flags[2] = FaceUpRadBtn->isChecked() ? 1 : 0;
    UpdateEnvelopeForm();
}

// Brings the controls in line with the options and the chosen mode, in that direction only. It can
// be called after any change to options_ or chosen_, and the flag is held from the first control
// to the sketch.
void TEnvelopeForm::UpdateEnvelopeForm()
{
    arranging_ = true;
    const bool single = AddresseeRadBtn1->isChecked();
    const bool selected = AddresseeRadBtn3->isChecked();
    DelivAddrMemo->setEnabled(single);
    SelectDelivBtn->setEnabled(single);
    SelectBtn->setEnabled(AddresseeRadBtn2->isChecked());
    // Envelopes of the document bring their own addresses, size and position.
    AddressPanel->setVisible(!selected);
    ReturnPanel->setVisible(!selected);
    OptionPanel->setVisible(!selected);
    PreviewPaintBx->setVisible(!selected);
    AddToDocBtn->setVisible(!selected);
    MailListLbl->setText(QStringLiteral("%1 address(es) selected").arg(chosen_.size()));
    // The size goes to sizes_ first, since the entries and the index read next are those for that
    // size. The list is emptied and filled anew on every pass.
    sizes_.ShowSize(options_.Width, options_.Height);
    SizeCmbBx->clear();
    for (const AnsiString &item : sizes_.Items())
        SizeCmbBx->addItem(QString::fromUtf8(item.c_str()));
    SizeCmbBx->setCurrentIndex(sizes_.ItemIndex());
    WidthUpDnEdt->setValue(options_.Width);
    HeightUpDnEdt->setValue(options_.Height);
    DelivAddrLeftUpDnEdt->setValue(options_.DA_Left);
    DelivAddrTopUpDnEdt->setValue(options_.DA_Top);
    RetAddrLeftUpDnEdt->setValue(options_.RA_Left);
    RetAddrTopUpDnEdt->setValue(options_.RA_Top);
    // The distance each share gives, in the current measurement unit.
    const auto distance = [](const char *side, int32_t length, int32_t share) {
        // The share is in ten-thousandths of the side: a length of 9000 and a share of 2500 give
        // 2250, with any fraction cut off. The product is taken in 64 bits because at a share of
        // 10000 a length above 214748 would overflow 32 bits.
        return QStringLiteral("of %1 (%2)")
            .arg(QLatin1String(side),
                 QString::fromStdString(FormatMeasure(int32_t(int64_t(length) * share / 10000))));
    };
    DelivAddrLeftLbl2->setText(distance("width", options_.Width, options_.DA_Left));
    DelivAddrTopLbl2->setText(distance("height", options_.Height, options_.DA_Top));
    RetAddrLeftLbl2->setText(distance("width", options_.Width, options_.RA_Left));
    RetAddrTopLbl2->setText(distance("height", options_.Height, options_.RA_Top));
    // The memo turns read-only instead of being cleared, so the address is still there when Omit
    // is unticked.
    RetAddrMemo->setReadOnly(OmitChkBx->isChecked());
    PreviewPaintBxPaint();
    arranging_ = false;
}

// Describes the envelope as a page of its own size. The request only points at options_, so the
// sketch shows the values that are current at the time of the call.
void TEnvelopeForm::PreviewPaintBxPaint()
{
    TThumbnailRequest request;
    request.Setup.PageWidth = options_.Width;
    request.Setup.PageHeight = options_.Height;
    request.Flags = kThumbnailFrame | kThumbnailEnvelope;
    request.Envelope = &options_;
    ShowPageSetupThumbnail(*PreviewPaintBx, request);
}

// A hook that is not set counts as a cancelled choice, and in both cases the memo keeps its text.
// Otherwise the chosen address replaces all of it, without the carriage returns.
void TEnvelopeForm::ChooseInto(QPlainTextEdit &memo)
{
    const std::optional<TEnvAddress> chosen =
        hooks_.chooseAddress ? hooks_.chooseAddress() : std::nullopt;
    if (chosen)
        memo.setPlainText(QString::fromStdU16String(chosen->address).replace(u'\r', QString()));
}

// The style's current font is handed to the hook as the starting point, and the template is
// written only if a font comes back.
void TEnvelopeForm::AddrFntBtnClick(int32_t style)
{
    if (!hooks_.chooseFont)
        return;
    if (const std::optional<TCharAttrs> font =
            hooks_.chooseFont(EnvelopeAddressFont(options_, style)))
        StoreEnvelopeAddressFont(options_, style, *font);
}

void TEnvelopeForm::ShowEnvelopePreview()
{
    // Validation has to come before Deliveries().front() below, which needs at least one address.
    // The third mode has no address of its own to show here.
    if (AddresseeRadBtn3->isChecked() || !ValidateEnvelopeInput())
        return;
    QImage image;
    // The style list belongs to this document, so the document must live until the image is drawn.
    // Without a template the image is made with no style list. Of several addressees only the
    // first is shown.
    const std::unique_ptr<TDoc> fonts = LoadEnvelopeAddressTemplate(options_);
    if (!EnvelopePreviewImage(Deliveries().front(), ReturnAddress(), EnvelopeSettingsOf(options_),
                              image, fonts ? &fonts->Styles() : nullptr))
        return;
    QDialog window(this);
    window.setWindowTitle(QStringLiteral("Preview"));
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("PreviewPicture"));
    picture->setPixmap(QPixmap::fromImage(image));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(picture);
    window.exec();
}

// Replaces the earlier selection instead of adding to it, so an empty list leaves nobody selected.
// The refresh updates the count in MailListLbl.
void TEnvelopeForm::SetChosen(std::vector<TEnvAddress> chosen)
{
    chosen_ = std::move(chosen);
    UpdateEnvelopeForm();
}

// In the first mode the result has one entry, or none if the memo is blank. Otherwise it is the
// chosen list in its order, with the texts neither trimmed nor checked.
std::vector<WideString> TEnvelopeForm::Deliveries() const
{
    std::vector<WideString> deliveries;
    if (AddresseeRadBtn1->isChecked()) {
        const WideString typed = MemoText(*DelivAddrMemo);
        if (!typed.empty())
            deliveries.push_back(typed);
    } else {
        for (const TEnvAddress &entry : chosen_)
            deliveries.push_back(entry.address);
    }
    return deliveries;
}

// An omitted address is passed on as an empty string. Validation therefore looks at the check box
// too, to tell an omitted address from one left blank by mistake.
WideString TEnvelopeForm::ReturnAddress() const
{
    return OmitChkBx->isChecked() ? WideString() : MemoText(*RetAddrMemo);
}

// Stops at the first problem, so the user sees one message at a time. A true result in the first
// or second mode means Deliveries() is not empty, which the callers count on when they take its
// front. The return address is checked in any mode, so the third mode must be handled before
// calling this.
bool TEnvelopeForm::ValidateEnvelopeInput()
{
    if (AddresseeRadBtn1->isChecked() && MemoText(*DelivAddrMemo).empty()) {
        ShowInfoMessage(kBlank);
        DelivAddrMemo->setFocus();
        return false;
    }
    if (AddresseeRadBtn2->isChecked() && chosen_.empty()) {
        ShowInfoMessage(kNoAddresses);
        SelectBtn->setFocus();
        return false;
    }
    if (!OmitChkBx->isChecked() && MemoText(*RetAddrMemo).empty()) {
        ShowInfoMessage(kNoReturn);
        RetAddrMemo->setFocus();
        return false;
    }
    return true;
}

void TEnvelopeForm::OKBtnClick(int32_t action)
{
    // Saved before any check, so the typed text is kept even when validation fails or Omit is
    // ticked. Closing with the Close button does not get here and leaves the stored address alone.
    options_.RetAddr = LineBreaksToBarsW(MemoText(*RetAddrMemo));
    // The address fields are hidden in this mode, so their checks are skipped and the document's
    // own envelopes are printed.
    if (AddresseeRadBtn3->isChecked()) {
        if (action == kActionPrint && selectedEnvelopes_)
            PrintSelectedEnvelopes(*selectedEnvelopes_, EnvelopeFeedOf(options_));
        SetModalResult(mrOk);
        return;
    }
    if (!ValidateEnvelopeInput())
        return;
    const TEnvelopeSettings settings = EnvelopeSettingsOf(options_);
    // Kept in a local until the end because styles points into it and is used by both printing and
    // filling.
    const std::unique_ptr<TDoc> fonts = LoadEnvelopeAddressTemplate(options_);
    const TStyleList *styles = fonts ? &fonts->Styles() : nullptr;
    // Decides only whether the address is offered to the book below. The target document is asked
    // for after validation and only for Add to Document, since that hook may create a document.
    bool made = false;
    if (action == kActionPrint) {
        made = PrintEnvelopes(Deliveries(), ReturnAddress(), settings, EnvelopeFeedOf(options_),
                              styles);
    } else if (TDoc *doc = hooks_.targetDocument ? hooks_.targetDocument() : nullptr) {
        FillEnvelopes(*doc, Deliveries(), ReturnAddress(), settings, false, styles);
        made = true;
    }
    // Only a typed address is offered; those of the second mode were already chosen from a book.
    if (made && AddresseeRadBtn1->isChecked())
        OfferToAddAddress(Deliveries().front());
    SetModalResult(mrOk);
}

// The options must outlive the dialog, which edits them through a reference. Size, position and
// feed changes remain in them even if the user closes without printing.
void ShowEnvelopeDialog(TEnvelopeOptions &options, EnvelopeFormHooks hooks, QWidget *owner)
{
    TEnvelopeForm form(options, std::move(hooks), owner);
    form.exec();
}
