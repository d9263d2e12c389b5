/*
 * Runs the status bar widget: each refresh stores the state, rebuilds texts and widths and fits
 * the panels, and painting, hints and mouse handling then all read that one layout. Mouse moves
 * and presses only change highlight and press state; clicks, zoom changes and menus leave through
 * the hooks, which may be unset. Changes to a message or meter are painted at once, since a long
 * operation may hold the event loop, while panel changes wait for the next ordinary paint.
 */
#include "app/shell/statusbar/TStatusBar.h"

#include "app/core/ActivityClock.h"
#include "app/core/UIUpdate.h"
#include "app/shell/statusbar/StatusBarPainter.h"
#include "foundation/UIFontScale.h"
#include "platform/Unicode.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int32_t kSeparator = 1;
constexpr int32_t kBaseInnerMargin = 4;
constexpr int32_t kBaseStatusIconCell = 15;

int32_t InnerMargin()
{
    return ScaleByUIFont(kBaseInnerMargin);
}

QString ToQString(const AnsiString &text)
{
    QString shown = QString::fromUtf8(text);
    // Carriage returns become line feeds, which a Qt tooltip shows as line breaks.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

TPoint FromQPoint(QPoint point)
{
    return {point.x(), point.y()};
}

} // namespace

// The zoom callbacks read the zoom from the last refreshed state and hand changes to the hooks, so
// the bar keeps no zoom value of its own.
TStatusBar::TStatusBar(TStatusBarHooks hooks, QWidget *parent)
    : QStatusBar(parent), hooks_(std::move(hooks)),
      zoomMouse_({[this] { return state_.facts.zoom; },
                  [this](int32_t zoom) {
                      if (hooks_.setZoom)
                          hooks_.setZoom(zoom);
                  },
                  [this] {
                      if (hooks_.showZoomDialog)
                          hooks_.showZoomDialog();
                  }})
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);
    // Without tracking, Qt reports moves only while a button is down and the hover highlight would
    // not follow the mouse.
    setMouseTracking(true);
    setFixedHeight(LineHeight() + kSeparator + 2 * InnerMargin());
    for (int panel = 0; panel < kStatusPanelCount; ++panel)
        widths_[panel] = ScaleByUIFont(kPanelBaseWidths[panel]);
    // Plain messages of the rest of the program show in place of the panels.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString &text) {
        // A running meter is not replaced: a plain message that arrives meanwhile is dropped, not
        // kept for later.
        if (messages_.Mode() == smProgress)
            return;
        SetMessage(text.isEmpty() ? smPanels : smMessage, text.toStdU16String());
    });
}

int32_t TStatusBar::LineHeight() const
{
    return fontMetrics().height();
}

TStatusBarFrame TStatusBar::Frame() const
{
    TStatusBarFrame frame;
    frame.width = width();
    frame.height = height();
    frame.separator = kSeparator;
    // Without a parent the defaults stay, and neither edge gets a separator.
    if (const QWidget *owner = parentWidget()) {
        frame.startsAtFrameLeft = x() <= 0;
        frame.spansFrame = x() + width() >= owner->width();
    }
    return frame;
}

void TStatusBar::Fit()
{
    if (layout_.FitPanels(Frame(), state_.enabled, widths_))
        update();
}

void TStatusBar::WidenToText(int panel)
{
    const int32_t needed =
        fontMetrics().horizontalAdvance(ToQString(texts_[panel])) + 2 * InnerMargin();
    // Widths only grow here, so the neighbours stay in place when a text gets shorter. A text 50
    // pixels wide with a margin of 4 needs 58.
    widths_[panel] = std::max(widths_[panel], needed);
}

void TStatusBar::UpdatePanels(const TStatusBarState &state)
{
    // The first two panels have longer texts in page view. Since widths otherwise never shrink, a
    // switch of view starts these two from their base widths again.
    if (state.facts.pageView != lastPageView_) {
        widths_[spPageAndSection] = ScaleByUIFont(kPanelBaseWidths[spPageAndSection]);
        widths_[spLineAndColumn] = ScaleByUIFont(kPanelBaseWidths[spLineAndColumn]);
        lastPageView_ = state.facts.pageView;
    }
    state_ = state;
    for (int panel = kStatusPanelCount - 1; panel >= 0; --panel) {
        texts_[panel] =
            (state.enabled & PanelBit(panel)) ? StatusPanelText(panel, state.facts) : AnsiString();
        WidenToText(panel);
    }
    // Fitting needs the widths of all panels, so it follows the loop. The update after it is
    // needed as well, because Fit asks for one only when the hidden set changed.
    Fit();
    update();
}

