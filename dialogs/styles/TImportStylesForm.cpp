/*
 * Shows a list of import sources beside a checkable list of the chosen source's styles, and passes
 * the checked ones on to the import. The view keeps no choice of its own: a row change goes to the
 * model through Choose, FillStyles then reads the names back, and check marks are reported by row
 * number. OK closes the dialog only when the model's CheckOk agrees, after which
 * ShowImportStylesDialog reads source and indices from the model.
 */
#include "dialogs/styles/TImportStylesForm.h"

#include "document/TDoc.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int kClientWidth = 460, kClientHeight = 320;
constexpr int kMargin = 10, kButtonWidth = 90, kRowHeight = 24;

} // namespace

TImportStylesForm::TImportStylesForm(const TDoc &doc, TemplateSources &sources, QWidget *owner)
    : TFormEx(owner), model_(doc, sources)
{
    setObjectName("TImportStylesForm");
    setWindowTitle("Import Styles");
    setFixedSize(kClientWidth, kClientHeight);
    // Two equal columns, the button column and four margins share the width: (460 - 40 - 90) / 2 =
    // 165 pixels a column.
    const int columnWidth = (kClientWidth - 4 * kMargin - kButtonWidth) / 2;
    const int listTop = kMargin + kRowHeight;
    const int listHeight = kClientHeight - listTop - kMargin;
    auto *docsCaption = new QLabel("&Documents && templates to import from:", this);
    docsCaption->setGeometry(kMargin, kMargin, columnWidth, kRowHeight);
    DocsLstBx = new QListWidget(this);
    DocsLstBx->setObjectName("DocsLstBx");
    DocsLstBx->setGeometry(kMargin, listTop, columnWidth, listHeight);
    docsCaption->setBuddy(DocsLstBx);
    for (const TTemplateSourceLine &line : model_.Lines())
        DocsLstBx->addItem(QString::fromStdU16String(line.Shown));
    // Set before currentRowChanged is connected, so this does not call Choose again; the first
    // filling of the styles is the FillStyles call below.
    DocsLstBx->setCurrentRow(model_.Chosen());
    auto *stylesCaption = new QLabel("&Styles to import:", this);
    stylesCaption->setGeometry(2 * kMargin + columnWidth, kMargin, columnWidth, kRowHeight);
    StylesLstBx = new QListWidget(this);
    StylesLstBx->setObjectName("StylesLstBx");
    StylesLstBx->setGeometry(2 * kMargin + columnWidth, listTop, columnWidth, listHeight);
    stylesCaption->setBuddy(StylesLstBx);
    FillStyles();

    const int buttonLeft = kClientWidth - kMargin - kButtonWidth;
    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(buttonLeft, listTop, kButtonWidth, kRowHeight);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(buttonLeft, listTop + kRowHeight + kMargin, kButtonWidth, kRowHeight);

    connect(ok, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Choose must come before FillStyles, which asks the model for the names of the source now
    // chosen.
    connect(DocsLstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.Choose(row);
        FillStyles();
    });
    // The row doubles as the style's index in the model, so the list has to stay in the order of
    // StyleNames and must not be sorted.
    connect(StylesLstBx, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        model_.SetChecked(StylesLstBx->row(item), item->checkState() == Qt::Checked);
    });
}

void TImportStylesForm::FillStyles()
{
    // Setting a check state emits itemChanged, which would call SetChecked for rows still being
    // built. The blocker lasts until the method returns.
    const QSignalBlocker quiet(StylesLstBx);
    StylesLstBx->clear();
    for (const WideString &name : model_.StyleNames()) {
        auto *item = new QListWidgetItem(QString::fromStdU16String(name), StylesLstBx);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TImportStylesForm::OkBtnClick()
{
    // A refusal sets no modal result, so the dialog stays open with the focus on the styles to be
    // checked.
    if (model_.CheckOk({ShowInfoMessage}))
        SetModalResult(mrOk);
    else
        StylesLstBx->setFocus();
}

int32_t ShowImportStylesDialog(TFormatStyleListInfo &info, TDoc &doc, TemplateSources &sources,
                               StyleClashQuestion *question)
{
    TImportStylesForm form(doc, sources);
    // An OK without a source counts as a cancel, since the source is dereferenced below. The form
    // is a local that lives until the import has returned, so its model is still there to supply
    // the source and the indices.
    if (form.exec() != mrOk || !form.Model().Source())
        return -1;
    return ImportStylesInto(info, doc, *form.Model().Source(), form.Model().CheckedIndices(),
                            question);
}
