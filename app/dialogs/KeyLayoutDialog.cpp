/*
 * Lets the user pick two keyboard layouts from two lists of the same names and hands the pair back
 * to the layout conversion. The lists hold no state of their own: a row change goes to the model
 * first, and both rows are then set again from it, so the lists show what the model made of the
 * choice. The caller's two numbers are written only after OK.
 */
#include "app/dialogs/KeyLayoutDialog.h"

#include "embedded/UITextIds.h"
#include "forms/TDlgButtons.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLayoutManager.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QListWidget *LayoutList(const std::vector<WideString> &names)
{
    auto *list = new QListWidget;
    for (const WideString &name : names)
        list->addItem(QString::fromStdU16String(name));
    return list;
}

QLabel *BuddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TChooseKeyLayoutForm::TChooseKeyLayoutForm(KeyLayoutChoiceModel &model, QWidget *owner)
    : TStdDlgForm(owner), SrcBx(LayoutList(model.Names())), DestBx(LayoutList(model.Names())),
      model_(model)
{
    setWindowTitle(QStringLiteral("Convert Between Keyboard Layouts"));
    ShowChoice();
    connect(SrcBx, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.ChooseSource(row);
        ShowChoice();
    });
    connect(DestBx, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.ChooseDestination(row);
        ShowChoice();
    });
    // The first press of a double click has already made the row current, so the model holds the
    // clicked layout when button 0 is triggered.
    connect(SrcBx, &QListWidget::itemDoubleClicked, this, [this] { ClickButton(SrcBx, 0); });
    connect(DestBx, &QListWidget::itemDoubleClicked, this, [this] { ClickButton(DestBx, 0); });
    auto *column = new QVBoxLayout;
    column->addWidget(
        BuddyLabel(QStringLiteral("Keyboard layout &wrongly used to type text:"), SrcBx));
    column->addWidget(SrcBx);
    column->addWidget(
        BuddyLabel(QStringLiteral("Keyboard layout to be u&sed to type text:"), DestBx));
    column->addWidget(DestBx);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The bottom margin keeps the lists clear of the dialog's buttons: a button height of 25 with
    // a margin of 8 reserves 25 + 2 * 8 = 41 pixels.
    column->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                               metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(column);
    resize(340, 360);
}

void TChooseKeyLayoutForm::ShowChoice()
{
    // Without the blockers, setting the source row would send currentRowChanged and run this
    // method again while the other list still shows its old row. They unblock the lists on return.
    const QSignalBlocker quietSource(SrcBx);
    const QSignalBlocker quietDestination(DestBx);
    SrcBx->setCurrentRow(model_.Source());
    DestBx->setCurrentRow(model_.Destination());
}

bool ConvertTextBetweenLayouts(int32_t &source, int32_t &destination)
{
    KeyLayoutChoiceModel model(KeyLayoutChoiceModel::LayoutNames(GetLayoutManager()), source,
                               destination);
    TChooseKeyLayoutForm form(model);
    // The form works on a local model, so leaving the dialog in another way than OK keeps the
    // caller's pair as it was.
    if (form.exec() != mrOk)
        return false;
    source = model.Source();
    destination = model.Destination();
    return true;
}

void ProgramKeyboardLayoutServices::ShowTooFewLayouts()
{
    ShowInfoMessage(FormatUIText(kTextTheOperationRequiresAtLeastTwo,
                                 {GetUIText(kTextConvertBetweenKeyboardLayouts)}));
}

bool ProgramKeyboardLayoutServices::ChooseLayouts(int32_t &source, int32_t &target)
{
    return ConvertTextBetweenLayouts(source, target);
}