QRect TStatusBar::PanelRect(int panel) const
{
    const TRect rect = layout_.GetPanelRect(panel);
    // The right and bottom of a TRect lie just outside it, while QRect takes its corner points as
    // inside: left 10 and right 50 become 10 to 49, 40 pixels wide.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

TZoomGeometry TStatusBar::ZoomSliderGeometry() const
{
    return ZoomGeometry(layout_.GetPanelRect(spZoomSlider), LineHeight());
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    Fit();
    RequestUIUpdate(); // the context panel above the bar is placed again
}

void TStatusBar::PaintNow()
{
    // repaint() draws before it returns, whereas update() would wait for an event loop that the
    // running operation may be holding.
    repaint();
}

void TStatusBar::SetMessage(TStatusMessageMode mode, const WideString &text)
{
    if (messages_.SetMessage(mode, text))
        PaintNow();
}

void TStatusBar::BeginProgress(int32_t maximum, const WideString &caption)
{
    messages_.BeginProgress(maximum, caption);
    PaintNow();
}

void TStatusBar::SetProgressPosition(int32_t position)
{
    // A position that comes after the meter has ended changes nothing, and one that fills no
    // further cell costs no repaint.
    if (messages_.Mode() == smProgress && messages_.SetProgressPosition(position))
        PaintNow();
}

void TStatusBar::EndProgress(bool fill)
{
    // The full meter has to be painted before the mode goes back to the panels, or it would never
    // be seen.
    if (fill && messages_.Mode() == smProgress) {
        messages_.FillProgress();
        PaintNow();
    }
    messages_.EndProgress();
    update();
}

void TStatusBar::SuspendProgress()
{
    messages_.SuspendProgress();
}

void TStatusBar::ResumeProgress()
{
    // Resuming clears the parked flag, so it is read first.
    const bool parked = messages_.ProgressParked();
    messages_.ResumeProgress();
    if (parked)
        PaintNow();
}

void TStatusBar::SaveStatusMessage()
{
    messages_.SaveStatusMessage();
}

void TStatusBar::RestoreStatusMessage()
{
    if (messages_.RestoreStatusMessage())
        PaintNow();
}

void TStatusBar::RepeatZoomStep(int32_t tick)
{
    zoomMouse_.Repeat(tick);
}

void TStatusBar::ToggleBlinkPhase()
{
    blinkPhase_ = !blinkPhase_;
    update();
}

bool TStatusBar::Clickable(int panel) const
{
    return IsClickablePanel(panel, state_.saveEnabled);
}

uint8_t TStatusBar::PanelAt(QPoint at) const
{
    // While a modal dialog is open no panel counts as under the mouse, which stops highlights and
    // presses alike.
    if (!mouseInside_ || !isEnabled() || QApplication::activeModalWidget() != nullptr)
        return kNoPanel;
    const uint8_t panel = layout_.PanelAt(FromQPoint(at));
    if (panel == kNoPanel || (!state_.hasDocument && !(kPanelsWithoutDocument & PanelBit(panel))))
        return kNoPanel;
    return panel;
}

AnsiString TStatusBar::HintAt(QPoint at) const
{
    // This asks the layout directly, so hints also appear for panels that do not react to the
    // mouse, for example without a document.
    const uint8_t panel = layout_.PanelAt(FromQPoint(at));
    if (panel == kNoPanel || messages_.Mode() != smPanels)
        return {};
    THintPlace place;
    if (panel == spZoomSlider) {
        const TZoomGeometry geometry = ZoomSliderGeometry();
        place.zoomPart = geometry.PartAt(FromQPoint(at), state_.facts.zoom);
        place.zoomUnderMouse = geometry.ZoomAt(at.x());
    } else if (panel == spStatusIcons) {
        const QRect rect = PanelRect(panel);
        const int32_t cell = ScaleByUIFont(kBaseStatusIconCell);
        // The three icon cells are centred in the panel. With the centre at 100 and cells of 15
        // they start at 78, so x = 95 gives 17 / 15 = icon 1. An index of 3 or more gets no hint.
        // The lower bound of 1 avoids a division by zero.
        place.statusIcon = (at.x() - (rect.center().x() - 3 * cell / 2)) / std::max(cell, 1);
    } else if (panel >= spDraftView && panel <= spPrintLayoutView && hooks_.viewCommandName) {
        place.viewCommandName = hooks_.viewCommandName(panel);
    }
    return StatusPanelHint(panel, state_.facts, place);
}

bool TStatusBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const AnsiString hint = HintAt(help->pos());
        if (hint.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), ToQString(hint), this);
        return true;
    }
    return QStatusBar::event(event);
}

