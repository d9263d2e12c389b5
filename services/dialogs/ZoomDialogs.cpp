/*
 * Runs two dialogs that share one set of controls, a percentage edit and seven radio buttons. The
 * default-zoom form changes a plain number that reaches the caller only on OK. The other form acts
 * on the open document at once: its model sends each choice through a callback, reads the state
 * back from the document, and remembers the starting zoom so that cancelling can restore it. In
 * both, ControlChange passes the user's change to the model and Fill then redraws the controls,
 * with updating_ blocking changes that Fill itself causes.
 */
#include "services/dialogs/ZoomDialogs.h"

#include "document/TDoc.h"
#include "forms/StdDialogLayout.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kZoomHelpContext = 215100;
constexpr const char *kRadioCaptions[kZoomRadioCount] = {
    "&200%", "&100%", "&75%", "&Page width", "&Text width", "&Whole pages", "Tw&o pages"};
// The zoom kind of each radio button; the first three are percentages.
constexpr std::array<int32_t, kZoomRadioCount> kKindOfRadio = {
    zmPercent, zmPercent, zmPercent, zmPageWidth, zmTextWidth, zmWholePage, zmTwoPages};
// Splits the radio buttons into percentages and page fits, both for the column layout and in
// ZoomDialogModel::ChooseRadio, so the tables must keep the percentages first.
constexpr int32_t kPercentRadios = 3;

TValEdit *PercentEdit()
{
    auto *edit = new TValEdit;
    edit->setObjectName(QStringLiteral("Edt"));
    edit->Rules().Min = kMinZoomPercent;
    edit->Rules().Max = kMaxZoomPercent;
    edit->Rules().SepDigits = 0;
    edit->Rules().TailString = u"%";
    return edit;
}

// The edit and the radio buttons in two columns, as both zoom dialogs show them.
QLayout *ZoomControls(TValEdit *edit, std::array<QRadioButton *, kZoomRadioCount> &radios,
                      const std::function<void(QObject *)> &changed)
{
    auto *grid = new QGridLayout;
    grid->addWidget(edit, 0, 0);
    for (int32_t i = 0; i < kZoomRadioCount; ++i) {
        radios[i] = new QRadioButton(QString::fromUtf8(kRadioCaptions[i]));
        // Exclusion is left to Fill, which checks at most one button. An auto-exclusive group
        // would refuse to uncheck its last button, yet none may be checked when the percentage
        // matches no button.
        radios[i]->setAutoExclusive(false);
        // Percentages go below the edit in column 0, rows 1 to 3; the fits fill column 1 from row
        // 0. Button 4, for example, lands in row 1 of column 1.
        grid->addWidget(radios[i], i < kPercentRadios ? i + 1 : i - kPercentRadios,
                        i < kPercentRadios ? 0 : 1);
        // The clicked signal comes from the user and not from setChecked, so Fill can update the
        // buttons without triggering it. The callback is captured by value because the reference
        // ends with this function.
        QObject::connect(radios[i], &QRadioButton::clicked, radios[i],
                         [radio = radios[i], changed] { changed(radio); });
    }
    edit->OnValChange = [edit, changed] { changed(edit); };
    return grid;
}

// Returns -1 when the sender is not one of the radio buttons, which the callers take as nothing to
// choose.
int32_t RadioIndex(const std::array<QRadioButton *, kZoomRadioCount> &radios, QObject *sender)
{
    const auto it = std::find(radios.begin(), radios.end(), sender);
    return it == radios.end() ? -1 : static_cast<int32_t>(it - radios.begin());
}

} // namespace

// Zero stands for no default zoom. Ticking keeps a value already set, otherwise starts at 100;
// unticking forgets the value, so 75 unticked and ticked again comes back as 100.
void DefaultZoomModel::SetTicked(bool ticked)
{
    value_ = ticked ? (value_ != 0 ? value_ : 100) : 0;
}

void DefaultZoomModel::SetPercent(int32_t percent)
{
    if (percent >= kMinZoomPercent && percent <= kMaxZoomPercent)
        value_ = percent;
}

void DefaultZoomModel::ChooseRadio(int32_t radio)
{
    if (radio >= 0 && radio < kZoomRadioCount)
        value_ = kDefaultZoomOfRadio[radio];
}

