/*
 * Asks for a font scaling percentage and remembers it in the General options. The form limits and
 * validates the field; AskFontScalePercent stores the accepted value and reports whether it
 * changes anything.
 */
#include "services/dialogs/TScaleFontForm.h"

#include "forms/StdDialogLayout.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

constexpr uint32_t kScaleHelpContext = 17000;
constexpr int32_t kUnchanged = 100;

} // namespace

TScaleFontForm::TScaleFontForm(int32_t percent, QWidget *owner)
    : TStdDlgForm(owner), Edt(new TValEdit)
{
    setWindowTitle(QStringLiteral("Proportional Font Scaling"));
    SetHelpContext(kScaleHelpContext);
    Edt->setObjectName(QStringLiteral("Edt"));
    Edt->Rules().Min = kMinFontScalePercent;
    Edt->Rules().Max = kMaxFontScalePercent;
    Edt->Rules().SepDigits = 0;
    Edt->Rules().TailString = u"%";
    // A remembered value outside the range is pulled to its nearest end, so 0 opens as 1.
    Edt->SetValue(std::clamp(percent, kMinFontScalePercent, kMaxFontScalePercent));
    auto *layout = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("&Scale by"));
    label->setBuddy(Edt);
    layout->addWidget(label);
    layout->addWidget(Edt);
    SetStdDialogLayout(*this, layout);
}

void TScaleFontForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    // Checked after the base class has set the result; an invalid value resets it to mrNone, which
    // keeps the dialog open.
    if (ModalResult() == mrOk && !Edt->Validate())
        SetModalResult(mrNone);
}

bool FontScaleChanges(int32_t percent)
{
    return percent != kUnchanged;
}

bool AskFontScalePercent(int32_t &percent)
{
    int32_t &remembered = GetOptionsHolder().General.FntScale;
    TScaleFontForm form(remembered);
    if (form.exec() != mrOk)
        return false;
    // remembered refers to the option itself, so this stores the value. 100 is stored too,
    // although the function then returns false.
    remembered = form.Edt->Value();
    percent = remembered;
    return FontScaleChanges(percent);
}
