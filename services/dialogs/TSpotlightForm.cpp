/*
 * Edits the Spotlight flags and minimum height beside a painted preview. A user's change goes to
 * ControlChange, which updates model_; Fill then writes the model's state back to the controls and
 * repaints the preview, with updating_ stopping the changes it makes from coming back. A timer
 * toggles the preview's caret through the same PaintPreview. The caller's values are touched only
 * after exec returns, in ShowSpotlightSettingsDialog.
 */
#include "services/dialogs/TSpotlightForm.h"

#include "forms/StdDialogLayout.h"
#include "forms/TValEdit.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/PanelMetrics.h"
#include "platform/WindowCaret.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kSpotlightHelp = 37700;
constexpr int32_t kDefaultBlinkMs = 500;
constexpr int32_t kDefaultHeightPixels = 72;
constexpr int32_t kPreviewWidth = 360;
constexpr int32_t kPreviewHeight = 260;
constexpr int32_t kPreviewMargin = 7;
constexpr int32_t kPreviewPointSize = 11;
constexpr char kFirstUseMessage[] = "Before using it for the first time, please choose your "
                                    "desired settings for the Spotlight mode.";
// One flag bit per level; the index is the dim level and also the row in DimCmbBx.
constexpr std::array<int32_t, kSpotlightDimLevels> kDimBits = {0x02, 0x04, 0x08, 0x10};
// How much of the page colour covers the text outside the spotlight at each level.
constexpr std::array<int32_t, kSpotlightDimLevels> kDimAlpha = {90, 140, 185, 225};

// The preview's lines: the previous paragraphs, the three lines of the current one (the
// caret ends the second), the next paragraphs; empty paragraphs between them.
struct PreviewLine
{
    const char *text;
    int32_t paragraph; // 0 previous, 1 current, 2 next; -1 an empty paragraph
    bool caretLine;
};
// Fifteen lines: the current paragraph takes indices 6 to 8 and the caret line is 7, with six
// lines on either side of the paragraph.
constexpr PreviewLine kPreviewLines[] = {
    {"This is the previous paragraph.", 0, false}, {"", -1, false},
    {"This is the previous paragraph.", 0, false}, {"", -1, false},
    {"This is the previous paragraph.", 0, false}, {"", -1, false},
    {"This is the current paragraph.", 1, false},  {"This is the current paragraph line.", 1, true},
    {"This is the current paragraph.", 1, false},  {"", -1, false},
    {"This is the next paragraph.", 2, false},     {"", -1, false},
    {"This is the next paragraph.", 2, false},     {"", -1, false},
    {"This is the next paragraph.", 2, false},
};

} // namespace

SpotlightModel::SpotlightModel(int32_t flags, int32_t height, int32_t defaultHeight,
                               int32_t maxHeight)
    : flags_(flags), height_(height), defaultHeight_(defaultHeight), maxHeight_(maxHeight)
{
    // The loop runs upwards, so the highest set bit wins: 0x04 and 0x08 together give level 2.
    // With no bit set, dimLevel_ keeps its initial value.
    for (int32_t level = 0; level < kSpotlightDimLevels; ++level)
        if (flags_ & kDimBits[level])
            dimLevel_ = level;
}

bool SpotlightModel::TakeFirstUse()
{
    // Returns true once at most, because the flag is cleared as it is reported.
    if (!Flag(kSpotlightFirstUse))
        return false;
    flags_ &= ~kSpotlightFirstUse;
    return true;
}

void SpotlightModel::SetFlag(int32_t bit, bool on)
{
    flags_ = on ? flags_ | bit : flags_ & ~bit;
}

void SpotlightModel::SetDimming(bool on)
{
    // The whole mask is cleared first, so no more than one level bit is set. dimLevel_ survives
    // switching off, and switching on again brings back the same level.
    flags_ &= ~kSpotlightDimMask;
    if (on)
        flags_ |= kDimBits[dimLevel_];
}

