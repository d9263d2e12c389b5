/*
 * Lets the user pick a text encoding by looking at a live preview of the result. The form works on
 * its own copy of the model: each change of the list row goes through ControlChange into that
 * copy, and the preview is rebuilt from it. ShowTextConversionDialog copies the model back to the
 * caller on OK, so a cancelled dialog leaves the caller's model as it was.
 */
#include "services/dialogs/TTextConvForm.h"

#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/PanelMetrics.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "File Conversion";
constexpr char kOpeningPrompt[] = "Choose the &encoding of the text document:";
constexpr char kSavingPrompt[] = "Choose the &encoding to save the document in:";
constexpr char kLineEndPrompt[] = "&End lines with:";
constexpr char kPreviewPrompt[] = "Pre&view:";
constexpr int32_t kPreviewWidth = 480;
constexpr int32_t kPreviewHeight = 200;

// The length is passed explicitly, so the text need not end in a null and may contain one.
QString ToQString(const WideString &text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Items are added in index order because the form uses the row number directly as the encoding
// index.
void FillEncodingList(QListWidget &list)
{
    for (const char *name : TextEncodingNames())
        list.addItem(QString::fromUtf8(name));
}

void FillLineEndBox(QComboBox &box)
{
    for (const char *name : LineEndStyleNames())
        box.addItem(QString::fromUtf8(name));
}

TTextConvForm::TTextConvForm(const TextConversionModel &model, const WideString &previewFace,
                             QWidget *owner)
    : TStdDlgForm(owner), MainLbl(new QLabel), LstBx(new QListWidget),
      CRLFLbl(new QLabel(QString::fromUtf8(kLineEndPrompt))), CRLFCmbBx(new QComboBox),
      PreviewMemo(new QPlainTextEdit), model_(model)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    const bool saving = model_.Direction() == tcdSaving;
    MainLbl->setText(QString::fromUtf8(saving ? kSavingPrompt : kOpeningPrompt));
    MainLbl->setBuddy(LstBx);
    CRLFLbl->setBuddy(CRLFCmbBx);
    FillEncodingList(*LstBx);
    FillLineEndBox(*CRLFCmbBx);
    CRLFCmbBx->setCurrentIndex(model_.LineEnd());
    // The line-end controls are filled in both directions but shown only when saving; opening
    // merely has to read the breaks.
    CRLFLbl->setVisible(saving);
    CRLFCmbBx->setVisible(saving);

    auto *previewLbl = new QLabel(QString::fromUtf8(kPreviewPrompt));
    previewLbl->setBuddy(PreviewMemo);
    PreviewMemo->setReadOnly(true);
    PreviewMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PreviewMemo->setMinimumSize(ScaleFrom96Dpi(kPreviewWidth), ScaleFrom96Dpi(kPreviewHeight));
    if (!previewFace.empty()) {
        QFont font = PreviewMemo->font();
        font.setFamily(ToQString(previewFace));
        PreviewMemo->setFont(font);
    }

    auto *layout = new QVBoxLayout;
    layout->addWidget(MainLbl);
    layout->addWidget(LstBx);
    layout->addWidget(CRLFLbl);
    layout->addWidget(CRLFCmbBx, 0, Qt::AlignLeft);
    layout->addWidget(previewLbl);
    layout->addWidget(PreviewMemo, 1);
    SetStdDialogLayout(*this, layout);

    // The row is set before the signals are connected, so the explicit ControlChange call is what
    // fills the first preview.
    LstBx->setCurrentRow(model_.Encoding());
    ControlChange();
    connect(LstBx, &QListWidget::currentRowChanged, this, [this] { ControlChange(); });
    connect(LstBx, &QListWidget::itemDoubleClicked, this,
            [this] { ButtonClick(LstBx, TDlgButtons::kNoneClicked); });
    connect(CRLFCmbBx, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.SetLineEnd(static_cast<uint8_t>(index)); });
}

void TTextConvForm::ControlChange()
{
    // With no current row this passes -1, which the model ignores, so the previous encoding stays
    // and is previewed again.
    model_.SelectEncoding(LstBx->currentRow());
    PreviewMemo->setPlainText(ToQString(model_.Preview()));
}

bool ShowTextConversionDialog(TextConversionModel &model, const WideString &previewFace)
{
    TTextConvForm form(model, previewFace);
    if (form.exec() != mrOk)
        return false;
    model = form.Model();
    return true;
}