void TStatusBar::paintEvent(QPaintEvent *)
{
    // The input refers to the members instead of copying them, so it must not outlive this call.
    TStatusBarPaintInput input{state_, layout_, messages_, texts_};
    input.hotPanel = hotPanel_;
    input.pressedPanel = pressedPanel_;
    input.hotZoomPart = hotZoomPart_;
    input.zoomDrag = zoomMouse_.Drag();
    input.blinkPhase = blinkPhase_;
    input.innerMargin = InnerMargin();
    input.separator = kSeparator;
    input.zoom = ZoomSliderGeometry();
    input.frame = Frame();
    // The image starts with undefined pixels, so the painter has to cover all of it. Copying it
    // over in one step avoids flicker.
    QImage image(size(), QImage::Format_RGB32);
    PaintStatusBar(image, font(), input);
    QPainter(this).drawImage(0, 0, image);
}

void TStatusBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mouseInside_ = true; // a press comes from inside even when no enter was seen
    const uint8_t panel = PanelAt(event->position().toPoint());
    // The slider does not count as clickable, so it is handled before that test and goes to the
    // zoom mouse instead of pressedPanel_.
    if (panel == spZoomSlider && state_.hasDocument) {
        const TZoomPart part =
            ZoomSliderGeometry().PartAt(FromQPoint(event->position().toPoint()), state_.facts.zoom);
        zoomMouse_.Press(part, CurrentTick());
    } else if (panel != kNoPanel && Clickable(panel)) {
        // Only remembered here; the click takes place on release over the same panel.
        pressedPanel_ = panel;
    }
    update();
}

void TStatusBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const uint8_t panel = PanelAt(at);
    TZoomPart part = zpNone;
    if (panel == spZoomSlider)
        part = ZoomSliderGeometry().PartAt(FromQPoint(at), state_.facts.zoom);
    // The test is for the drag and not the panel, so the thumb keeps following the mouse after it
    // has left the slider.
    if (zoomMouse_.Drag() == zpThumb)
        zoomMouse_.Move(ZoomSliderGeometry().ZoomAt(at.x()));
    if (panel != hotPanel_ || part != hotZoomPart_) {
        hotPanel_ = panel;
        hotZoomPart_ = part;
        update();
    }
}

void TStatusBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const uint8_t panel = PanelAt(at);
    // Without the first test a release outside the panels would match an empty press, as both are
    // kNoPanel.
    if (pressedPanel_ != kNoPanel && panel == pressedPanel_) {
        const uint8_t clicked = pressedPanel_;
        // Cleared before the hook runs, so a paint during the hook, such as behind a menu it
        // opens, no longer shows the panel pressed. The last argument tells whether the click fell
        // in the right half: a panel from 10 to 49 has its centre at 29, so 30 counts as right.
        pressedPanel_ = kNoPanel;
        const QRect rect = PanelRect(clicked);
        if (hooks_.click)
            hooks_.click(clicked, mapToGlobal(rect.bottomLeft()),
                         (event->modifiers() & Qt::ShiftModifier) != 0, at.x() > rect.center().x());
    } else if (zoomMouse_.Pressed() != zpNone) {
        const TZoomGeometry geometry = ZoomSliderGeometry();
        // A release away from the slider is passed on as no part, whatever part was pressed.
        const TZoomPart part =
            panel == spZoomSlider ? geometry.PartAt(FromQPoint(at), state_.facts.zoom) : zpNone;
        zoomMouse_.Release(part, geometry.ZoomAt(at.x()), CurrentTick(),
                           QApplication::doubleClickInterval());
    }
    // Press and drag end here wherever the button was released, so nothing carries over into the
    // next press.
    pressedPanel_ = kNoPanel;
    zoomMouse_.Cancel();
    update();
}

void TStatusBar::contextMenuEvent(QContextMenuEvent *event)
{
    if (!state_.hasDocument)
        return;
    // No panel is filtered out, so the hook also receives kNoPanel for a click beside the panels.
    const uint8_t panel = layout_.PanelAt(FromQPoint(event->pos()));
    if (hooks_.rightClick)
        hooks_.rightClick(panel, event->globalPos());
}

void TStatusBar::enterEvent(QEnterEvent *event)
{
    mouseInside_ = true;
    QStatusBar::enterEvent(event);
    update();
}

void TStatusBar::leaveEvent(QEvent *event)
{
    // From here on PanelAt answers kNoPanel until an enter or a press sets the flag again.
    mouseInside_ = false;
    hotPanel_ = kNoPanel;
    hotZoomPart_ = zpNone;
    QStatusBar::leaveEvent(event);
    update();
}
