/*
 * Builds the envelope print dialog and keeps its model in step with the controls. The constructor
 * creates the widgets, fills them from the model and only then connects the signals, so the
 * filling writes nothing back. After that each edit goes straight into the model, which therefore
 * keeps the edits even when the dialog is cancelled.
 */
#include "output/dialogs/EnvelopePrintDialogView.h"

#include "output/EnvelopePrinting.h"
#include "output/PrinterGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kHelpContextEnvelopePrint = 36000;
constexpr int kMaxCopies = 9999;

// Returns the widget it was given, so that creating and naming a control fit in one expression.
template <class Widget> Widget *Named(Widget *widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

EnvelopePrintDialogView::EnvelopePrintDialogView(EnvelopePrintDialogModel &model, QWidget *owner)
    : TFormEx(owner), model_(model)
{
    setWindowTitle(QStringLiteral("Print Envelopes"));
    SetHelpContext(kHelpContextEnvelopePrint);
    auto *layout = new QVBoxLayout(this);

    // Comes before the use of PrinterBox and PrintToFileChk below, which this constructor does not
    // create itself.
    layout->addWidget(Build(model_.Printers()));

    auto *copies = new QGroupBox(QStringLiteral("Copies"));
    auto *copyRows = new QFormLayout(copies);
    CopiesEdt = Named(new QLineEdit, 1154);
    // An empty box is an unfinished entry to the validator, yet textChanged still reports it, so
    // the model can receive empty text.
    CopiesEdt->setValidator(new QIntValidator(1, kMaxCopies, CopiesEdt));
    copyRows->addRow(QStringLiteral("Number of &copies:"), CopiesEdt);
    CollateChk = Named(new QCheckBox(QStringLiteral("C&ollate")), 1041);
    copyRows->addRow(QString(), CollateChk);
    layout->addWidget(copies);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = Named(new QPushButton(QStringLiteral("OK")), 1);
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel")), 2);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    PrinterBox->setCurrentIndex(model_.PrinterIndex);
    PrintToFileChk->setChecked(model_.PrintToFile);
    CopiesEdt->setText(QString::fromStdU16String(model_.CopiesText));
    CollateChk->setChecked(model_.Collate);
    // Called by hand because the index was set before its signal was connected.
    ShowPrinterDetails();

    connect(PrinterBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index goes in first, so that the model already has the new printer when its details
        // are asked for.
        model_.PrinterIndex = index;
        ShowPrinterDetails();
    });
    connect(PrintToFileChk, &QCheckBox::toggled, this,
            [this](bool on) { model_.PrintToFile = on; });
    connect(CopiesEdt, &QLineEdit::textChanged, this,
            [this](const QString &text) { model_.CopiesText = text.toStdU16String(); });
    connect(CollateChk, &QCheckBox::toggled, this, [this](bool on) { model_.Collate = on; });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void EnvelopePrintDialogView::ShowPrinterDetails()
{
    ShowDetails(model_.PrinterDetails());
}
