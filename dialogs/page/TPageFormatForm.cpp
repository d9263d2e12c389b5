/*
 * Collects the page settings of a document on three tabs and hands them to the caller, or to the
 * default template on request. ControlChange passes each user action to model_, and UpdateControls
 * then redraws the form from the snapshot that Controls() returns, with changesAllowed_ off so
 * that the redraw is not taken for input. The constructor depends on its order: the tab builders
 * create the edits and boxes that its loops then set up, and the Apply to box is filled before the
 * first preview reads it. Two things outlive a form: the scope mode and the remembered tab.
 */
#include "dialogs/page/TPageFormatForm.h"

#include "dialogs/format/FormatDialogHost.h"
#include "dialogs/page/TLineNumForm.h"
#include "document/TDoc.h"
#include "docwindow/dialogs/ApplyToBox.h"
#include "docwindow/dialogs/ThumbnailLabel.h"
#include "editing/sections/PageFormatApplication.h"
#include "files/DialogMemory.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/UIFontScale.h"
#include "platform/fonts/FontFaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kPageSettingsHelpContext = 4000;
constexpr int kClientWidth = 500, kClientHeight = 330;
constexpr int kButtonsLeft = 350, kButtonsWidth = 140;
constexpr char kDefaultQuestion[] =
    "Do you want the current page settings to become the default page settings?";
constexpr int kEditWidth = 70, kEditHeight = 21;
constexpr int kMarginsPage = 0;
// The optional message of margins outside the printable area.
constexpr int32_t kMarginsOutsidePrintableAreaEntry = 18;
// One bit for each scope offered, at the position given by the scope's value. With scopes 0, 3 and
// 4 the mask is 1 + 8 + 16 = 25.
constexpr uint32_t kApplyToChoices =
    (1u << atWholeDocument) | (1u << atThisSection) | (1u << atSelectedSections);
// The orientation pictures: a page with a capital A, in unscaled pixels.
constexpr int kPictureShort = 26, kPictureLong = 32;
constexpr int kPictureLetterPoints = 16;
constexpr QRgb kPictureFrame = qRgb(128, 128, 128);
constexpr std::u16string_view kPictureFace = u"Times New Roman";

// Shared by the whole program and read by FillApplyTo while a form is being built, so a later
// change does not affect a form that is already open.
TPageSettingsScopeMode scopeMode = psmChoices;

// Grey is tested first; any other nonzero state counts as checked. StateOf is the way back and
// yields 0, 1 or the grey value.
Qt::CheckState CheckOf(int state)
{
    return state == kPageCheckGrey ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked;
}

int StateOf(Qt::CheckState state)
{
    return state == Qt::PartiallyChecked ? kPageCheckGrey : int(state == Qt::Checked);
}

// The 3 extra pixels bring the text level with an edit placed at the same y.
QLabel *MakeLabel(const char *text, QWidget *parent, int x, int y)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y + 3);
    return label;
}

QPixmap OrientationPicture(int width, int height)
{
    QPixmap picture(ScaleByUIFont(width), ScaleByUIFont(height));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(kPictureFrame));
    // With a one-pixel pen drawRect puts its right and bottom lines one pixel beyond the
    // rectangle's size, so the size is reduced by one. At a scale of 1, a 26 by 32 picture gets a
    // 25 by 31 rectangle, whose lines fall on columns 0 and 25 and rows 0 and 31.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont font(QString::fromStdU16String(platform::SubstituteFamily(kPictureFace)));
    font.setPointSize(kPictureLetterPoints);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, "A");
    return picture;
}

} // namespace

// The caller has to pass the returned mode back after its dialog, or the fixed scope carries over
// to dialogs opened later.
TPageSettingsScopeMode SetPageSettingsScopeMode(TPageSettingsScopeMode mode)
{
    return std::exchange(scopeMode, mode);
}

