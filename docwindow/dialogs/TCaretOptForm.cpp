/*
 * Shows the caret settings in controls and blinks both carets in a preview. A change in a control
 * runs ControlChanged, which copies all the controls into the model, and LoadControls then shows
 * the model again, so its corrections appear at once. The updating_ flag breaks the loop this
 * would otherwise cause. The preview reads the model and the blink phase from the form whenever it
 * paints, so a repaint is enough to show a change.
 */
#include "docwindow/dialogs/TCaretOptForm.h"

#include "embedded/UITextIds.h"
#include "forms/GuiPalette.h"
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "platform/WindowCaret.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>

namespace {

constexpr uint32_t kPreviewBackground = 0x808080;
constexpr int kPreviewPoints = 14;
constexpr int kPreviewHeight = 96;
constexpr int32_t kDefaultBlinkMs = 500;
constexpr const char *kCaretMeasureFace = "Arial";
constexpr const char *kInsertLabel = "Standard text cursor";
constexpr const char *kOverwriteLabel = "'Overwrite' text cursor";

// The colour palette without special colours; a colour the palette list lacks shows in
// its custom row.
TColorPalComboBox *ColorList()
{
    auto *list = new TColorPalComboBox;
    list->Palette()->ShowSpecial = {false, false};
    return list;
}

void ShowColor(TColorPalComboBox &list, uint32_t color)
{
    list.Palette()->CurrentColor = color;
    list.update();
}

uint32_t ChosenColor(const TColorPalComboBox &list)
{
    return list.Palette()->CurrentColor;
}

// The list position is used as the width itself, so "Auto" must stay first and the numbers must
// follow without gaps: position 5 is 5 pixels.
QComboBox *WidthList()
{
    auto *list = new QComboBox;
    list->addItem(QString::fromUtf8(GetUIText(kTextAuto)));
    for (int32_t width = 1; width <= kMaxCaretWidth; ++width)
        list->addItem(QString::number(width));
    return list;
}

QFont PreviewFont()
{
    // Without the font manager (or a fallback face of its own) the interface font serves.
    QFont font;
    if (FontManagerExists() && !FontManager().FallbackFace().empty())
        font.setFamily(QString::fromStdU16String(FontManager().FallbackFace()));
    font.setPointSize(kPreviewPoints);
    return font;
}

// Both label texts on grey, each with its caret just after its last blank while the
// blink phase is on.
class CaretPreview : public QWidget
{
public:
    // The form creates the preview before its model is constructed, so only the reference may be
    // kept here; the model is first read when painting.
    CaretPreview(const TCaretOptForm &form) : form_(form) { setMinimumHeight(kPreviewHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Text and carets are put together in an image, so the XOR drawing works on known RGB
        // pixels and the widget receives the finished picture in one step.
        QImage image(size(), QImage::Format_RGB32);
        image.fill(QColorFromRef(kPreviewBackground));
        QPainter painter(&image);
        painter.setFont(PreviewFont());
        const QFontMetrics metrics(painter.font());
        const char *labels[] = {kInsertLabel, kOverwriteLabel};
        for (int line = 0; line < 2; ++line) {
            const int half = height() / 2;
            // Each label is centred in its half of the height: with 96 pixels and a font 22 high,
            // the tops are at 13 and 61.
            const int top = line * half + (half - metrics.height()) / 2;
            const QString text = QString::fromUtf8(labels[line]);
            painter.drawText(QPoint(metrics.averageCharWidth(), top + metrics.ascent()), text);
            // The caret position is the width of the text up to and including the last blank, so
            // in "Standard text cursor" it stands before "cursor". The left margin of one average
            // character is added for the text and the caret alike.
            if (form_.BlinkPhase())
                DrawCaret(painter, line == 1,
                          metrics.averageCharWidth() +
                              metrics.horizontalAdvance(text.left(text.lastIndexOf(' ') + 1)),
                          top);
        }
        painter.end();
        QPainter(this).drawImage(0, 0, image);
    }

private:
    void DrawCaret(QPainter &painter, bool overwrite, int x, int top) const
    {
        // The caret's height comes from this face's ascent and descent, not from those of the font
        // the labels are drawn in.
        QFont measure(QString::fromUtf8(kCaretMeasureFace));
        measure.setPointSize(kPreviewPoints);
        const QFontMetrics metrics(measure);
        CaretBitmaps bitmaps;
        const TCaretSize size = DrawCaretBitmap(
            form_.Model().Settings(), {metrics.ascent(), metrics.descent(), false, false}, {},
            kCaretDraw | (overwrite ? kCaretOverwrite : 0), &bitmaps);
        // XOR lets the text show through the caret: black caret pixels leave the picture unchanged
        // and white ones invert it. Subtracting the hot spot puts that point of the bitmap at the
        // text position.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(x - size.HotSpotX, top - size.HotSpotY, bitmaps.Caret());
        // The same painter draws the second label after the first caret, so normal drawing has to
        // be restored.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    const TCaretOptForm &form_;
};

} // namespace

TCaretOptForm::TCaretOptForm(const TCaretSettings &settings, QWidget *owner)
    : TStdDlgForm(owner), InsLbl(new QLabel(QString::fromUtf8(kInsertLabel))),
      OvrLbl(new QLabel(QString::fromUtf8(kOverwriteLabel))), InsCXCmbBx(WidthList()),
      OvrCXCmbBx(WidthList()), InsColCmbBx(ColorList()), OvrColCmbBx(ColorList()),
      IndColCmbBx(ColorList()),
      IndChkBx(new QCheckBox(QString::fromUtf8("Text cursor &indicator"))),
      IndTrackBar(new QSlider(Qt::Horizontal)), PreviewBox(new CaretPreview(*this)),
      model_(settings)
{
    setWindowTitle(QString::fromUtf8("Text Cursor"));
    IndTrackBar->setRange(kMinIndicatorSize, kMaxIndicatorSize);
    IndTrackBar->setTickPosition(QSlider::TicksBelow);
    auto *grid = new QGridLayout;
    grid->addWidget(InsLbl, 0, 0);
    grid->addWidget(InsCXCmbBx, 0, 1);
    grid->addWidget(InsColCmbBx, 0, 2);
    grid->addWidget(OvrLbl, 1, 0);
    grid->addWidget(OvrCXCmbBx, 1, 1);
    grid->addWidget(OvrColCmbBx, 1, 2);
    grid->addWidget(IndChkBx, 2, 0);
    grid->addWidget(IndTrackBar, 2, 1);
    grid->addWidget(IndColCmbBx, 2, 2);
    grid->addWidget(PreviewBox, 3, 0, 1, 3);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The larger bottom margin keeps a strip under the grid free, one button high with a margin
    // above and below.
    grid->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                             metrics.buttonHeight + 2 * metrics.bottomMargin);
    // The controls were created without a parent; setting the layout makes the form their parent,
    // and so their owner.
    setLayout(grid);
    for (QComboBox *list : {InsCXCmbBx, OvrCXCmbBx})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { ControlChanged(); });
    for (TColorPalComboBox *list : {InsColCmbBx, OvrColCmbBx, IndColCmbBx})
        list->OnChange = [this] { ControlChanged(); };
    connect(IndChkBx, &QCheckBox::toggled, this, [this] { ControlChanged(); });
    connect(IndTrackBar, &QSlider::valueChanged, this, [this] { ControlChanged(); });
    LoadControls();
    StartBlinking();
}

