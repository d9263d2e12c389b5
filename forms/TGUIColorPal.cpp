/*
 * Lets the user mix or pick the base colour of the interface and recolours the program with it.
 * Buttons, swatches and track bars hand their input to choice_, and Changed then stores the new
 * colour and brings the controls and the preview into line. Recolouring the interface is left to a
 * timer: Tick asks choice_ whether a change is due and then runs Apply. updating_ keeps out the
 * signals that the controls send while the code itself sets them.
 */
#include "forms/TGUIColorPal.h"

#include "forms/GuiPalette.h"
#include "foundation/UIFontScale.h"
#include "foundation/colors/GuiColorScheme.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The interface margin and the swatch size at the design font.
constexpr int32_t kPalMargin = 8;
constexpr int32_t kSwatchSize = 16;
constexpr int32_t kFrameLeft = 80;
constexpr int32_t kFrameWidth = 140;
constexpr int32_t kTrackColumnWidth = 35;
constexpr int32_t kChannelLabelPoints = 10;
constexpr int32_t kApplyTimerMs = 10;
constexpr int32_t kChosenFrameWidth = 4;
constexpr uint32_t kMarkFrameColor = 0x0000FF;
constexpr uint32_t kLightSwatchFrame = 0xA0A0A0;
constexpr uint32_t kDarkSwatchFrame = 0xF0F0F0;
constexpr const char *kChannelNames[] = {"R", "G", "B"};

// A colour as the interface shows it, framed.
void PaintColorBox(QWidget &box, uint32_t color, uint32_t frame, int32_t frameWidth)
{
    // The frame is the uncovered rim of a first fill. A box of 16 with a frame of 4 keeps 8 by 8
    // for the colour.
    QPainter painter(&box);
    painter.fillRect(box.rect(), QColorFromRef(frame));
    painter.fillRect(box.rect().adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth),
                     QColorFromRef(ToolbarColorForDarkBase(color)));
}

uint32_t PlainFrameFor(uint32_t color)
{
    return IsDarkColor(color) ? kDarkSwatchFrame : kLightSwatchFrame;
}

class PreviewBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Read anew at each paint, so an update() is enough to show a colour that Changed has just
        // stored.
        const uint32_t color = CurrentGuiBaseColor();
        PaintColorBox(*this, color, PlainFrameFor(color), 1);
    }
};

} // namespace

TColPaintBox::TColPaintBox(uint32_t color, QWidget *parent) : QWidget(parent), color_(color)
{
    setAttribute(Qt::WA_Hover);
}

void TColPaintBox::SetChosen(bool chosen)
{
    chosen_ = chosen;
    update();
}

void TColPaintBox::paintEvent(QPaintEvent *)
{
    // Chosen wins over hot: the thick frame stays as it is while the mouse is over the swatch.
    if (chosen_)
        PaintColorBox(*this, color_, kMarkFrameColor, kChosenFrameWidth);
    else
        PaintColorBox(*this, color_, hot_ ? kMarkFrameColor : PlainFrameFor(color_), 1);
}

void TColPaintBox::enterEvent(QEnterEvent *)
{
    hot_ = true;
    update();
}

void TColPaintBox::leaveEvent(QEvent *)
{
    hot_ = false;
    update();
}

void TColPaintBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
}

TGUIColorPal::TGUIColorPal(QWidget *parent)
    : QWidget(parent), LightBtn(new QRadioButton(QString::fromUtf8("Light"), this)),
      DarkBtn(new QRadioButton(QString::fromUtf8("Dark"), this)), Preview(new PreviewBox(this)),
      choice_(CurrentGuiBaseColor())
{
    const int32_t size = ScaleByUIFont(kDesignSize);
    setFixedSize(size, size);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    std::array<QLabel *, 3> labels{};
    for (int32_t channel = 0; channel < 3; ++channel) {
        labels[channel] = new QLabel(QString::fromUtf8(kChannelNames[channel]), this);
        QFont font = labels[channel]->font();
        font.setPointSize(kChannelLabelPoints);
        labels[channel]->setFont(font);
        labels[channel]->setAlignment(Qt::AlignHCenter);
        QSlider *track = new QSlider(Qt::Vertical, this);
        track->setTickPosition(QSlider::TicksBothSides);
        connect(track, &QSlider::valueChanged, this, [this, channel](int position) {
            // UpdateFromColor moves the sliders too, and setRange or setValue then emits
            // valueChanged. The test has to come before MoveTrack, which would otherwise record
            // that as a move by the user.
            if (!updating_)
                Changed(choice_.MoveTrack(channel, position, platform::ProgramClock().NowMs()));
        });
        TrackBars[channel] = track;
    }
    for (size_t i = 0; i < LightSwatches.size(); ++i) {
        LightSwatches[i] = new TColPaintBox(kLightGuiSwatches[i], this);
        DarkSwatches[i] = new TColPaintBox(kDarkGuiSwatches[i], this);
        for (TColPaintBox *swatch : {LightSwatches[i], DarkSwatches[i]})
            swatch->OnClick = [this, swatch] { Changed(choice_.ChooseSwatch(swatch->Color())); };
    }
    // clicked, unlike toggled, is not emitted by the setChecked in UpdateFromColor, so these two
    // need no test of updating_.
    connect(LightBtn, &QRadioButton::clicked, this, [this] { Changed(choice_.ChooseLight()); });
    connect(DarkBtn, &QRadioButton::clicked, this, [this] { Changed(choice_.ChooseDark()); });
    Place(frame, labels);
    UpdateFromColor();
    timer_ = platform::ProgramClock().StartTimer(kApplyTimerMs, [this] { Tick(); });
}