// One number holds either a percentage or a page fit, so a single search covers both; -1 means no
// button matches.
int32_t DefaultZoomModel::CheckedRadio() const
{
    const auto it = std::find(kDefaultZoomOfRadio.begin(), kDefaultZoomOfRadio.end(), value_);
    return it == kDefaultZoomOfRadio.end() ? -1
                                           : static_cast<int32_t>(it - kDefaultZoomOfRadio.begin());
}

TDefZoomForm::TDefZoomForm(int32_t value, QWidget *owner)
    : TStdDlgForm(owner),
      ChkBx(new QCheckBox(QStringLiteral("&Always open documents with specified zoom:"))),
      Edt(PercentEdit()), model_(value)
{
    setWindowTitle(QStringLiteral("Default Zoom"));
    SetHelpContext(kZoomHelpContext);
    ChkBx->setObjectName(QStringLiteral("ChkBx"));
    QFont bold = ChkBx->font();
    bold.setBold(true);
    ChkBx->setFont(bold);
    auto *layout = new QVBoxLayout;
    layout->addWidget(ChkBx);
    layout->addLayout(
        ZoomControls(Edt, Radios, [this](QObject *sender) { ControlChange(sender); }));
    SetStdDialogLayout(*this, layout);
    connect(ChkBx, &QCheckBox::clicked, this, [this] { ControlChange(ChkBx); });
    Fill();
}

void TDefZoomForm::ControlChange(QObject *sender)
{
    if (updating_)
        return;
    // The box, the edit and the radio buttons are tried in turn. A blank or invalid edit changes
    // nothing in the model, and Fill then shows the model's state again.
    if (sender == ChkBx)
        model_.SetTicked(ChkBx->isChecked());
    else if (sender == Edt && Edt->IsValid() && !Edt->Blank())
        model_.SetPercent(Edt->Value());
    else if (const int32_t radio = RadioIndex(Radios, sender); radio >= 0)
        model_.ChooseRadio(radio);
    Fill();
}

void TDefZoomForm::Fill()
{
    updating_ = true;
    ChkBx->setChecked(model_.Ticked());
    if (model_.EditBlank()) {
        Edt->SetValue(model_.EditValue());
        Edt->SetBlank(true);
    } else if (!Edt->IsValid() || Edt->Value() != model_.Value() || Edt->Blank()) {
        // A valid edit that already shows the model's value is not rewritten, so a change typed
        // there is not disturbed by its own refresh.
        Edt->SetBlank(false);
        Edt->SetValue(model_.Value());
    }
    Edt->setEnabled(model_.Ticked());
    for (int32_t i = 0; i < kZoomRadioCount; ++i) {
        Radios[i]->setEnabled(model_.Ticked());
        Radios[i]->setChecked(i == model_.CheckedRadio());
    }
    updating_ = false;
}

void TDefZoomForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class runs first because it sets the modal result tested next. The edit is checked
    // only when it matters: not when the box is unticked, nor when the edit is blank. A failed
    // check withdraws the OK.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrOk && model_.Ticked() && !Edt->Blank() && !Edt->Validate())
        SetModalResult(mrNone);
}

void ShowDefaultZoomDialog(int32_t &defaultZoom)
{
    TDefZoomForm form(defaultZoom);
    // Unticking the box and pressing OK stores 0.
    if (form.exec() == mrOk)
        defaultZoom = form.Model().Value();
}

// The document is held by reference and must outlive the model. Its zoom and kind are saved here,
// before any change, for Restore.
ZoomDialogModel::ZoomDialogModel(TDoc &doc, Apply apply)
    : doc_(doc), apply_(std::move(apply)), startPercent_(doc.Zoom()), startKind_(doc.ZoomMode())
{
}

int32_t ZoomDialogModel::Percent() const
{
    return doc_.Zoom();
}

int32_t ZoomDialogModel::Kind() const
{
    return doc_.ZoomMode();
}

// Draft view rules out page width, whole pages and two pages; wrapped draft also rules out text
// width, leaving just the percentages. The index is not checked here, so callers must pass one
// from 0 to 6.
bool ZoomDialogModel::RadioEnabled(int32_t radio) const
{
    const int32_t kind = kKindOfRadio[radio];
    if (doc_.ViewMode() == vmDraft || doc_.ViewMode() == vmDraftWrapped)
        if (kind == zmPageWidth || kind == zmWholePage || kind == zmTwoPages)
            return false;
    return !(doc_.ViewMode() == vmDraftWrapped && kind == zmTextWidth);
}