TCaretOptForm::~TCaretOptForm() = default;

// A blink time of zero or less falls back to 500 ms. Each tick switches the phase, so a caret is
// visible for one interval and hidden for the next, beginning visible.
void TCaretOptForm::StartBlinking()
{
    const int32_t blink = platform::WindowCaret::BlinkTime();
    blinkTimer_ = platform::ProgramClock().StartTimer(blink > 0 ? blink : kDefaultBlinkMs, [this] {
        blinkPhase_ = !blinkPhase_;
        PreviewBox->update();
    });
}

void TCaretOptForm::LoadControls()
{
    // Setting a list, check box or slider sends its change signal at once. Without the flag the
    // first of them would run ControlChanged while later controls still held old values, and those
    // would overwrite the model.
    updating_ = true;
    const TCaretSettings &settings = model_.Settings();
    InsCXCmbBx->setCurrentIndex(model_.InsertWidthIndex());
    OvrCXCmbBx->setCurrentIndex(model_.OverwriteWidthIndex());
    ShowColor(*InsColCmbBx, settings.InsertColor);
    ShowColor(*OvrColCmbBx, settings.OverwriteColor);
    ShowColor(*IndColCmbBx, settings.IndicatorColor);
    IndChkBx->setChecked(model_.IndicatorOn());
    IndTrackBar->setValue(settings.IndicatorSize);
    IndTrackBar->setEnabled(model_.IndicatorControlsEnabled());
    IndColCmbBx->setEnabled(model_.IndicatorControlsEnabled());
    updating_ = false;
    PreviewBox->update();
}

// All controls are read whichever one changed. The indicator's size and colour are read even while
// disabled, so they survive switching the indicator off.
void TCaretOptForm::ControlChanged()
{
    if (updating_)
        return;
    model_.SetInsertWidthIndex(InsCXCmbBx->currentIndex());
    model_.SetOverwriteWidthIndex(OvrCXCmbBx->currentIndex());
    model_.SetInsertColor(ChosenColor(*InsColCmbBx));
    model_.SetOverwriteColor(ChosenColor(*OvrColCmbBx));
    model_.SetIndicatorOn(IndChkBx->isChecked());
    model_.SetIndicatorSize(IndTrackBar->value());
    model_.SetIndicatorColor(ChosenColor(*IndColCmbBx));
    LoadControls();
}

// The caller's settings are written only after OK; any other way of closing leaves them as they
// were.
bool ShowCaretOptions(TCaretSettings &settings)
{
    TCaretOptForm form(settings);
    if (form.exec() != mrOk)
        return false;
    settings = form.Model().Settings();
    return true;
}
