/*
 * Edits a line numbering block through a model that holds the state, while the widgets mirror it.
 * A user action reaches ControlChange, which stores the value in model_ and calls UpdateControls
 * to redraw the controls from the model. The flag changesAllowed_ separates the two directions: it
 * is off during a redraw, so values written by code do not come back as edits. OKClick checks the
 * three edits before the form closes, and ShowLineNumbersDialog then copies the model into the
 * caller's setup.
 */
#include "dialogs/page/TLineNumForm.h"

#include "embedded/UITextIds.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/ModalResult.h"
#include "foundation/ValueEditRules.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/UITextCatalogue.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr uint32_t kLineNumbersHelpContext = 207100;
constexpr int kClientWidth = 330, kClientHeight = 270;
constexpr int32_t kMaxDistance = 31680; // twips
// The position of a text is the value stored in Restart: 0 for each page, 1 for each section, 2
// for continuous. Reordering the texts would change what a click stores.
constexpr const char *kRestartTexts[] = {"Restart each &page", "Restart each &section",
                                         "&Continuous"};

// The limits are in the edit's own units, so a length is converted from twips before it is passed
// in, as the maximum of DistanceEdt is. The label becomes the edit's buddy, which lets its &
// letter move the focus there.
TUpDownEdit *MakeEdit(const char *label, QWidget *parent, int y, int32_t min, int32_t max)
{
    auto *text = new QLabel(QString::fromUtf8(label), parent);
    text->move(30, y + 3);
    auto *edit = new TUpDownEdit(parent);
    edit->setGeometry(130, y, 80, 21);
    edit->Rules().Min = min;
    edit->Rules().Max = max;
    text->setBuddy(edit);
    return edit;
}

// Shows a value of the block; unset shows blank.
void ShowValue(TUpDownEdit *edit, int32_t value)
{
    // The blank state is set both ways, so an edit that was blank loses that state when a real
    // value arrives.
    edit->SetBlank(value == kUnsetPageSetupValue);
    if (value != kUnsetPageSetupValue)
        edit->SetValue(value);
}

} // namespace

TLineNumForm::TLineNumForm(const TPageSetup &setup, QWidget *owner) : TFormEx(owner)
{
    setWindowTitle("Line Numbers");
    SetHelpContext(kLineNumbersHelpContext);
    setFixedSize(kClientWidth, kClientHeight);
    model_.Init(setup);

    EnableChkBx = new QCheckBox("&Enable line numbering", this);
    EnableChkBx->move(10, 10);
    StartEdt = MakeEdit("Start &at:", this, 40, 1, kMaxLineNumberStart);
    StartEdt->Rules().SepDigits = 0;
    DistanceEdt = MakeEdit("From &text:", this, 70, 0, TwipsToUnitHundredths(kMaxDistance));
    DistanceEdt->SetUnitTail();
    // The automatic word stands for a distance of 0, the same value UpdateControls shows as that
    // word. For other text the hook returns no value.
    DistanceEdt->Rules().ParseHook = [](const WideString &text) -> std::optional<int32_t> {
        if (IsAutoText(text))
            return 0;
        return std::nullopt;
    };
    StepEdt = MakeEdit("Count &by:", this, 100, 1, kMaxLineNumberStep);
    StepEdt->Rules().SepDigits = 0;
    StepEdt->SetIncrement(1);
    StartEdt->SetIncrement(1);
    auto *restart = new QGroupBox("Numbering", this);
    restart->setGeometry(30, 130, 200, 100);
    for (size_t i = 0; i < RestartBtns.size(); ++i) {
        RestartBtns[i] = new QRadioButton(kRestartTexts[i], restart);
        RestartBtns[i]->move(10, 20 + int(i) * 25);
        connect(RestartBtns[i], &QRadioButton::clicked, this,
                [this, i] { ControlChange(RestartBtns[i]); });
    }
    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(240, 10, 80, 24);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(240, 40, 80, 24);
    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(EnableChkBx, &QCheckBox::clicked, this, [this] { ControlChange(EnableChkBx); });
    for (TUpDownEdit *edit : {StartEdt, DistanceEdt, StepEdt})
        edit->OnValChange = [this, edit] { ControlChange(edit); };
    // A block that opens with a mixed state lets the user click back to it; otherwise clicks
    // switch between on and off.
    EnableChkBx->setTristate(model_.EnableState() == kLineNumberingGrey);
    // changesAllowed_ has been false since construction, so ControlChange ignored anything sent so
    // far. This first refresh fills the controls and turns the flag on.
    UpdateControls(nullptr);
}

