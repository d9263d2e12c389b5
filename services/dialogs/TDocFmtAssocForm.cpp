/*
 * Lets the user pick a template for each document format and the format for new documents. The
 * form keeps no choices of its own: each handler passes the change to the model, and the template
 * box is filled again from the model's answer. The model works on its own data, and the caller's
 * templates are replaced only after OK.
 */
#include "services/dialogs/TDocFmtAssocForm.h"

#include "forms/TDlgButtons.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>

namespace {

constexpr uint32_t kDocFmtAssocHelpContext = 2500;

// A missing template as an error; another one is chosen in the templates' open dialog.
DocFormatsTemplatesQuestions QuestionBoxes()
{
    return {ShowErrorMessage, ChooseTemplateFile};
}

QString ToQString(const WideString &text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The buddy lets the label's & shortcut move the focus to the control beside it.
QLabel *LabelFor(const char *text, QWidget *buddy)
{
    auto *label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(buddy);
    return label;
}

} // namespace

TDocFmtAssocForm::TDocFmtAssocForm(const TDefDocTemplates &templates, QWidget *owner)
    : TStdDlgForm(owner), LstBx(new QListWidget), CmbBx(new QComboBox), TemplEdt(new QLineEdit),
      ChangeBtn(new QPushButton(QString::fromUtf8("&Change Template..."))), model_(templates)
{
    setWindowTitle(QString::fromUtf8("Document Formats & Templates"));
    SetHelpContext(kDocFmtAssocHelpContext);
    // Both boxes are filled in the order of FormatNames, so a row number in either serves as the
    // model's format index; sorting a box would break that.
    for (const AnsiString &name : DocFormatsTemplatesModel::FormatNames()) {
        LstBx->addItem(QString::fromStdString(name));
        CmbBx->addItem(QString::fromStdString(name));
    }
    TemplEdt->setReadOnly(true);
    // Set before the signals are connected, so showing the model's default does not call
    // CmbBxChange.
    CmbBx->setCurrentIndex(model_.DefaultFormatIndex());

    auto *grid = new QGridLayout;
    grid->addWidget(LabelFor("Document &formats:", LstBx), 0, 0);
    grid->addWidget(LstBx, 1, 0, 3, 1);
    grid->addWidget(LabelFor("&Template:", TemplEdt), 1, 1);
    grid->addWidget(TemplEdt, 2, 1);
    grid->addWidget(ChangeBtn, 3, 1, Qt::AlignTop);
    grid->addWidget(LabelFor("&Default format for new documents:", CmbBx), 4, 0, 1, 2);
    grid->addWidget(CmbBx, 5, 0, 1, 2);
    // The button row places itself on the bottom right; the grid leaves it room.
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The bottom margin holds the button row with a margin above and below it: a button height of
    // 25 and a bottom margin of 8 give 41.
    grid->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                             metrics.buttonHeight + 2 * metrics.bottomMargin);
    // Makes the form the parent of the widgets in the grid, which were created without one.
    setLayout(grid);

    connect(LstBx, &QListWidget::itemClicked, this, [this] { LstBxClick(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { ChangeBtnClick(); });
    connect(CmbBx, &QComboBox::currentIndexChanged, this, [this] { CmbBxChange(); });
    LstBx->setCurrentRow(0);
    // Filled by hand, as setCurrentRow does not emit itemClicked and LstBxClick has not run.
    TemplEdt->setText(ToQString(model_.TemplateText()));
}

void TDocFmtAssocForm::LstBxClick()
{
    model_.SelectFormat(LstBx->currentRow(), QuestionBoxes());
    // Read back from the model, since the question boxes it was given can influence which template
    // it ends up with.
    TemplEdt->setText(ToQString(model_.TemplateText()));
}

void TDocFmtAssocForm::ChangeBtnClick()
{
    model_.ChangeTemplate(QuestionBoxes());
    TemplEdt->setText(ToQString(model_.TemplateText()));
}

void TDocFmtAssocForm::CmbBxChange()
{
    model_.SetDefaultFormatIndex(CmbBx->currentIndex());
}

bool ShowDocFormatsTemplatesDialog(TDefDocTemplates &templates)
{
    TDocFmtAssocForm form(templates);
    if (form.exec() != mrOk)
        return false;
    templates = form.Model().Result();
    return true;
}
