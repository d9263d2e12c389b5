/*
 * Edits a paragraph record through a model: each control hands its change to model_, and Changed
 * then refills the form from it, so rules that tie fields together show at once. Boxes and checks
 * report through Qt signals that only the user raises, while the value edits share EditChanged,
 * which ignores calls made during a fill. In unset mode a field may have no value, shown as an
 * empty control or a half-set check. The caller's record is replaced only after OK.
 */
#include "dialogs/format/TParFormatForm.h"

#include "dialogs/format/BordersDialogs.h"
#include "dialogs/format/FormatDialogControls.h"
#include "dialogs/format/FormatDialogHost.h"
#include "dialogs/format/FormatDialogs.h"
#include "dialogs/format/TabsDialogs.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TParFormatClipboard.h"
#include "document/selection/SelectionFormats.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "forms/TDlgButtons.h"
#include "forms/TValEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/UITextCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr char kDefaultQuestion[] =
    "Do you want the current paragraph settings to become the default paragraph settings?";
constexpr int kOutlineLevels = 9;
constexpr int kStandardButtonPercent = 75;
constexpr int32_t kDefaultTabStep = 720;

// Row 0 is body text and rows 1 to 9 are the levels, ten rows in all; the row goes to the model as
// it is, through SetOutlineRow.
QComboBox *OutlineBox()
{
    QComboBox *box = ChoiceBox("OutlineBx", {"Body text"});
    for (int level = 1; level <= kOutlineLevels; ++level)
        box->addItem(UiText("Level %1").arg(level));
    return box;
}

// Gives no value both for empty and for invalid text, so a caller that must tell them apart has to
// look at the text too, as EditChanged does. The number is in the units of the edit's own rules,
// not yet in twips.
std::optional<int32_t> TypedValue(const TValEdit &edit)
{
    if (edit.text().isEmpty() || !edit.IsValid())
        return std::nullopt;
    return ReadValue(edit.Rules(), edit.text().toStdU16String());
}

// The standard buttons three quarters as wide as usual: this dialog has more of them.
void NarrowStandardButtons(TDlgButtons &buttons)
{
    // Multiplied before dividing, since this is integer arithmetic: a width of 80 becomes 6000 /
    // 100 = 60, while 75 / 100 on its own would be 0.
    buttons.Metrics().buttonWidth = buttons.Metrics().buttonWidth * kStandardButtonPercent / 100;
    buttons.Rebuild();
}

} // namespace

// The order matters: the pages create the controls that the Connect functions and OfferClears use,
// LayOut needs the pages and MoreBtn, and the first fill comes last, when everything it writes to
// exists.
TParFormatForm::TParFormatForm(const TParAttrs &attrs, int32_t flags, int32_t helpContext,
                               QWidget *owner)
    : TFormatDialogForm("Paragraph Format", helpContext, RememberedDialogs().ParagraphFormatPage,
                        owner),
      model_(attrs, flags)
{
    setObjectName(QStringLiteral("TParFormatForm"));
    NarrowStandardButtons(*DlgButtons());
    PageControl->addTab(MakeIndentsPage(), UiText("  Indents && Intervals  "));
    PageControl->addTab(MakeBreaksPage(), UiText("  Line && Page Breaks  "));
    MoreBtn = new QPushButton(UiText("More"));
    auto *more = new QMenu(MoreBtn);
    more->addAction(UiText("&Tabs..."), this, [this] { TabsClick(); });
    more->addAction(UiText("&Borders && Shading..."), this, [this] { BordersClick(); });
    MoreBtn->setMenu(more);
    LayOut(nullptr, MoreBtn);
    ConnectBoxes();
    ConnectEdits();
    OfferClears();
    OutlineBx->setEnabled((flags & pfNoOutlineLevel) == 0);
    // Refill and not Fill, so that Filling() is true and EditChanged ignores the values being
    // written.
    Refill();
}

