/*
 * Asks where a page number goes and sketches the result. There is no model here: the widgets hold
 * the choice, Choice() reads it back, and UpdatePreview redraws the sketch when position or
 * alignment changes. The format button works apart from that path, since its callback acts on the
 * document at once and OK or Cancel has no effect on it.
 */
#include "dialogs/page/TPageNumForm.h"

#include "docwindow/dialogs/ThumbnailLabel.h"
#include "foundation/ModalResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr uint32_t kPageNumbersHelpContext = 21000;
constexpr const char *kPositions[] = {"Top of page (Header)", "Bottom of page (Footer)"};
// The index of an entry is the value stored in Alignment, so the order has to match the alignment
// constants. In the same way entry 0 of the positions means the top.
constexpr const char *kAlignments[] = {"Left", "Center", "Right", "Inside", "Outside"};

} // namespace

TPageNumForm::TPageNumForm(const TPageNumberChoice &choice, const TPageSetup &setup,
                           std::function<bool()> format, QWidget *owner)
    : TFormEx(owner), setup_(setup), format_(std::move(format))
{
    setWindowTitle("Page Numbers");
    SetHelpContext(kPageNumbersHelpContext);
    setFixedSize(420, 200);
    auto *positionLbl = new QLabel("&Position:", this);
    positionLbl->move(10, 10);
    PositionBox = new QComboBox(this);
    PositionBox->setGeometry(10, 28, 200, 24);
    for (const char *text : kPositions)
        PositionBox->addItem(text);
    PositionBox->setCurrentIndex(choice.Top ? 0 : 1);
    positionLbl->setBuddy(PositionBox);
    auto *alignmentLbl = new QLabel("&Alignment:", this);
    alignmentLbl->move(10, 62);
    AlignmentBox = new QComboBox(this);
    AlignmentBox->setGeometry(10, 80, 200, 24);
    for (const char *text : kAlignments)
        AlignmentBox->addItem(text);
    // An alignment beyond the list becomes Right. Passed on as it is, it would leave the box
    // without a selection, and Choice would turn the index -1 into 255.
    AlignmentBox->setCurrentIndex(choice.Alignment <= paOutside ? choice.Alignment : paRight);
    alignmentLbl->setBuddy(AlignmentBox);
    FirstPageChkBx = new QCheckBox("&Show number on first page", this);
    FirstPageChkBx->move(10, 118);
    FirstPageChkBx->setChecked(choice.OnFirstPage);
    auto *previewLbl = new QLabel("Preview", this);
    previewLbl->move(230, 10);
    PreviewImg = new QLabel(this);
    PreviewImg->setGeometry(230, 28, 80, 110);

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(325, 10, 85, 26);
    ok->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setGeometry(325, 40, 85, 26);
    FormatBtn = new QPushButton("&Format...", this);
    FormatBtn->setGeometry(10, 160, 100, 26);
    // Connected after the boxes are filled and PreviewImg exists, because adding the first item
    // already changes the index and UpdatePreview needs the label.
    connect(PositionBox, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    connect(AlignmentBox, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    connect(FormatBtn, &QPushButton::clicked, this, [this] { FormatBtnClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    UpdatePreview();
}

TPageNumberChoice TPageNumForm::Choice() const
{
    TPageNumberChoice choice;
    choice.Top = PositionBox->currentIndex() == 0;
    choice.Alignment = static_cast<uint8_t>(AlignmentBox->currentIndex());
    choice.OnFirstPage = FirstPageChkBx->isChecked();
    return choice;
}

// The format change is the document's already; Cancel no longer undoes anything.
void TPageNumForm::FormatBtnClick()
{
    // An empty callback makes the button do nothing, and a callback that reports no change leaves
    // the Cancel text alone.
    if (format_ && format_())
        CancelBtn->setText("Close");
}

void TPageNumForm::UpdatePreview()
{
    // The request holds a pointer to this local, so it has to live until the thumbnail call below
    // returns.
    TThumbnailPageNumber number;
    number.AtBottom = PositionBox->currentIndex() == 1;
    number.Alignment = static_cast<uint8_t>(AlignmentBox->currentIndex());
    TThumbnailRequest request;
    // This is the copy taken when the form was built, so a later format change in the document
    // does not alter it.
    request.Setup = setup_;
    request.Flags = kThumbnailFrame;
    request.PageNumber = &number;
    ShowPageSetupThumbnail(*PreviewImg, request);
}

bool ShowInsertPageNumbersDialog(TPageNumberChoice &choice, const TPageSetup &setup,
                                 const std::function<bool()> &format)
{
    TPageNumForm form(choice, setup, format);
    if (form.exec() != mrOk)
        return false;
    // Cancel leaves choice untouched, but a format change made meanwhile stays in the document.
    choice = form.Choice();
    return true;
}