void SpotlightModel::ChooseDimLevel(int32_t level)
{
    if (level < 0 || level >= kSpotlightDimLevels)
        return;
    dimLevel_ = level;
    // While dimming is off the level is only remembered; while it is on, SetDimming swaps the old
    // bit for the new one.
    if (Dimming())
        SetDimming(true);
}

void SpotlightModel::SetMinimumOn(bool on, bool editValid, int32_t editValue)
{
    // Switching off stores a height of 0. Switching on takes the edited value if it is valid and
    // in range, else the default height.
    if (!on)
        height_ = 0;
    else
        height_ = editValid && HeightValid(editValue) ? editValue : defaultHeight_;
}

bool SpotlightModel::HeightValid(int32_t height) const
{
    return height >= kSpotlightMinimumHeight && height <= maxHeight_;
}

int32_t SpotlightBlinkTime()
{
    // A blink time of zero or less is replaced by 500 ms, because a timer with interval 0 would
    // fire on every pass of the event loop.
    const int32_t time = platform::WindowCaret::BlinkTime();
    return time > 0 ? time : kDefaultBlinkMs;
}

// The model gets 72 pixels scaled to the screen's DPI as its default height, and the primary
// screen's available height as the largest one, or 4096 without a screen.
TSpotlightForm::TSpotlightForm(int32_t flags, int32_t height, QWidget *owner)
    : TStdDlgForm(owner), LineRadBtn(new QRadioButton(QStringLiteral("current &line"))),
      ParRadBtn(new QRadioButton(QStringLiteral("current &paragraph"))),
      BlurChkBx(new QCheckBox(QStringLiteral("&Blurring outside the spotlight"))),
      DimChkBx(new QCheckBox(QStringLiteral("&Dimming outside the spotlight:"))),
      DimCmbBx(new QComboBox),
      CenterChkBx(new QCheckBox(QStringLiteral("&Center spotlight vertically"))),
      MinHeightChkBx(new QCheckBox(QStringLiteral("Spotlight must be at least"))),
      HeightEdt(new TValEdit),
      HideCaretChkBx(new QCheckBox(QStringLiteral("&Hide the text cursor"))), Preview(new QLabel),
      model_(flags, height, ScaleFrom96Dpi(kDefaultHeightPixels),
             QGuiApplication::primaryScreen()
                 ? QGuiApplication::primaryScreen()->availableGeometry().height()
                 : 4096),
      blink_(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Spotlight Settings"));
    SetHelpContext(kSpotlightHelp);
    DimCmbBx->addItems({QStringLiteral("light"), QStringLiteral("moderate"),
                        QStringLiteral("strong"), QStringLiteral("heavy")});
    HeightEdt->Rules().Min = kSpotlightMinimumHeight;
    HeightEdt->Rules().Max = model_.MaxHeight();
    HeightEdt->Rules().SepDigits = 0;
    // With no minimum set, the field shows the default height, ready for the check box to be
    // ticked.
    HeightEdt->SetValue(model_.MinimumOn() ? model_.Height() : model_.DefaultHeight());
    Preview->setFixedSize(ScaleFrom96Dpi(kPreviewWidth), ScaleFrom96Dpi(kPreviewHeight));

    auto *controls = new QVBoxLayout;
    controls->addWidget(LineRadBtn);
    controls->addWidget(ParRadBtn);
    controls->addWidget(BlurChkBx);
    auto *dim = new QHBoxLayout;
    dim->addWidget(DimChkBx);
    dim->addWidget(DimCmbBx);
    dim->addStretch(1);
    controls->addLayout(dim);
    controls->addWidget(CenterChkBx);
    auto *minimum = new QHBoxLayout;
    minimum->addWidget(MinHeightChkBx);
    minimum->addWidget(HeightEdt);
    minimum->addWidget(new QLabel(QStringLiteral("pixels tall")));
    minimum->addStretch(1);
    controls->addLayout(minimum);
    controls->addWidget(HideCaretChkBx);
    controls->addStretch(1);
    auto *layout = new QHBoxLayout;
    layout->addLayout(controls);
    layout->addWidget(Preview);
    SetStdDialogLayout(*this, layout);

    // clicked is not emitted by setChecked, so Fill can set these buttons without calling
    // ControlChange.
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{LineRadBtn, ParRadBtn, BlurChkBx, DimChkBx,
                                                  CenterChkBx, MinHeightChkBx, HideCaretChkBx})
        connect(button, &QAbstractButton::clicked, this, [this, button] { ControlChange(button); });
    connect(DimCmbBx, &QComboBox::activated, this, [this] { ControlChange(DimCmbBx); });
    // Set after the first SetValue above, so filling in the initial height does not count as a
    // change.
    HeightEdt->OnValChange = [this] { ControlChange(HeightEdt); };
    connect(blink_, &QTimer::timeout, this, [this] {
        caretShown_ = !caretShown_;
        Preview->setPixmap(QPixmap::fromImage(PaintPreview(caretShown_)));
    });
    blink_->start(SpotlightBlinkTime());
    Fill();
}