QWidget *TParFormatForm::MakeIndentsPage()
{
    auto *page = new QWidget;
    AlignBx = ChoiceBox("AlignBx", {"Left", "Centered", "Right", "Justified"});
    OutlineBx = OutlineBox();
    LIEdt = MakeEdit("LIEdt", IndentEditRules(false));
    RIEdt = MakeEdit("RIEdt", IndentEditRules(false));
    FIBx = ChoiceBox("FIBx", {"(none)", "Indent", "Outdent"});
    FIEdt = MakeEdit("FIEdt", IndentEditRules(true));
    // The tail is set after MakeEdit has already called Loaded, so Loaded runs once more with the
    // units in place.
    for (TValEdit *edit : {LIEdt, RIEdt, FIEdt}) {
        edit->SetUnitTail();
        edit->Loaded();
    }
    SBEdt = MakeEdit("SBEdt", SpaceEditRules());
    SAEdt = MakeEdit("SAEdt", SpaceEditRules());
    LSpBx =
        ChoiceBox("LSpBx", {"Single", "1.5 lines", "Double", "At least", "Exactly", "Multiple"});
    // The rules for single spacing are just a start; FillEdits swaps them for those of the current
    // choice.
    LSpEdt = MakeEdit("LSpEdt", LineSpacingEditRules(TLineSpacingChoice::Single));
    ContextBx = MakeCheck("ContextBx", "Don't add space between paragraphs of the same st&yle",
                          pfContextualSpacing);
    auto *grid = new QGridLayout(page);
    grid->addWidget(BuddyCaption("&Alignment:", AlignBx), 0, 0);
    grid->addWidget(AlignBx, 0, 1);
    grid->addWidget(BuddyCaption("&Outline level:", OutlineBx), 0, 2);
    grid->addWidget(OutlineBx, 0, 3);
    grid->addWidget(BuddyCaption("&Left:", LIEdt), 1, 0);
    grid->addWidget(LIEdt, 1, 1);
    grid->addWidget(BuddyCaption("&First line:", FIBx), 1, 2);
    grid->addWidget(FIBx, 1, 3);
    grid->addWidget(BuddyCaption("&Right:", RIEdt), 2, 0);
    grid->addWidget(RIEdt, 2, 1);
    grid->addWidget(BuddyCaption("a&t:", FIEdt), 2, 2);
    grid->addWidget(FIEdt, 2, 3);
    grid->addWidget(BuddyCaption("&Before:", SBEdt), 3, 0);
    grid->addWidget(SBEdt, 3, 1);
    grid->addWidget(BuddyCaption("Line &spacing:", LSpBx), 3, 2);
    grid->addWidget(LSpBx, 3, 3);
    grid->addWidget(BuddyCaption("Aft&er:", SAEdt), 4, 0);
    grid->addWidget(SAEdt, 4, 1);
    grid->addWidget(LSpEdt, 4, 3);
    grid->addWidget(ContextBx, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);
    return page;
}

QWidget *TParFormatForm::MakeBreaksPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    KWNChkBx = MakeCheck("KWNChkBx", "Keep with &next paragraph", pfKeepWithNext);
    IntactBx = MakeCheck("IntactBx", "Keep lines &together", pfKeepTogether);
    BreakBx = MakeCheck("BreakBx", "Page &break before", pfPageBreakBefore);
    WOBx = MakeCheck("WOBx", "&Widow/Orphan control", pfWidowControl);
    HyphBx = MakeCheck("HyphBx", "Do not &hyphenate", pfNoHyphenation);
    NumBx = MakeCheck("NumBx", "&Suppress line numbers", pfNoLineNumbers);
    for (QCheckBox *box : {KWNChkBx, IntactBx, BreakBx, WOBx, HyphBx, NumBx})
        column->addWidget(box);
    column->addStretch();
    return page;
}

// Ties a check box to one field of the model and enters the pair in checks_, from which Fill sets
// its state. A box made without this function would need its own line in Fill.
QCheckBox *TParFormatForm::MakeCheck(const char *name, const char *text, int field)
{
    auto *box = new QCheckBox(UiText(text));
    box->setObjectName(UiText(name));
    // The third state stands for a field without a value, so the user can reach it only in unset
    // mode.
    box->setTristate(model_.UnsetMode());
    // QCheckBox::clicked is not raised by setCheckState, so filling the box does not write back to
    // the model.
    connect(box, &QCheckBox::clicked, this, [this, box, field] {
        model_.SetCheck(field, ModelCheckState(box->checkState()));
        Changed();
    });
    checks_.emplace_back(box, field);
    return box;
}

TValEdit *TParFormatForm::MakeEdit(const char *name, const TValEditRules &rules)
{
    auto *edit = new TValEdit;
    edit->setObjectName(UiText(name));
    edit->Rules() = rules;
    edit->Loaded();
    return edit;
}