// Text that is not valid is not stored, so the model keeps the last good value while the user is
// still typing.
void TLineNumForm::ControlChange(QWidget *sender)
{
    if (!changesAllowed_)
        return;
    TLineNumbering &n = model_.Numbering;
    if (sender == EnableChkBx) {
        const Qt::CheckState state = EnableChkBx->checkState();
        model_.EnableSet(state == Qt::PartiallyChecked ? kLineNumberingGrey
                                                       : int(state == Qt::Checked));
    } else if (sender == StartEdt && StartEdt->IsValid()) {
        n.Start = StartEdt->Value();
    } else if (sender == DistanceEdt && DistanceEdt->IsValid()) {
        n.Distance = DistanceEdt->GetMeasure();
    } else if (sender == StepEdt && StepEdt->IsValid()) {
        n.Step = StepEdt->Value();
    }
    for (size_t i = 0; i < RestartBtns.size(); ++i)
        if (sender == RestartBtns[i])
            n.Restart = int32_t(i);
    UpdateControls(sender);
}

// The edit that sent the change is left alone, because rewriting it would disturb the text being
// typed. With nullptr all controls are refreshed.
void TLineNumForm::UpdateControls(QWidget *sender)
{
    changesAllowed_ = false;
    const TLineNumbering &n = model_.Numbering;
    const int state = model_.EnableState();
    EnableChkBx->setCheckState(state == kLineNumberingGrey ? Qt::PartiallyChecked
                               : state                     ? Qt::Checked
                                                           : Qt::Unchecked);
    const bool enabled = model_.EditsEnabled();
    for (QWidget *w : {static_cast<QWidget *>(StartEdt), static_cast<QWidget *>(DistanceEdt),
                       static_cast<QWidget *>(StepEdt)})
        w->setEnabled(enabled);
    if (sender != StartEdt)
        ShowValue(StartEdt, n.Start);
    if (sender != StepEdt)
        ShowValue(StepEdt, model_.StepShown());
    if (sender != DistanceEdt) {
        DistanceEdt->SetBlank(n.Distance == kUnsetPageSetupValue);
        // A stored 0 appears as the automatic word. If the user types 0, the digit stays until a
        // refresh started by another control replaces it with the word.
        if (n.Distance == 0)
            DistanceEdt->setText(QString::fromUtf8(GetUIText(kTextAuto)));
        else if (n.Distance != kUnsetPageSetupValue)
            DistanceEdt->SetMeasure(n.Distance);
    }
    for (size_t i = 0; i < RestartBtns.size(); ++i) {
        RestartBtns[i]->setEnabled(enabled);
        // Qt refuses to uncheck the checked button of an exclusive group. With exclusivity off for
        // the moment, a Restart value outside 0 to 2 matches no button and all three end up clear.
        RestartBtns[i]->setAutoExclusive(false);
        RestartBtns[i]->setChecked(n.Restart == int32_t(i));
        RestartBtns[i]->setAutoExclusive(true);
    }
    changesAllowed_ = true;
}

void TLineNumForm::OKClick()
{
    // The three checks are arguments of one call, so all of them run even if one fails. When the
    // edits are not accepted the dialog stays open.
    if (LineNumberEditsAccepted(model_, StepEdt->ValidateOrBlank(), StartEdt->ValidateOrBlank(),
                                DistanceEdt->ValidateOrBlank()))
        SetModalResult(mrOk);
}

bool ShowLineNumbersDialog(TPageSetup &setup)
{
    TLineNumForm form(setup);
    if (form.exec() != mrOk)
        return false;
    // Until here setup has only been read, so Cancel leaves the caller's record as it was.
    form.Model().CopyTo(setup);
    return true;
}