TGUIColorPal::~TGUIColorPal()
{
    // The timer goes first, so Tick cannot run on a half-destroyed panel.
    timer_.reset();
    if (choice_.TakePendingChange())
        Apply();
}

void TGUIColorPal::Place(QFrame *frame, const std::array<QLabel *, 3> &labels)
{
    // Worked at the design font: s is 232, m 8 and q 16, so the frame is 168 high from y 32. The
    // three columns of 35 leave 35 of its 140 for four gaps, which gives 8 each after rounding
    // down.
    const int32_t s = width();
    const int32_t m = ScaleByUIFont(kPalMargin);
    const int32_t q = ScaleByUIFont(kSwatchSize);
    LightBtn->adjustSize();
    DarkBtn->adjustSize();
    LightBtn->move(m, q + 3 * m);
    DarkBtn->move(m, s - q - 3 * m - DarkBtn->height());
    const int32_t frameWidth = ScaleByUIFont(kFrameWidth);
    const int32_t frameHeight = s - 4 * m - 2 * q;
    const QRect bevel(ScaleByUIFont(kFrameLeft), (s - frameHeight) / 2, frameWidth, frameHeight);
    frame->setGeometry(bevel);
    const int32_t column = ScaleByUIFont(kTrackColumnWidth);
    const int32_t gap = (frameWidth - 3 * column) / 4;
    for (int32_t channel = 0; channel < 3; ++channel) {
        const int32_t x = bevel.left() + gap + channel * (column + gap);
        labels[channel]->setGeometry(x, bevel.top() + m, column,
                                     labels[channel]->sizeHint().height());
        const int32_t trackTop = labels[channel]->geometry().bottom() + 1;
        TrackBars[channel]->setGeometry(x, trackTop, column, bevel.bottom() - m - trackTop);
    }
    // QRect::right() is left + width - 1, hence the + 1. At the design font the pitch is (220 - 8
    // - 112) / 6 + 16 = 32. The last swatch starts at 204, flush with the frame, and the first at
    // 12, so the rounding loss falls on the left.
    const int32_t pitch = (bevel.right() + 1 - m - 7 * q) / 6 + q;
    for (size_t i = 0; i < LightSwatches.size(); ++i) {
        const int32_t x = bevel.right() + 1 - q - static_cast<int32_t>(6 - i) * pitch;
        LightSwatches[i]->setGeometry(x, m, q, q);
        DarkSwatches[i]->setGeometry(x, s - m - q, q, q);
    }
    const int32_t previewSize = bevel.left() - 2 * m;
    Preview->setGeometry(m, (s - previewSize) / 2, previewSize, previewSize);
}

void TGUIColorPal::UpdateFromColor()
{
    updating_ = true;
    (choice_.Dark() ? DarkBtn : LightBtn)->setChecked(true);
    const TGuiTrackRange range = choice_.TrackRange();
    for (int32_t channel = 0; channel < 3; ++channel) {
        QSlider *track = TrackBars[channel];
        // The range goes first: setValue clamps to the range in force, so the old range could cut
        // off a position of the new one.
        track->setRange(range.Min, range.Max);
        track->setTickInterval(range.TickFrequency);
        track->setValue(choice_.TrackPosition(channel));
    }
    for (size_t i = 0; i < LightSwatches.size(); ++i) {
        // Goes by colour, not by what was clicked: a mix from the track bars that equals a swatch
        // marks it, and other mixes mark none.
        LightSwatches[i]->SetChosen(LightSwatches[i]->Color() == choice_.Color());
        DarkSwatches[i]->SetChosen(DarkSwatches[i]->Color() == choice_.Color());
    }
    Preview->update();
    updating_ = false;
}

void TGUIColorPal::Changed(bool changed)
{
    if (updating_ || !changed)
        return;
    // The colour is stored right away for the preview; the rest of the interface waits for Tick.
    SetCurrentGuiBaseColor(choice_.Color());
    UpdateFromColor();
}

void TGUIColorPal::Tick()
{
    if (choice_.TakeDueChange(platform::ProgramClock().NowMs()))
        Apply();
}

void TGUIColorPal::Apply()
{
    // The interface is recoloured before OnChange, so the handler already finds the new colours.
    ApplyColorModeToUI();
    if (OnChange)
        OnChange();
}
