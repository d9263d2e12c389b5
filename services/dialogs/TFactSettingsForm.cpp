/*
 * Offers a trial of the default settings in a separate copy of the program, or asks whether to
 * switch to them for good. The form hands both button clicks to the model, which reaches the
 * running program only through the callbacks it was given. Nothing here resets a setting: a
 * confirmed switch ends the dialog with mrYes, and the caller acts on the result.
 */
#include "services/dialogs/TFactSettingsForm.h"

#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/text/UITextCatalogue.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kFactorySettingsHelp = 233000;
constexpr char kSwitchQuestion[] =
    "Are you sure that you want to switch to factory settings of Quillmar?";

} // namespace

void FactorySettingsModel::LaunchTestCopy()
{
    // A missing callback counts like one that returns false, so control falls through to starting
    // a copy.
    if (services_.bringTestCopyForward && services_.bringTestCopyForward())
        return;
    if (services_.startTestCopy)
        services_.startTestCopy();
}

bool FactorySettingsModel::ConfirmSwitch()
{
    // The count includes this instance, so 1 passes and 2 is refused. Without the callback the
    // question comes at once.
    if (services_.countInstances && services_.countInstances() > 1) {
        ShowInfoMessage(GetUIText(kTextPleaseCloseOtherRunningInstancesOf));
        return false;
    }
    return AskYesNo(kSwitchQuestion);
}

TFactSettingsForm::TFactSettingsForm(FactorySettingsServices services, QWidget *owner)
    : TFormEx(owner), Btn1(new QPushButton(
                          QStringLiteral("Launch a test copy of Quillmar\nwith factory settings"))),
      Btn2(new QPushButton(QStringLiteral("Switch to factory settings"))),
      model_(std::move(services))
{
    setWindowTitle(QStringLiteral("Factory Settings"));
    SetHelpContext(kFactorySettingsHelp);
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn2->setObjectName(QStringLiteral("Btn2"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Btn1);
    layout->addWidget(Btn2);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(Btn1, &QPushButton::clicked, this, [this] { Btn1Click(); });
    connect(Btn2, &QPushButton::clicked, this, [this] { RunHandler([this] { Btn2Click(); }); });
    connect(close, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

void TFactSettingsForm::Btn1Click()
{
    model_.LaunchTestCopy();
}

void TFactSettingsForm::Btn2Click()
{
    // After a refusal or a no, the dialog stays open.
    if (model_.ConfirmSwitch())
        SetModalResult(mrYes);
}

bool ShowFactorySettingsDialog(const FactorySettingsServices &services)
{
    TFactSettingsForm form(services);
    return form.exec() == mrYes;
}
