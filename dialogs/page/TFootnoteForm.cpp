/*
 * Shows the footnote and endnote options and hands them back to the caller's data on Insert or
 * Apply. The constructor loads the model from that data, builds the controls and connects them so
 * that the user's changes reach the model; UpdateControls then shows the model's state for the
 * current kind. Close() copies the settings, kind, custom mark and scope into the data before the
 * form ends with mrOk. Two actions do not wait for it: the font button writes the mark attributes
 * into the data, and Convert changes the document.
 */
#include "dialogs/page/TFootnoteForm.h"

#include "dialogs/format/FormatDialogs.h"
#include "dialogs/page/TConvertNotesForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/notes/NoteSelection.h"
#include "docwindow/dialogs/ApplyToBox.h"
#include "forms/TUpDownEdit.h"
#include "foundation/ModalResult.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kFootnotesHelpContext = 37600;
constexpr int32_t kMarkFontHelpContext = 14000;
constexpr int32_t kMarkFontFlags = 1;
constexpr int kClientWidth = 420, kClientHeight = 330;
// A bit mask with one bit per scope that the "Apply changes to" box is asked to offer.
constexpr uint32_t kApplyToChoices =
    (1u << atWholeDocument) | (1u << atThisSection) | (1u << atSelectedSections);

QLabel *MakeLabel(const char *text, QWidget *parent, int x, int y)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    // Callers pass the y of the field beside the label, and the text is set 3 pixels lower than
    // that field's top edge.
    label->move(x, y + 3);
    return label;
}

QComboBox *MakeBox(QWidget *parent, int x, int y, int width)
{
    auto *box = new QComboBox(parent);
    box->setGeometry(x, y, width, 22);
    return box;
}

QPushButton *MakeButton(const char *text, QWidget *parent, int y)
{
    auto *button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(320, y, 90, 24);
    return button;
}

void Fill(QComboBox *box, const std::vector<AnsiString> &texts, int32_t index)
{
    box->clear();
    for (const AnsiString &text : texts)
        box->addItem(QString::fromStdString(text));
    // Qt sends activated only when the user picks an entry, so filling a box and setting its index
    // here does not run the handlers that write to the model.
    box->setCurrentIndex(index);
}

// The main text holds the caret and every range of the selection.
bool SelectionInMainText(const TDoc &doc)
{
    return doc.StoryOfPar(doc.Caret.Par) == spMain && !IsNotesSelection(doc) &&
           doc.EditedHeaderFooter == kNoHandle;
}

} // namespace