// Uses QComboBox::activated, which comes from the user's choice and not from setCurrentIndex, so
// Fill can set the rows without coming back here. The row numbers are passed on as values or cast
// to enums, which ties the order of the texts in MakeIndentsPage to those values.
void TParFormatForm::ConnectBoxes()
{
    connect(AlignBx, &QComboBox::activated, this, [this](int row) {
        model_.SetField(pfAlignment, row);
        Changed();
    });
    connect(OutlineBx, &QComboBox::activated, this, [this](int row) {
        model_.SetOutlineRow(row);
        Changed();
    });
    connect(FIBx, &QComboBox::activated, this, [this](int row) {
        // The amount now in FIEdt goes along with the new kind, so the model can take it into
        // account; text that is empty or invalid is passed as no amount.
        const std::optional<int32_t> typed = TypedValue(*FIEdt);
        model_.SetFirstKind(TFirstLineKind(row),
                            typed ? std::optional(UnitHundredthsToTwips(*typed)) : std::nullopt);
        Changed();
    });
    connect(LSpBx, &QComboBox::activated, this, [this](int row) {
        model_.SetLineChoice(TLineSpacingChoice(row));
        Changed();
    });
}

void TParFormatForm::ConnectEdits()
{
    for (TValEdit *edit : {LIEdt, RIEdt, FIEdt, SBEdt, SAEdt, LSpEdt})
        edit->OnValChange = [this, edit] { EditChanged(*edit); };
}

// Each value control's "&Clear" unsets the fields it shows.
void TParFormatForm::OfferClears()
{
    if (!model_.UnsetMode())
        return;
    // FIBx and FIEdt are two views of the one first indent field, so clearing either clears both.
    // Line spacing is kept in two fields, which have to be unset together.
    const std::pair<QWidget *, std::vector<int>> controls[] = {
        {AlignBx, {pfAlignment}},
        {OutlineBx, {pfOutlineLevel}},
        {LIEdt, {pfLeftIndent}},
        {RIEdt, {pfRightIndent}},
        {FIBx, {pfFirstIndent}},
        {FIEdt, {pfFirstIndent}},
        {SBEdt, {pfSpaceBefore}},
        {SAEdt, {pfSpaceAfter}},
        {LSpBx, {pfLineSpacing, pfLineMultiple}},
        {LSpEdt, {pfLineSpacing, pfLineMultiple}},
    };
    for (const auto &[control, fields] : controls)
        // Copied by name: clang does not capture a structured binding itself.
        OfferClearMenu(control, [this, fields = fields] {
            for (int field : fields)
                model_.SetField(field, kUnsetParAttr);
            Changed();
        });
}

// Takes a value from any of the six edits to the model. Valid text is stored, invalid text is left
// alone while the user is still typing, and empty text unsets the field, but only in unset mode.
void TParFormatForm::EditChanged(TValEdit &edit)
{
    // FillEdits writes to these same edits; without this test a value being shown could be taken
    // for one the user typed.
    if (Filling())
        return;
    const std::optional<int32_t> typed = TypedValue(edit);
    if (!typed) {
        // Only unset mode lets a value go; elsewhere OK reports the edit.
        if (!edit.text().isEmpty() || !model_.UnsetMode())
            return;
        // Marked here because the fill that follows blanks only edits that still have text, and
        // this one is already empty.
        edit.SetBlank(true);
    }
    // Indents are kept in twips and so are converted, with a missing value staying missing. The
    // space and line spacing setters below get the number in the edit's own units instead.
    const auto twips = [&typed] {
        return typed ? std::optional(UnitHundredthsToTwips(*typed)) : std::nullopt;
    };
    if (&edit == LIEdt)
        model_.SetLeftTyped(twips());
    else if (&edit == RIEdt)
        model_.SetField(pfRightIndent, typed ? *twips() : kUnsetParAttr);
    else if (&edit == FIEdt)
        model_.SetFirstTyped(twips());
    else if (&edit == SBEdt || &edit == SAEdt)
        model_.SetSpaceTyped(&edit == SBEdt ? pfSpaceBefore : pfSpaceAfter, typed);
    else
        model_.SetLineTyped(typed);
    Changed();
}

void TParFormatForm::Fill()
{
    // Index -1 leaves the box with no row selected, which is how an unset alignment shows.
    AlignBx->setCurrentIndex(
        model_.Field(pfAlignment) == kUnsetParAttr ? -1 : int(model_.Field(pfAlignment)));
    OutlineBx->setCurrentIndex(model_.OutlineRow());
    FIBx->setCurrentIndex(int(model_.FirstKind()));
    LSpBx->setCurrentIndex(int(model_.LineChoice()));
    FillEdits();
    for (const auto &[box, field] : checks_)
        box->setCheckState(QtCheckState(model_.CheckState(field)));
    PasteBtn->setEnabled(ParFormatClipboard().Filled);
}