void TSpotlightForm::showEvent(QShowEvent *event)
{
    TStdDlgForm::showEvent(event);
    // The zero timer puts the message off until control is back in the event loop; a modal message
    // inside the show event would hold up the dialog's own display.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TSpotlightForm::FormActivate()
{
    if (model_.TakeFirstUse())
        ShowInfoMessage(kFirstUseMessage);
}

void TSpotlightForm::ControlChange(QObject *sender)
{
    if (updating_)
        return;
    // Both radio buttons are answered from ParRadBtn alone, so it does not matter which of the two
    // was clicked.
    if (sender == LineRadBtn || sender == ParRadBtn)
        model_.SetFlag(kSpotlightParagraph, ParRadBtn->isChecked());
    else if (sender == BlurChkBx)
        model_.SetFlag(kSpotlightBlur, BlurChkBx->isChecked());
    else if (sender == DimChkBx)
        model_.SetDimming(DimChkBx->isChecked());
    else if (sender == DimCmbBx)
        model_.ChooseDimLevel(DimCmbBx->currentIndex());
    else if (sender == CenterChkBx)
        model_.SetFlag(kSpotlightCentered, CenterChkBx->isChecked());
    else if (sender == HideCaretChkBx)
        model_.SetFlag(kSpotlightHideCaret, HideCaretChkBx->isChecked());
    else if (sender == MinHeightChkBx || (sender == HeightEdt && model_.MinimumOn()))
        model_.SetMinimumOn(MinHeightChkBx->isChecked(), HeightEdt->IsValid(), HeightEdt->Value());
    // Filling again brings dependent controls in line, such as enabling DimCmbBx once dimming is
    // on.
    Fill();
}

void TSpotlightForm::Fill()
{
    // The height field's value is not written here, so it keeps what the user is typing even when
    // the model has fallen back to the default height.
    updating_ = true;
    ParRadBtn->setChecked(model_.Flag(kSpotlightParagraph));
    LineRadBtn->setChecked(!model_.Flag(kSpotlightParagraph));
    BlurChkBx->setChecked(model_.Flag(kSpotlightBlur));
    DimChkBx->setChecked(model_.Dimming());
    DimCmbBx->setCurrentIndex(model_.DimLevel());
    DimCmbBx->setEnabled(model_.Dimming());
    CenterChkBx->setChecked(model_.Flag(kSpotlightCentered));
    MinHeightChkBx->setChecked(model_.MinimumOn());
    HeightEdt->setEnabled(model_.MinimumOn());
    HideCaretChkBx->setChecked(model_.Flag(kSpotlightHideCaret));
    Preview->setPixmap(QPixmap::fromImage(PaintPreview(caretShown_)));
    updating_ = false;
}

QImage TSpotlightForm::PaintPreview(bool caretShown) const
{
    const QSize size = Preview->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPointSize(kPreviewPointSize);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int32_t lineHeight = metrics.height();
    const int32_t lines = static_cast<int32_t>(std::size(kPreviewLines));
    const bool paragraph = model_.Flag(kSpotlightParagraph);
    const auto lit = [&](const PreviewLine &line) {
        return paragraph ? line.paragraph == 1 : line.caretLine;
    };
    // Both start beyond the opposite end, so the first lit line sets them. Paragraph mode ends
    // with 6 and 8, line mode with 7 and 7.
    int32_t firstLit = lines;
    int32_t lastLit = -1;
    for (int32_t i = 0; i < lines; ++i)
        if (lit(kPreviewLines[i])) {
            firstLit = std::min(firstLit, i);
            lastLit = std::max(lastLit, i);
        }
    // A centred spotlight puts the lit lines in the middle of the preview.
    int32_t top = kPreviewMargin;
    if (model_.Flag(kSpotlightCentered))
        top = (size.height() - (firstLit + lastLit + 1) * lineHeight) / 2;
    const QColor text = palette().color(QPalette::Text);
    const QColor page = palette().color(QPalette::Base);
    int32_t spotTop = top + firstLit * lineHeight;
    int32_t spotBottom = top + (lastLit + 1) * lineHeight;
    if (model_.MinimumOn() && spotBottom - spotTop < model_.Height()) {
        // Half of the shortfall goes to each side: a 16 pixel line with a minimum of 72 grows by
        // 28 above and below. An odd shortfall comes out one pixel short.
        const int32_t grow = (model_.Height() - (spotBottom - spotTop)) / 2;
        spotTop -= grow;
        spotBottom += grow;
    }
    for (int32_t i = 0; i < lines; ++i) {
        const PreviewLine &line = kPreviewLines[i];
        const int32_t y = top + i * lineHeight;
        painter.setPen(text);
        painter.drawText(kPreviewMargin, y + metrics.ascent(), QString::fromLatin1(line.text));
        if (line.caretLine && caretShown && !model_.Flag(kSpotlightHideCaret))
            painter.drawText(kPreviewMargin +
                                 metrics.horizontalAdvance(QString::fromLatin1(line.text)),
                             y + metrics.ascent(), QStringLiteral("|"));
    }
    // Works on what is already painted, so the text must be drawn first. Blurring comes before
    // dimming, which lays the page colour over the blurred picture.
    const auto veil = [&](const QRect &area) {
        if (area.height() <= 0)
            return;
        if (model_.Flag(kSpotlightBlur)) {
            // The blur shrinks the strip to about a quarter and stretches it back, 360 pixels
            // becoming 91. The added 1 keeps strips thinner than four pixels from shrinking to
            // nothing.
            const QImage part = image.copy(area);
            const QImage blurred =
                part.scaled(part.width() / 4 + 1, part.height() / 4 + 1, Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation)
                    .scaled(part.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(area.topLeft(), blurred);
        }
        if (model_.Dimming()) {
            QColor cover = page;
            // Alpha is out of 255, so level 0 covers about 35 percent of the text and level 3
            // about 88 percent.
            cover.setAlpha(kDimAlpha[model_.DimLevel()]);
            painter.fillRect(area, cover);
        }
    };
    // A tall minimum can push the spotlight past either edge of the preview; the height then comes
    // out as zero or less and veil skips the strip.
    veil(QRect(0, 0, size.width(), std::max(0, spotTop)));
    veil(QRect(0, spotBottom, size.width(), size.height() - spotBottom));
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}

void TSpotlightForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    // The height is checked only while the minimum is on, so a leftover value in the disabled
    // field cannot block OK.
    if (ModalResult() == mrOk && model_.MinimumOn() && !HeightEdt->Validate())
        SetModalResult(mrNone);
    // Tested after the validation above, so a refused OK leaves the preview's caret blinking.
    if (ModalResult() != mrNone)
        blink_->stop();
}

bool ShowSpotlightSettingsDialog(int32_t &flags, int32_t &height)
{
    TSpotlightForm form(flags, height);
    const bool ok = form.exec() == mrOk;
    if (ok) {
        flags = form.Model().Flags();
        height = form.Model().Height();
    }
    // Cleared after Cancel too, so the caller must keep flags even when false is returned, or the
    // first-use message comes again. Cancel leaves the other flags and the height unchanged.
    flags &= ~kSpotlightFirstUse;
    return ok;
}
