/*
 * Lays out the template dialog and ties its widgets to ApplyTemplateModel: the list reports the
 * chosen row, the check box switches the preview, and the buttons set just the modal result. Once
 * the dialog has closed, ShowApplyTemplateDialog calls the model's Finish for OK and Cancel alike,
 * telling it which of them it was.
 */
#include "dialogs/styles/TApplyTemplateForm.h"

#include "files/DialogMemory.h"
#include "foundation/ModalResult.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 420, kClientHeight = 300;
constexpr int kMargin = 10, kButtonWidth = 90, kRowHeight = 24;

} // namespace

TApplyTemplateForm::TApplyTemplateForm(TDoc &doc, TemplateSources &sources, QWidget *owner)
    : TFormEx(owner), model_(doc, sources, RememberedDialogs().Styles.ApplyTemplatePreview)
{
    setWindowTitle("Apply Document Template");
    setFixedSize(kClientWidth, kClientHeight);
    const int listWidth = kClientWidth - 3 * kMargin - kButtonWidth;
    auto *caption = new QLabel("Choose the &document whose styles and page settings you wish to "
                               "apply to the active document:",
                               this);
    caption->setWordWrap(true);
    caption->setGeometry(kMargin, kMargin, listWidth, 2 * kRowHeight);
    DocsLstBx = new QListWidget(this);
    // The caption takes two rows and the check box one: 300 - 40 - 72 leaves a height of 188, so
    // the list runs from 58 to 246 and the check box starts at 266.
    DocsLstBx->setGeometry(kMargin, kMargin + 2 * kRowHeight, listWidth,
                           kClientHeight - 4 * kMargin - 3 * kRowHeight);
    caption->setBuddy(DocsLstBx);
    for (const TTemplateSourceLine &line : model_.Lines())
        DocsLstBx->addItem(QString::fromStdU16String(line.Shown));
    // The current row and the check mark are set before the signals are connected, so filling the
    // view sends nothing back to the model.
    DocsLstBx->setCurrentRow(model_.Chosen());
    PreviewChkBx = new QCheckBox("Enable &preview", this);
    PreviewChkBx->setGeometry(kMargin, kClientHeight - kMargin - kRowHeight, listWidth, kRowHeight);
    PreviewChkBx->setChecked(model_.Preview());

    const int buttonLeft = kClientWidth - kMargin - kButtonWidth;
    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(buttonLeft, kMargin, kButtonWidth, kRowHeight);
    ok->setDefault(true);
    ok->setEnabled(model_.Chosen() >= 0);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(buttonLeft, kMargin + kRowHeight + kMargin, kButtonWidth, kRowHeight);

    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(DocsLstBx, &QListWidget::currentRowChanged, this,
            [this](int row) { model_.Choose(row); });
    // The first click has already made the row current, so the model knows the choice by the time
    // the dialog closes.
    connect(DocsLstBx, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    connect(PreviewChkBx, &QCheckBox::toggled, this, [this](bool on) {
        // Remembered at once, so the setting is kept even when the dialog is cancelled.
        RememberedDialogs().Styles.ApplyTemplatePreview = on;
        model_.SetPreview(on);
    });
}

void ShowApplyTemplateDialog(TDoc &doc, TemplateSources &sources)
{
    TApplyTemplateForm form(doc, sources);
    form.Model().Finish(form.exec() == mrOk);
}