void TParFormatForm::FillEdits()
{
    // Writes a value or empties the edit; twips says whether the value must first be turned into
    // the hundredths of a unit that the edit works in. An edit that is already empty is not
    // touched.
    const auto show = [](TValEdit &edit, std::optional<int32_t> value, bool twips) {
        if (!value) {
            if (!edit.text().isEmpty())
                edit.SetBlank(true);
            return;
        }
        edit.SetValue(twips ? TwipsToUnitHundredths(*value) : *value);
    };
    show(*LIEdt, model_.LeftShown(), true);
    const int32_t right = model_.Field(pfRightIndent);
    show(*RIEdt, right == kUnsetParAttr ? std::nullopt : std::optional(right), true);
    show(*FIEdt, model_.FirstShown(), true);
    FillSpaceEdit(*SBEdt, pfSpaceBefore);
    FillSpaceEdit(*SAEdt, pfSpaceAfter);
    const TLineSpacingChoice choice = model_.LineChoice();
    // A new choice brings its own units; the text is written anew in them.
    const bool newUnits = LSpEdt->Rules().TailString != LineSpacingEditRules(choice).TailString;
    LSpEdt->Rules() = LineSpacingEditRules(choice);
    if (newUnits)
        LSpEdt->Loaded();
    // With no value to show the edit is of use only in unset mode, where the user may still type
    // one.
    LSpEdt->setEnabled(model_.LineShown().has_value() || model_.UnsetMode());
    show(*LSpEdt, model_.LineShown(), false);
}

// Automatic spacing shows as "Auto".
void TParFormatForm::FillSpaceEdit(TValEdit &edit, int field)
{
    const std::optional<int32_t> shown = model_.SpaceShown(field);
    if (!shown) {
        if (!edit.text().isEmpty())
            edit.SetBlank(true);
    } else if (model_.Field(field) == kAutoSpacing) {
        // The word is written only when the text does not already read as the shown value, so a
        // fill does not replace what the user has just typed with an equal value.
        if (TypedValue(edit) != shown)
            edit.setText(QString::fromUtf8(GetUIText(kTextAuto)));
    } else {
        edit.SetValue(*shown);
    }
}

// Offers the current settings as the default. An edit that fails its check stops this before the
// host is asked.
void TParFormatForm::DefaultClick()
{
    if (!ValidateEdits())
        return;
    // Works on a copy, so dropping the style, table and collapsed fields, which are not to be
    // applied to the template's paragraphs, leaves the dialog's own record whole.
    TParAttrs format = model_.Attrs();
    for (int field : {pfStyle, pfInTable, pfCollapsed})
        ClearParAttr(format, field);
    // The callback holds format by reference, so it has to run before this method returns.
    FormatDialogHostSlot().Get().ApplyToDefaultTemplate(kDefaultQuestion, [&format](TDoc &doc) {
        // The request covers the whole main text of the document the host passes in, not a
        // selection.
        TTextRange whole{};
        MakeMainTextRange(doc, whole);
        Perform(doc, TFormatParagraphsRequest{.Range = &whole, .Attrs = format});
    });
}

void TParFormatForm::CopyClick()
{
    if (ValidateEdits())
        CopyParFormatToClipboard(model_.Attrs(), {});
}

void TParFormatForm::PasteClick()
{
    // The button's state dates from the last fill, so the clipboard is looked at again here.
    if (!ParFormatClipboard().Filled)
        return;
    model_.Paste(ParFormatClipboard().ParAttrs);
    Changed();
}

void TParFormatForm::TabsClick()
{
    const TDoc *doc = FormatDialogHostSlot().Get().ActiveDocument();
    const int32_t table = model_.Field(pfTabTable);
    // The step comes from the active document, or is 720 twips, half an inch, when there is none.
    // An unset tab table is passed as table 0, since the unset mark is not a table number.
    TFormatTabsChange change{doc ? doc->DefaultTabWidth : kDefaultTabStep,
                             int16_t(table == kUnsetParAttr ? 0 : table)};
    // The table goes back to the model only when the tabs dialog is accepted; otherwise an unset
    // field stays unset and does not turn into 0.
    if (ShowTabsDialog(change, kUnsetParAttr, true)) {
        model_.SetField(pfTabTable, change.TabTable);
        Changed();
    }
}

void TParFormatForm::BordersClick()
{
    // The borders dialog writes its fields straight to the model through the callback, and the
    // form is refilled once at the end instead of after each field.
    if (ChooseParBorders(model_.Attrs(), model_.UnsetMode(),
                         [this](int field, int32_t value) { model_.SetField(field, value); }))
        Changed();
}

bool ShowParagraphFormatDialog(TParAttrs &attrs, int32_t flags, int32_t helpContext)
{
    TParFormatForm form(attrs, flags, helpContext);
    // The form works on its model, so leaving with anything but OK keeps attrs exactly as passed
    // in.
    if (form.exec() != mrOk)
        return false;
    attrs = form.Model().Attrs();
    return true;
}
