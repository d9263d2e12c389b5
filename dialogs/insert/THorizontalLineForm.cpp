/*
 * Edits the formatting of a horizontal line through a working copy of its shape properties. The
 * constructor fills the controls from the model, colour and alignment clicks go straight into that
 * copy, and the width and height edits are carried over by ReadEdits, which has to succeed before
 * the measure changes, a default is stored or OK closes the dialog. The caller's properties are
 * replaced after OK alone, while the option to skip the dialog and the default formatting go to
 * the global options at once.
 */
#include "dialogs/insert/THorizontalLineForm.h"

#include "forms/ColorDialog.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The position in this list is the value stored in kSpAlignHR, so left is 0, center 1 and right 2;
// reordering the texts would change what a click writes.
constexpr const char *kAlignTexts[] = {"&left", "&center", "&right"};
// Indexed by the numeric value of CurrentMeasureUnit(), so the order has to follow that
// enumeration.
constexpr const char *kUnitNames[] = {"Centimeters", "Inches", "Points", "Picas", "Millimeters"};
constexpr int32_t kMinHeightHundredths = 10;     // 0.10 pt
constexpr int32_t kMaxHeightHundredths = 158400; // 1584.00 pt

} // namespace

THorizontalLineForm::THorizontalLineForm(const TShapeProps &props, int32_t available,
                                         QWidget *owner)
    : TFormEx(owner), model_(props, available)
{
    setWindowTitle("Horizontal Line");
    setFixedSize(430, 260);
    MeasureBox = new QComboBox(this);
    MeasureBox->setGeometry(110, 10, 150, 24);
    MeasureBox->addItem("Percent");
    MeasureBox->addItem(kUnitNames[static_cast<int>(CurrentMeasureUnit())]);
    auto *measureLbl = new QLabel("&Measure in:", this);
    measureLbl->move(10, 14);
    measureLbl->setBuddy(MeasureBox);
    WidthEdt = new TUpDownEdit(this);
    WidthEdt->setGeometry(110, 42, 90, 22);
    auto *widthLbl = new QLabel("&Width:", this);
    widthLbl->move(10, 45);
    widthLbl->setBuddy(WidthEdt);
    HeightEdt = new TUpDownEdit(this);
    HeightEdt->setGeometry(110, 72, 90, 22);
    HeightEdt->Rules().Min = kMinHeightHundredths;
    HeightEdt->Rules().Max = kMaxHeightHundredths;
    HeightEdt->Rules().TailString = u" pt";
    // A twip is a twentieth of a point, so one twip is five of the hundredths this edit counts in:
    // 30 twips become 150, shown as 1.50 pt.
    HeightEdt->SetValue(model_.HeightTwips() * 5);
    auto *heightLbl = new QLabel("&Height:", this);
    heightLbl->move(10, 75);
    heightLbl->setBuddy(HeightEdt);
    ColorBtn = new QPushButton("C&olor...", this);
    ColorBtn->setGeometry(110, 102, 90, 26);
    for (size_t i = 0; i < AlignBtns.size(); ++i) {
        AlignBtns[i] = new QRadioButton(kAlignTexts[i], this);
        AlignBtns[i]->move(110 + static_cast<int>(i) * 80, 140);
        AlignBtns[i]->setChecked(model_.Props.GetProp(kSpAlignHR) == static_cast<int32_t>(i));
    }
    NoDialogChkBx = new QCheckBox("Do&n't display this dialog to create horizontal lines.\n"
                                  "Automatically use the default formatting.",
                                  this);
    NoDialogChkBx->move(10, 176);
    NoDialogChkBx->setChecked(GetOptionsHolder().General.Flags & kFlagNoHorizontalLineDialog);

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(335, 10, 85, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(335, 40, 85, 26);
    DefaultBtn = new QPushButton("&Default...", this);
    DefaultBtn->setGeometry(335, 80, 85, 26);
    ShowWidth();

    // The edits are read before the mode is switched, because ReadEdits picks the property and the
    // scale from the mode the model is still in. ShowWidth then reloads the edit with the width in
    // the new unit.
    connect(MeasureBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!ReadEdits())
            return;
        model_.MeasureInPercent(index == 0);
        ShowWidth();
    });
    connect(ColorBtn, &QPushButton::clicked, this, [this] {
        if (const auto color =
                RunColorDialog(static_cast<uint32_t>(model_.Props.GetProp(kSpFillColor)), this))
            model_.Props.SetProp(kSpFillColor, static_cast<int32_t>(*color));
    });
    for (size_t i = 0; i < AlignBtns.size(); ++i)
        connect(AlignBtns[i], &QRadioButton::clicked, this,
                [this, i] { model_.Props.SetProp(kSpAlignHR, static_cast<int32_t>(i)); });
    // The flag is changed at the click and not at OK, so Cancel does not take it back.
    connect(NoDialogChkBx, &QCheckBox::clicked, this, [this](bool on) {
        int32_t &flags = GetOptionsHolder().General.Flags;
        flags = on ? flags | kFlagNoHorizontalLineDialog : flags & ~kFlagNoHorizontalLineDialog;
        if (on)
            ShowInfoMessage(
                "From now on Quillmar will not display dialogs when creating horizontal "
                "lines. The current default formatting will automatically be used to "
                "create horizontal lines.\n\nTo re-enable the dialog displayed to "
                "create horizontal lines, double-click any horizontal line in a "
                "document, then uncheck the relevant option in the \"Horizontal "
                "Line\" dialog.");
    });
    connect(DefaultBtn, &QPushButton::clicked, this, [this] { DefaultClick(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (ReadEdits())
            SetModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Sets limits, tail and step of the width edit together with its value, since the same number
// means something else in each mode. The model counts tenths of a percent and the edit hundredths:
// 505 becomes 5050 and shows as 50.50%.
void THorizontalLineForm::ShowWidth()
{
    TValEditRules &rules = WidthEdt->Rules();
    if (model_.InPercent()) {
        rules.Min = 100;   // 1.00 %
        rules.Max = 10000; // 100.00 %
        rules.TailString = u"%";
        WidthEdt->SetIncrement(100);
        WidthEdt->SetValue(model_.Percent() * 10);
    } else {
        rules.Min = TwipsToUnitHundredths(kMinLineWidth);
        rules.Max = TwipsToUnitHundredths(model_.Available);
        WidthEdt->SetUnitTail();
        WidthEdt->SetIncrement(10);
        WidthEdt->SetMeasure(model_.WidthTwips());
    }
    WidthEdt->Loaded();
}

bool THorizontalLineForm::ReadEdits()
{
    // Both edits are checked before anything is written, so an invalid height cannot leave a new
    // width in the model.
    if (!WidthEdt->Validate() || !HeightEdt->Validate())
        return false;
    if (model_.InPercent())
        model_.Props.SetProp(kSpPctHR, WidthEdt->Value() / 10);
    else
        model_.Props.SetProp(kSpWidthHR, WidthEdt->GetMeasure());
    // Integer division drops what a twip cannot hold: 1.52 pt is 152 here and gives 30 twips,
    // which is 1.50 pt.
    model_.Props.SetProp(kSpHeightHR, HeightEdt->Value() / 5);
    return true;
}

void THorizontalLineForm::DefaultClick()
{
    if (!ReadEdits())
        return;
    if (AskYesNo("Do you want the current horizontal line formatting to become default?"))
        GetOptionsHolder().General.HRProps = HorizontalLineSettingText(model_.Props);
}

bool ShowHorizontalLineDialog(TShapeProps &props, int32_t available)
{
    THorizontalLineForm form(props, available);
    if (form.exec() != mrOk)
        return false;
    props = form.Model().Props;
    return true;
}
