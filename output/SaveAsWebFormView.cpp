/*
 * Shows the web page settings held by TSaveAsWebForm and passes the user's changes back. The
 * folder, colour and picture controls change the model at once, and colour and picture changes
 * then refresh the view from it through UpdateWebPageForm. The three text fields are copied only
 * by TakeFields, so it has to run before the model previews or saves.
 */
#include "output/SaveAsWebFormView.h"

#include "files/html/HtmlExportSettings.h"
#include "forms/GuiPalette.h"
#include "foundation/FolderPaths.h"
#include "foundation/colors/NamedColors.h"
#include "output/dialogs/TSaveAsWebForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kHelpContextSaveAsWeb = 3100;
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 100;
constexpr int kPageWidthTwips = 12240; // a page 8.5 inches wide
constexpr int kPreviewLines = 6;
constexpr int kPreviewTop = 5;
constexpr int kPreviewShift = 5;
constexpr int kMinPictureSide = 2;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

// The model is kept by reference and must outlive the dialog. Widgets are created without a parent
// and get one when their layouts are installed on the group box and the dialog.
TSaveAsWebFormView::TSaveAsWebFormView(TSaveAsWebForm &model, QWidget *owner)
    : TFormEx(owner), model_(model)
{
    setWindowTitle(QStringLiteral("Save As Web Page"));
    SetHelpContext(kHelpContextSaveAsWeb);
    auto *fields = new QFormLayout;
    TitleEdt = new QLineEdit(Q(model.Title));
    KeywordsEdt = new QLineEdit(Q(model.Keywords));
    AuthorEdt = new QLineEdit(Q(model.Author));
    fields->addRow(QStringLiteral("&Title:"), TitleEdt);
    fields->addRow(QStringLiteral("&Keywords:"), KeywordsEdt);
    fields->addRow(QStringLiteral("&Author:"), AuthorEdt);
    SepFldrChkBx = new QCheckBox(QStringLiteral("Store pictures in a &separate folder"));
    SepFldrChkBx->setChecked(model.SeparateFolder());
    // Connected after the initial state is set, so filling in the box does not write back to the
    // model.
    connect(SepFldrChkBx, &QCheckBox::toggled, this,
            [this](bool on) { model_.SetSeparateFolder(on); });

    auto *background = new QGroupBox(QStringLiteral("Background"));
    auto *backgroundFields = new QFormLayout(background);
    BkPreviewImage = new QLabel;
    BkPreviewImage->setFixedSize(kPreviewWidth, kPreviewHeight);
    backgroundFields->addRow(QStringLiteral("Preview:"), BkPreviewImage);
    BkColorCmbBx = new QComboBox;
    // The entry for no background comes first, because UpdateWebPageForm falls back to index 0.
    BkColorCmbBx->addItem(Q(WideString(kNoneEntry)), QVariant::fromValue(kNoWebBackground));
    for (const TNamedColor &color : NamedColors()) {
        QPixmap swatch(12, 12);
        swatch.fill(QColorFromRef(static_cast<uint32_t>(color.Color)));
        BkColorCmbBx->addItem(QIcon(swatch), QString::fromUtf8(color.Name),
                              QVariant::fromValue(color.Color));
    }
    // The activated signal comes from the user's choice and not from setCurrentIndex, so the
    // refresh below does not lead back into this handler.
    connect(BkColorCmbBx, &QComboBox::activated, this, [this](int index) {
        model_.SetBackgroundColor(BkColorCmbBx->itemData(index).toInt());
        UpdateWebPageForm();
    });
    backgroundFields->addRow(QStringLiteral("&Color:"), BkColorCmbBx);
    PictEdit = new QLineEdit;
    PictEdit->setReadOnly(true);
    BrowsePictBtn = new QPushButton(QStringLiteral("&Browse..."));
    ClearPictBtn = new QPushButton(QStringLiteral("Cl&ear"));
    connect(BrowsePictBtn, &QPushButton::clicked, this, [this] {
        model_.BrowsePicture();
        UpdateWebPageForm();
    });
    connect(ClearPictBtn, &QPushButton::clicked, this, [this] {
        model_.ClearPicture();
        UpdateWebPageForm();
    });
    auto *picture = new QHBoxLayout;
    picture->addWidget(PictEdit);
    picture->addWidget(BrowsePictBtn);
    picture->addWidget(ClearPictBtn);
    auto *pictureLabel = new QLabel(QStringLiteral("&Picture:"));
    // The row holds a layout rather than a single widget, so the form layout sets no buddy itself
    // and the label's shortcut key needs this one.
    pictureLabel->setBuddy(PictEdit);
    backgroundFields->addRow(pictureLabel, picture);

    PagePreviewBtn = new QPushButton(QStringLiteral("Preview in Bro&wser..."));
    SaveBtn = new QPushButton(QStringLiteral("Save"));
    SaveBtn->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(PagePreviewBtn, &QPushButton::clicked, this, [this] {
        TakeFields();
        model_.PreviewInBrowser();
    });
    connect(SaveBtn, &QPushButton::clicked, this, [this] {
        TakeFields();
        // The dialog stays open when saving does not succeed, with the fields as typed.
        if (model_.Save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PagePreviewBtn);
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(SepFldrChkBx);
    layout->addWidget(background);
    layout->addLayout(buttons);
    // Comes last, as it uses the colour box, the picture field, the Clear button and the preview
    // label, all of which must exist.
    UpdateWebPageForm();
}

void TSaveAsWebFormView::TakeFields()
{
    model_.Title = TitleEdt->text().toStdU16String();
    model_.Keywords = KeywordsEdt->text().toStdU16String();
    model_.Author = AuthorEdt->text().toStdU16String();
}

// Copies from the model to the controls, never the other way. A background colour that is not in
// the list shows as the first entry, although the preview is still painted in the real colour.
void TSaveAsWebFormView::UpdateWebPageForm()
{
    const int index = BkColorCmbBx->findData(QVariant::fromValue(model_.BackgroundColor()));
    BkColorCmbBx->setCurrentIndex(index < 0 ? 0 : index);
    PictEdit->setText(Q(model_.PictureText()));
    ClearPictBtn->setEnabled(model_.ClearEnabled());
    PaintWebBackgroundPreview();
}

// The background as a page 8.5 inches wide shows it, with the word "Preview" over it.
void TSaveAsWebFormView::PaintWebBackgroundPreview()
{
    QPixmap preview(kPreviewWidth, kPreviewHeight);
    const int32_t color = model_.BackgroundColor();
    const QColor window = palette().color(QPalette::Window);
    preview.fill(color == kNoWebBackground ? window : QColorFromRef(static_cast<uint32_t>(color)));
    QPainter painter(&preview);
    QImage picture;
    const WideString &path = model_.BackgroundPicture();
    // The checks run in order, so nothing is loaded for an empty path or an absent file. A picture
    // that cannot be read leaves the plain colour.
    const bool drawn = !path.empty() && FileExists(path) && picture.load(Q(path));
    if (drawn) {
        // At 15 twips to a pixel the page is 816 pixels wide, so the scale is 160 / 816, about
        // 0.196. A picture of 400 by 100 pixels becomes 78 by 19 and is tiled from the top left
        // corner.
        const double scale = double(kPreviewWidth) / double(kPageWidthTwips / 15);
        // A tiny picture would shrink to 0, and an image with no size cannot be tiled; 4 pixels
        // would give 0 and are raised to 2.
        const int w = std::max(kMinPictureSide, int(picture.width() * scale));
        const int h = std::max(kMinPictureSide, int(picture.height() * scale));
        painter.drawTiledPixmap(preview.rect(), QPixmap::fromImage(picture.scaled(w, h)));
    }
    // White is chosen only on a dark plain colour: a blue of 128 alone has lightness 64 and gets
    // white text. Over a picture, or with no background, the normal window text colour stays.
    QColor text = palette().color(QPalette::WindowText);
    if (!drawn && color != kNoWebBackground &&
        QColorFromRef(static_cast<uint32_t>(color)).lightness() < 128)
        text = Qt::white;
    painter.setPen(text);
    const int line = painter.fontMetrics().height();
    for (int i = 0; i < kPreviewLines; ++i) {
        // Each row is as wide as the preview, so moving odd rows by 5 pixels moves their centred
        // word by the same amount.
        const QRect row(i % 2 ? kPreviewShift : 0, kPreviewTop + i * line, kPreviewWidth, line);
        painter.drawText(row, Qt::AlignHCenter, QStringLiteral("Preview"));
    }
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the adjustment the right and bottom edges would fall outside the pixmap.
    painter.drawRect(preview.rect().adjusted(0, 0, -1, -1));
    // Painting is ended before the pixmap is handed to the label, so no painter is active on it
    // when it is shared.
    painter.end();
    BkPreviewImage->setPixmap(preview);
}