int32_t ZoomDialogModel::CheckedRadio() const
{
    for (int32_t radio = 0; radio < kZoomRadioCount; ++radio) {
        if (kKindOfRadio[radio] != Kind())
            continue;
        // A fit is identified by its kind alone, but the three percentage buttons share one kind
        // and must also match the current percentage.
        if (Kind() != zmPercent || kDefaultZoomOfRadio[radio] == Percent())
            return radio;
    }
    return -1;
}

void ZoomDialogModel::ChooseRadio(int32_t radio)
{
    // The range test has to come before RadioEnabled, which indexes a table with the value. An
    // empty callback also ends here, since calling it would throw.
    if (radio < 0 || radio >= kZoomRadioCount || !RadioEnabled(radio) || !apply_)
        return;
    if (radio < kPercentRadios)
        apply_(kDefaultZoomOfRadio[radio], zmPercent);
    else
        apply_(Percent(), kKindOfRadio[radio]);
}

void ZoomDialogModel::SetPercent(int32_t percent)
{
    if (percent >= kMinZoomPercent && percent <= kMaxZoomPercent && apply_)
        apply_(percent, zmPercent);
}

void ZoomDialogModel::Restore()
{
    // Nothing is applied when the document already has its starting zoom. Kind and percentage are
    // both compared, as a fit can have the same percentage as a fixed zoom.
    if (apply_ && (Percent() != startPercent_ || Kind() != startKind_))
        apply_(startPercent_, startKind_);
}

TZoomForm::TZoomForm(TDoc &doc, ZoomDialogModel::Apply apply, QWidget *owner)
    : TStdDlgForm(owner), Edt(PercentEdit()), model_(doc, std::move(apply))
{
    setWindowTitle(QStringLiteral("Zoom"));
    SetHelpContext(kZoomHelpContext);
    auto *layout = new QVBoxLayout;
    layout->addLayout(
        ZoomControls(Edt, Radios, [this](QObject *sender) { ControlChange(sender); }));
    auto *defaultButton = new QPushButton(QStringLiteral("&Default..."));
    defaultButton->setObjectName(QStringLiteral("DefBtn"));
    connect(defaultButton, &QPushButton::clicked, this, [this] { DefBtnClick(); });
    layout->addWidget(defaultButton, 0, Qt::AlignLeft);
    SetStdDialogLayout(*this, layout);
    Fill();
}

void TZoomForm::ControlChange(QObject *sender)
{
    if (updating_)
        return;
    if (sender == Edt) {
        if (Edt->IsValid())
            model_.SetPercent(Edt->Value());
    } else if (const int32_t radio = RadioIndex(Radios, sender); radio >= 0) {
        model_.ChooseRadio(radio);
    }
    // The model reads from the document, so this refresh shows what the document really took over,
    // not just what was asked for.
    Fill();
}

void TZoomForm::DefBtnClick()
{
    if (OnDefault)
        OnDefault();
}

void TZoomForm::Fill()
{
    updating_ = true;
    // A valid edit with the focus is left alone so that the user's typing is not overwritten;
    // otherwise it follows the document's percentage.
    if (!Edt->hasFocus() || !Edt->IsValid())
        Edt->SetValue(model_.Percent());
    for (int32_t i = 0; i < kZoomRadioCount; ++i) {
        Radios[i]->setEnabled(model_.RadioEnabled(i));
        Radios[i]->setChecked(i == model_.CheckedRadio());
    }
    updating_ = false;
}

void TZoomForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    // A failed check turns OK into mrNone and must not restore anything, as the dialog's work goes
    // on. Another closing result undoes the zoom already applied.
    if (ModalResult() == mrOk && !Edt->Validate())
        SetModalResult(mrNone);
    else if (ModalResult() != mrOk && ModalResult() != mrNone)
        model_.Restore();
}

void ShowZoomDialog(TDoc &doc, const ZoomDialogModel::Apply &apply,
                    const std::function<void()> &editDefault)
{
    TZoomForm form(doc, apply);
    form.OnDefault = editDefault;
    // The result is not needed: the zoom has already been applied while the dialog was open, or
    // restored in ButtonClick.
    form.exec();
}
