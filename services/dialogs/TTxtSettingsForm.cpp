/*
 * Edits the stored choice between asking at each save and using one fixed encoding and line end.
 * The controls are loaded from the model once; after that ControlChange copies all of them back
 * and greys the fixed choices according to the model. The caller's two values are written only on
 * OK.
 */
#include "services/dialogs/TTxtSettingsForm.h"

#include "forms/StdDialogLayout.h"
#include "foundation/ModalResult.h"
#include "services/dialogs/TTextConvForm.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "Plain Text Files";

// The ampersand in the text makes a shortcut key, and the buddy is the control that receives the
// focus when it is pressed.
QLabel *LabelFor(const char *text, QWidget *buddy)
{
    auto *label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(buddy);
    return label;
}

} // namespace

TTxtSettingsForm::TTxtSettingsForm(int32_t encoding, int32_t lineEnd, QWidget *owner)
    : TStdDlgForm(owner),
      RadBtn1(new QRadioButton(QString::fromUtf8("&show the \"File Conversion\" dialog"))),
      RadBtn2(new QRadioButton(QString::fromUtf8("&always use the following options:"))),
      LstBx(new QListWidget), CRLFCmbBx(new QComboBox), model_(encoding, lineEnd)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    FillEncodingList(*LstBx);
    FillLineEndBox(*CRLFCmbBx);
    LstBx->setCurrentRow(model_.ListEncoding());
    CRLFCmbBx->setCurrentIndex(model_.LineEnd());
    (model_.ShowsDialog() ? RadBtn1 : RadBtn2)->setChecked(true);

    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(QString::fromUtf8("On \"Save As\",")));
    layout->addWidget(RadBtn1);
    layout->addWidget(RadBtn2);
    layout->addWidget(LabelFor("En&coding:", LstBx));
    layout->addWidget(LstBx);
    layout->addWidget(LabelFor("&End lines with:", CRLFCmbBx));
    layout->addWidget(CRLFCmbBx, 0, Qt::AlignLeft);
    SetStdDialogLayout(*this, layout);
    // Called before the signals are connected, so the list and the box start out enabled or greyed
    // correctly.
    ControlChange();

    // Listening to one button is enough: the two exclude each other, so choosing either one
    // toggles RadBtn1.
    connect(RadBtn1, &QRadioButton::toggled, this, [this] { ControlChange(); });
    connect(LstBx, &QListWidget::currentRowChanged, this, [this] { ControlChange(); });
    connect(CRLFCmbBx, &QComboBox::currentIndexChanged, this, [this] { ControlChange(); });
}

void TTxtSettingsForm::ControlChange()
{
    // The radio state must reach the model before FixedChoiceEnabled is asked below.
    model_.SetShowsDialog(RadBtn1->isChecked());
    model_.SelectEncoding(LstBx->currentRow());
    model_.SelectLineEnd(CRLFCmbBx->currentIndex());
    LstBx->setEnabled(model_.FixedChoiceEnabled());
    CRLFCmbBx->setEnabled(model_.FixedChoiceEnabled());
}

bool ShowPlainTextFilesDialog(int32_t &encoding, int32_t &lineEnd)
{
    TTxtSettingsForm form(encoding, lineEnd);
    if (form.exec() != mrOk)
        return false;
    form.Model().Store(encoding, lineEnd);
    return true;
}