TPageFormatForm::TPageFormatForm(TDoc &doc, const TPageSetup &setup, QWidget *owner)
    : TFormEx(owner), doc_(doc)
{
    setWindowTitle("Page Settings");
    SetHelpContext(kPageSettingsHelpContext);
    setFixedSize(kClientWidth, kClientHeight);
    model_.Init(setup);

    PgCtrl = new QTabWidget(this);
    PgCtrl->setGeometry(8, 8, 330, 270);
    auto *margins = new QWidget;
    auto *paper = new QWidget;
    auto *layout = new QWidget;
    PgCtrl->addTab(margins, "Margins");
    PgCtrl->addTab(paper, "Paper");
    PgCtrl->addTab(layout, "Layout");
    BuildMarginsPage(margins);
    BuildPaperPage(paper);
    BuildLayoutPage(layout);
    // Edits up to pePageHeight in enum order are page sides and may not go below the smallest
    // page; the others start at 0. The order of TPageFormatEdit therefore matters here.
    for (int e = 0; e < kPageFormatEditCount; ++e) {
        TUpDownEdit *edit = Edits[e];
        edit->Rules().Min = e <= pePageHeight ? TwipsToUnitHundredths(kMinPageSide) : 0;
        edit->Rules().Max = TwipsToUnitHundredths(kMaxPageLength);
        edit->SetUnitTail();
        edit->OnValChange = [this, edit] { ControlChange(edit); };
    }
    for (QCheckBox *box : ChkBxs)
        connect(box, &QCheckBox::clicked, this, [this, box] { ControlChange(box); });

    auto *applyLabel = MakeLabel("&Apply to:", this, 8, 290);
    ApplyToCmbBx = new QComboBox(this);
    ApplyToCmbBx->setGeometry(70, 290, 160, 22);
    applyLabel->setBuddy(ApplyToCmbBx);
    // Filled before currentIndexChanged is connected below, because adding items changes the index
    // and PaintPreview would run before PreviewImg exists.
    FillApplyTo();

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(kButtonsLeft, 30, kButtonsWidth, 23);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(kButtonsLeft, 58, kButtonsWidth, 23);
    CopyBtn = new QPushButton("Copy", this);
    CopyBtn->setGeometry(kButtonsLeft, 96, 68, 23);
    PasteBtn = new QPushButton("Paste", this);
    PasteBtn->setGeometry(kButtonsLeft + 72, 96, 68, 23);
    auto *defaultButton = new QPushButton("&Default...", this);
    defaultButton->setGeometry(kButtonsLeft, 290, kButtonsWidth, 23);
    auto *preview = new QGroupBox("Preview", this);
    preview->setGeometry(kButtonsLeft, 130, kButtonsWidth, 148);
    PreviewImg = new QLabel(preview);
    PreviewImg->setGeometry(2, 16, 136, 130);

    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(defaultButton, &QPushButton::clicked, this, [this] { DefaultClick(); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { ControlChange(CopyBtn); });
    connect(PasteBtn, &QPushButton::clicked, this, [this] { ControlChange(PasteBtn); });
    // Qt sends activated for a choice by the user and not for changes made by code, so the
    // clearing and refilling in UpdateControls does not count as choosing a paper.
    connect(PaperCmbBx, &QComboBox::activated, this, [this] { ControlChange(PaperCmbBx); });
    connect(PortraitBtn, &QRadioButton::clicked, this, [this] { ControlChange(PortraitBtn); });
    connect(LandscapeBtn, &QRadioButton::clicked, this, [this] { ControlChange(LandscapeBtn); });
    connect(ApplyToCmbBx, &QComboBox::currentIndexChanged, this, [this] { PaintPreview(); });
    PgCtrl->setCurrentIndex(RememberedDialogs().PageFormat.Page);
    UpdateControls(nullptr);
}

TPageFormatForm::~TPageFormatForm() = default;

void TPageFormatForm::BuildMarginsPage(QWidget *page)
{
    struct Row
    {
        TPageFormatEdit Edit;
        const char *Label;
        int X, Y;
    };
    const Row rows[] = {
        {peTopMargin, "&Top:", 10, 15},          {peBottomMargin, "&Bottom:", 10, 45},
        {peLeftMargin, "&Left:", 172, 15},       {peRightMargin, "&Right:", 172, 45},
        {peHeaderDistance, "H&eader:", 10, 125}, {peFooterDistance, "&Footer:", 172, 125},
    };
    for (const Row &row : rows) {
        QLabel *label = MakeLabel(row.Label, page, row.X, row.Y);
        auto *edit = new TUpDownEdit(page);
        edit->setGeometry(row.X + 60, row.Y, kEditWidth, kEditHeight);
        label->setBuddy(edit);
        // Edits is indexed by the enum value, so the rows can be listed in any order.
        Edits[row.Edit] = edit;
        // The two side labels are kept because UpdateControls rewrites their text from the model's
        // SideLabels.
        if (row.Edit == peLeftMargin)
            LeftLbl = label;
        if (row.Edit == peRightMargin)
            RightLbl = label;
    }
    MakeLabel("From edge:", page, 10, 100);
    ChkBxs[pcMirrorMargins] = new QCheckBox("&Mirror margins", page);
    ChkBxs[pcMirrorMargins]->move(10, 80);
}

void TPageFormatForm::BuildPaperPage(QWidget *page)
{
    QLabel *paperLabel = MakeLabel("Paper &format:", page, 10, 10);
    // Takes back the 3 pixels MakeLabel adds, since this label stands above its box and not beside
    // an edit.
    paperLabel->move(10, 10);
    PaperCmbBx = new QComboBox(page);
    PaperCmbBx->setGeometry(10, 30, 305, 22);
    paperLabel->setBuddy(PaperCmbBx);
    const std::pair<TPageFormatEdit, const char *> sizes[] = {{pePageWidth, "&Width:"},
                                                              {pePageHeight, "&Height:"}};
    int y = 65;
    for (const auto &[edit, text] : sizes) {
        QLabel *label = MakeLabel(text, page, 10, y);
        Edits[edit] = new TUpDownEdit(page);
        Edits[edit]->setGeometry(70, y, kEditWidth, kEditHeight);
        label->setBuddy(Edits[edit]);
        y += 30;
    }
    auto *orientation = new QGroupBox("Orientation", page);
    orientation->setGeometry(10, 130, 305, 95);
    PortraitBtn = new QRadioButton("&Portrait", orientation);
    PortraitBtn->move(10, 25);
    LandscapeBtn = new QRadioButton("L&andscape", orientation);
    LandscapeBtn->move(10, 55);
    // The buttons are set from two separate model flags, and an exclusive group would not let the
    // checked one be cleared by code. The cost is that a click on a checked button switches it
    // off, which the UpdateControls call after the click corrects from the model.
    PortraitBtn->setAutoExclusive(false);
    LandscapeBtn->setAutoExclusive(false);
    PortraitImg = new QLabel(orientation);
    PortraitImg->setPixmap(OrientationPicture(kPictureShort, kPictureLong));
    // Both pictures share one corner of the group; UpdateControls shows each according to its
    // orientation flag.
    PortraitImg->setGeometry(150, 25, ScaleByUIFont(kPictureShort), ScaleByUIFont(kPictureLong));
    LandscapeImg = new QLabel(orientation);
    LandscapeImg->setPixmap(OrientationPicture(kPictureLong, kPictureShort));
    LandscapeImg->setGeometry(150, 25, ScaleByUIFont(kPictureLong), ScaleByUIFont(kPictureShort));
}

void TPageFormatForm::BuildLayoutPage(QWidget *page)
{
    const std::pair<TPageFormatCheck, const char *> boxes[] = {
        {pcDifferentOddEven, "Different &odd and even"},
        {pcDifferentFirstPage, "Different first &page"},
        {pcSuppressEndnotes, "&Suppress endnotes"},
    };
    int y = 15;
    for (const auto &[check, text] : boxes) {
        ChkBxs[check] = new QCheckBox(text, page);
        ChkBxs[check]->move(10, y);
        // The boxes stand at y 15, 43 and 71, which leaves y at 99 and puts the button below at
        // 109.
        y += 28;
    }
    LineNumBtn = new QPushButton("Line &Numbers...", page);
    LineNumBtn->setGeometry(10, y + 10, 140, 24);
    // The nested dialog writes straight into model_.Setup without passing through ControlChange,
    // so an OK there needs its own refresh. The change reaches the caller when this form is
    // accepted too.
    connect(LineNumBtn, &QPushButton::clicked, this, [this] {
        if (ShowLineNumbersDialog(model_.Setup))
            UpdateControls(nullptr);
    });
}

// In the two fixed modes the box gets a single item that carries its scope as data, so
// ApplyToChoice reads it just as it reads a box with choices.
void TPageFormatForm::FillApplyTo()
{
    if (scopeMode != psmChoices) {
        const bool whole = scopeMode == psmDefaultTemplate;
        ApplyToCmbBx->addItem(whole ? "Whole document" : "This section",
                              int(whole ? atWholeDocument : atThisSection));
        ApplyToCmbBx->setEnabled(false);
        return;
    }
    FillApplyToBox(*ApplyToCmbBx, doc_, kApplyToChoices);
}

// The scope is the item's data and not its index, as the box may list just some scopes: selected
// sections is 4 wherever it stands. Without a current item the data converts to 0, which means the
// whole document.
int32_t TPageFormatForm::ApplyToChoice() const
{
    return ApplyToCmbBx->currentData().toInt();
}

// Stores the sender's value in the model and then refreshes the form. An edit with invalid text
// stores nothing, so the model keeps its last good length.
void TPageFormatForm::ControlChange(QWidget *sender)
{
    if (!changesAllowed_)
        return;
    for (int e = 0; e < kPageFormatEditCount; ++e)
        if (sender == Edits[e] && Edits[e]->IsValid())
            model_.LengthTyped(TPageFormatEdit(e), Edits[e]->GetMeasure());
    for (int k = 0; k < kPageFormatCheckCount; ++k)
        if (sender == ChkBxs[k])
            model_.CheckSet(TPageFormatCheck(k), StateOf(ChkBxs[k]->checkState()));
    // The paper index counts in the PaperNames list of the last refresh. Copy first needs
    // ValidateEdits to succeed, so that the copied settings match what the edits show.
    if (sender == PaperCmbBx)
        model_.PaperChosen(PaperCmbBx->currentIndex());
    else if (sender == PortraitBtn)
        model_.OrientationChosen(poPortrait);
    else if (sender == LandscapeBtn)
        model_.OrientationChosen(poLandscape);
    else if (sender == CopyBtn && ValidateEdits())
        model_.Copy();
    else if (sender == PasteBtn)
        model_.Paste();
    UpdateControls(sender);
}

// One change can alter other controls, so the whole form is redrawn from a fresh snapshot. The
// sending edit is skipped to keep the text and cursor of someone typing; nullptr skips none.
void TPageFormatForm::UpdateControls(QWidget *sender)
{
    changesAllowed_ = false;
    const PageFormatControls c = model_.Controls();
    for (int e = 0; e < kPageFormatEditCount; ++e) {
        if (sender == Edits[e])
            continue;
        const bool blank = c.Lengths[e] == kUnsetPageSetupValue;
        Edits[e]->SetBlank(blank);
        if (!blank)
            Edits[e]->SetMeasure(c.Lengths[e]);
    }
    for (int k = 0; k < kPageFormatCheckCount; ++k) {
        // The third state is set again at each refresh, since the model decides whether a click
        // may return to grey.
        ChkBxs[k]->setTristate(model_.GreyAllowed(TPageFormatCheck(k)));
        ChkBxs[k]->setCheckState(CheckOf(c.Checks[k]));
    }
    LeftLbl->setText(c.SideLabels[0]);
    RightLbl->setText(c.SideLabels[1]);
    PaperCmbBx->clear();
    for (const AnsiString &name : c.PaperNames)
        PaperCmbBx->addItem(QString::fromStdString(name));
    PaperCmbBx->setCurrentIndex(c.PaperIndex);
    PortraitBtn->setChecked(c.Portrait);
    LandscapeBtn->setChecked(c.Landscape);
    PortraitImg->setVisible(c.Portrait);
    LandscapeImg->setVisible(c.Landscape);
    PasteBtn->setEnabled(c.PasteEnabled);
    PaintPreview();
    changesAllowed_ = true;
}

// Also runs on its own when the Apply to choice changes, because the scope is part of the request
// although it is not part of the model.
void TPageFormatForm::PaintPreview()
{
    TThumbnailRequest request;
    request.Setup = model_.Setup;
    request.Flags = kThumbnailFrame;
    request.LayoutKind = static_cast<uint8_t>(ApplyToChoice());
    ShowPageSetupThumbnail(*PreviewImg, request);
}

// The template gets the settings as they stand; the dialog stays open.
void TPageFormatForm::DefaultClick()
{
    if (!ValidateEdits())
        return;
    TPageFormatChange change;
    change.What = pfPageSetup;
    // The template takes the settings as a whole, whatever the Apply to box says.
    change.ApplyTo = atWholeDocument;
    change.PageSetup = model_.Setup;
    // The callback captures change by value, so it does not depend on this function's local
    // variable.
    FormatDialogHostSlot().Get().ApplyToDefaultTemplate(
        kDefaultQuestion, [change](TDoc &doc) { ApplyPageFormat(doc, change); });
}

void TPageFormatForm::OKClick()
{
    if (!ValidateEdits())
        return;
    // These callbacks let the model drive the view without knowing the widgets: one brings the
    // Margins tab forward, the other puts a question to the user.
    const PageFormatQuestions boxes{
        [this] { PgCtrl->setCurrentIndex(kMarginsPage); },
        [](const AnsiString &question) {
            return ShowMessageBoxOnce(question, mtConfirmation, kMarginsOutsidePrintableAreaEntry);
        }};
    const bool closes = model_.ConfirmClose(DocumentPagesHaveHeaders(doc_), boxes);
    // Refreshes before the result is tested, so that a dialog that stays open shows whatever
    // values the model now holds.
    UpdateControls(nullptr);
    if (!closes)
        return;
    // The tab is remembered on an accepted OK; Cancel leaves the earlier one in place.
    RememberedDialogs().PageFormat.Page = PgCtrl->currentIndex();
    SetModalResult(mrOk);
}

void SetPageSettingsTab(int32_t page)
{
    RememberedDialogs().PageFormat.Page = page;
}

bool ShowPageSettingsDialog(TDoc &doc, TPageSetup &setup, int32_t &scope)
{
    TPageFormatForm form(doc, setup);
    if (form.exec() != mrOk)
        return false;
    // setup and scope are written together, and just after OK. The incoming scope is not read, so
    // it does not preselect anything in the Apply to box.
    setup = form.Model().Setup;
    scope = form.ApplyToChoice();
    return true;
}