TFootnoteForm::TFootnoteForm(TDoc &doc, TFootnoteDialogData &data, bool optionsMode, QWidget *owner)
    : TFormEx(owner), doc_(doc), data_(data)
{
    setWindowTitle("Footnote & Endnote");
    SetHelpContext(kFootnotesHelpContext);
    setFixedSize(kClientWidth, kClientHeight);
    model_.Init(data.Notes.Footnotes, data.Notes.Endnotes, data.Kind);

    auto *location = new QGroupBox("Location", this);
    location->setGeometry(10, 5, 300, 80);
    // Both radio buttons share the group box as parent, which is what makes Qt treat them as
    // mutually exclusive.
    FootnoteBtn = new QRadioButton("&Footnotes:", location);
    FootnoteBtn->move(10, 22);
    EndnoteBtn = new QRadioButton("&Endnotes:", location);
    EndnoteBtn->move(10, 50);
    FootnoteLocCmbBx = MakeBox(location, 110, 20, 180);
    EndnoteLocCmbBx = MakeBox(location, 110, 48, 180);
    // Each kind has its own location box, filled once; later changes of kind only switch which of
    // the two is enabled.
    Fill(FootnoteLocCmbBx, model_.LocationTexts(kFootnoteKind),
         model_.LocationIndex(kFootnoteKind));
    Fill(EndnoteLocCmbBx, model_.LocationTexts(kEndnoteKind), model_.LocationIndex(kEndnoteKind));

    auto *format = new QGroupBox("Format", this);
    format->setGeometry(10, 90, 300, 150);
    // The assignment inside the call keeps the new box in its member while making it the label's
    // buddy, so the label's shortcut key moves the focus to the box. The other labelled fields use
    // the same pattern.
    MakeLabel("Number for&mat:", format, 10, 20)
        ->setBuddy(FormatCmbBx = MakeBox(format, 110, 20, 180));
    for (const WideString &text : model_.NumberFormatTexts())
        FormatCmbBx->addItem(QString::fromStdU16String(text));
    MakeLabel("&Custom mark:", format, 10, 50)->setBuddy(CustomMarkEdt = new QLineEdit(format));
    CustomMarkEdt->setGeometry(110, 50, 180, 22);
    CustomMarkEdt->setText(QString::fromStdU16String(data.CustomMark));
    StartEdt = new TUpDownEdit(format);
    StartEdt->setGeometry(110, 80, 80, 22);
    StartEdt->Rules().Min = 1;
    StartEdt->Rules().Max = kMaxNoteStart;
    StartEdt->Rules().SepDigits = 0;
    StartEdt->SetIncrement(1);
    MakeLabel("S&tart at:", format, 10, 80)->setBuddy(StartEdt);
    MakeLabel("&Numbering:", format, 10, 112)
        ->setBuddy(NumberingCmbBx = MakeBox(format, 110, 112, 180));
    auto *font = new QPushButton("F&ont...", this);
    font->setGeometry(10, 250, 90, 24);

    MakeLabel("Appl&y changes to:", this, 10, 290)
        ->setBuddy(ApplyToCmbBx = MakeBox(this, 130, 290, 180));
    FillApplyToBox(*ApplyToCmbBx, doc, kApplyToChoices);

    InsertBtn = MakeButton("&Insert", this, 10);
    CancelBtn = MakeButton("Cancel", this, 40);
    ApplyBtn = MakeButton("&Apply", this, 70);
    ConvertBtn = MakeButton("Con&vert...", this, 110);
    const bool inMain = SelectionInMainText(doc);
    // Inserting needs the caret and selection in the main text, and the custom mark goes with
    // inserting. Apply stays available elsewhere, as it only changes settings.
    InsertBtn->setEnabled(inMain);
    CustomMarkEdt->setEnabled(inMain);
    ConvertBtn->setEnabled(!CollectNotes(doc, spFootnotes).empty() ||
                           !CollectNotes(doc, spEndnotes).empty());
    // Options mode offers no inserting, so Apply takes over the default role and the top place.
    // The hidden mark edit also makes Close() write an empty custom mark.
    if (optionsMode) {
        InsertBtn->hide();
        CustomMarkEdt->hide();
        ApplyBtn->setDefault(true);
        ApplyBtn->move(320, 10);
    } else {
        InsertBtn->setDefault(true);
    }

    // Qt sends clicked for the user's action but not for setChecked, so UpdateControls can set
    // both buttons without coming back here.
    connect(FootnoteBtn, &QRadioButton::clicked, this, [this] {
        model_.KindChosen(kFootnoteKind);
        UpdateControls();
    });
    connect(EndnoteBtn, &QRadioButton::clicked, this, [this] {
        model_.KindChosen(kEndnoteKind);
        UpdateControls();
    });
    connect(FootnoteLocCmbBx, &QComboBox::activated, this,
            [this](int i) { model_.LocationChosen(kFootnoteKind, i); });
    connect(EndnoteLocCmbBx, &QComboBox::activated, this,
            [this](int i) { model_.LocationChosen(kEndnoteKind, i); });
    // The refresh is needed because the start number is shown in the chosen number format.
    connect(FormatCmbBx, &QComboBox::activated, this, [this](int i) {
        model_.NumberFormatChosen(i);
        UpdateControls();
    });
    connect(NumberingCmbBx, &QComboBox::activated, this,
            [this](int i) { model_.NumberingChosen(i); });
    StartEdt->OnValChange = [this] {
        // Input that is not valid never reaches the model, and neither does a change reported
        // while UpdateControls is filling the controls.
        if (changesAllowed_ && StartEdt->IsValid())
            model_.Chosen().StartNumber = StartEdt->Value();
    };
    connect(font, &QPushButton::clicked, this, [this] {
        // The marks are chosen by the kind current at the moment of the click, not at
        // construction.
        TCharAttrs &marks =
            model_.Kind() == kEndnoteKind ? data_.Notes.EndnoteMarks : data_.Notes.FootnoteMarks;
        // The font dialog works on a copy, so the marks change only when it reports success.
        TCharAttrs edited = marks;
        if (ShowFontFormatDialog(edited, kMarkFontFlags, kMarkFontHelpContext))
            marks = edited;
    });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { Close(fdInsert); });
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { Close(fdApply); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(ConvertBtn, &QPushButton::clicked, this, [this] { ConvertBtnClick(); });
    UpdateControls();
}

void TFootnoteForm::UpdateControls()
{
    // Turned off while the controls are being set, so that showing a value is not taken for the
    // user typing one.
    changesAllowed_ = false;
    const bool endnotes = model_.Kind() == kEndnoteKind;
    FootnoteBtn->setChecked(!endnotes);
    EndnoteBtn->setChecked(endnotes);
    FootnoteLocCmbBx->setEnabled(!endnotes);
    EndnoteLocCmbBx->setEnabled(endnotes);
    FormatCmbBx->setCurrentIndex(model_.NumberFormatIndex());
    StartEdt->Rules().NumberStyle = model_.Chosen().NumberFormat;
    // A stored start of 0 shows as 1 and one above kMaxNoteStart shows as that maximum; the flag
    // keeps the clamped number from being written back here.
    StartEdt->SetValue(std::clamp(model_.Chosen().StartNumber, 1, kMaxNoteStart));
    // Refilled for each kind, because endnotes have fewer numbering entries than footnotes.
    Fill(NumberingCmbBx, model_.NumberingTexts(), model_.NumberingIndex());
    changesAllowed_ = true;
}

void TFootnoteForm::ConvertBtnClick()
{
    if (ShowConvertNotesDialog(doc_))
        CancelBtn->setText("Close");
}

void TFootnoteForm::Close(TFootnoteDialogResult result)
{
    // A start number that fails validation keeps the form open, and nothing below is written.
    if (!StartEdt->Validate())
        return;
    data_.Notes.Footnotes = model_.Footnotes;
    data_.Notes.Endnotes = model_.Endnotes;
    data_.Kind = model_.Kind();
    // Must be read while the form is still showing: in Qt a child of a hidden window reports that
    // it is not visible, and the typed mark would then be dropped.
    data_.CustomMark =
        CustomMarkEdt->isVisible() ? CustomMarkEdt->text().toStdU16String() : WideString();
    // Read from the entry's data because its index in the box need not equal the scope number.
    data_.Scope = ApplyToCmbBx->currentData().toInt();
    // Insert and Apply both end with mrOk, so this value is what tells them apart.
    result_ = result;
    SetModalResult(mrOk);
}

TFootnoteDialogResult ShowFootnotesDialog(TDoc &doc, TFootnoteDialogData &data, bool optionsMode)
{
    TFootnoteForm form(doc, data, optionsMode);
    // Any ending other than mrOk gives fdCancel, without looking at the form's result.
    return form.exec() == mrOk ? form.Result() : fdCancel;
}
