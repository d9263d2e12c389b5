/*
 * Paints a scroll bar made of separate parts and feeds the mouse and a repeat timer to
 * TScrollBarExModel, whose part rectangles, hot part and pressed part it draws. The constructor
 * gives the model two callbacks, one that reads the bar's length and one that asks for a repaint.
 * SyncRepeatTimer has to run after a press, a release or a cancelled press, since it alone starts
 * and stops the timer to match the model's Repeating. PaintTo does the drawing, at an origin the
 * caller chooses.
 */
#include "forms/TScrollBarEx.h"

#include "forms/GuiPalette.h"
#include "foundation/SystemMetrics.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/pictures/BitmapRoutines.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"
#include "platform/fonts/FontFaces.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>

namespace {

constexpr int32_t kGlyphPoints = 10;
constexpr int32_t kFrameLightening = 5;
// A hint stands this far beside the bar, and keeps this far inside the desktop.
constexpr int32_t kHintGap = 5;
constexpr int32_t kHintDesktopMargin = 2;

// One glyph font for every bar of the program.
const QFont &GlyphFont(const QPaintDevice &device)
{
    // The initializer runs once, on the first call, so the device passed then sets the pixel size
    // for the bars painted later too. At 96 DPI, 10 points are 10 * 96 / 72, about 13 pixels.
    static const QFont font = [&device] {
        QFont f(QString::fromStdU16String(
            platform::FaceCandidates(u"Marlett", 0, platform::kSymbolCharSet).front()));
        f.setPixelSize(platform::MulDiv(kGlyphPoints, device.logicalDpiY(), kPointsPerInch));
        f.setWeight(QFont::Normal);
        return f;
    }();
    return font;
}

QChar GlyphOf(uint8_t part, bool vertical)
{
    switch (part) {
    case kBarFirstArrow:
        return vertical ? u'5' : u'3';
    case kBarSecondArrow:
        return vertical ? u'6' : u'4';
    case kBarFirstExtra:
        return u'5';
    case kBarMiddleExtra:
        return u'i';
    case kBarLastExtra:
        return u'6';
    default:
        // A null character means the part has no glyph, and PaintTo then draws only its frame and
        // fill.
        return QChar();
    }
}

QRect QRectOf(const TRect &r, int32_t x, int32_t y)
{
    return QRect(r.left + x, r.top + y, r.Width(), r.Height());
}

} // namespace

int32_t ScrollBarExThickness(bool vertical)
{
    const TSystemMetrics &metrics = SystemMetrics();
    return vertical ? metrics.verticalScrollBarWidth : metrics.horizontalScrollBarHeight;
}

TScrollBarEx::TScrollBarEx(bool vertical, QWidget *parent) : QWidget(parent)
{
    Vertical = vertical;
    Thickness = ScrollBarExThickness(vertical);
    // The length is read at each call rather than stored, so the model works with the widget's
    // current size.
    OwnLength = [this] { return Vertical ? height() : width(); };
    OnInvalidate = [this] { update(); };
    // Without tracking, Qt reports moves only while a button is held, and the model would not hear
    // of an idle pointer.
    setMouseTracking(true);
    repeat_.setInterval(kRepeatIntervalMs);
    connect(&repeat_, &QTimer::timeout, this, [this] { Tick(); });
}

void TScrollBarEx::SyncRepeatTimer()
{
    // A running timer is left alone, because starting it again would begin its interval anew and
    // delay the next repeat.
    if (Repeating() && !repeat_.isActive())
        repeat_.start();
    else if (!Repeating())
        repeat_.stop();
}

void TScrollBarEx::Tick()
{
    // A timeout carries no position, so the cursor's present place is mapped into the bar's
    // coordinates.
    const QPoint at = mapFromGlobal(QCursor::pos());
    RepeatTick(at.x(), at.y());
}

void TScrollBarEx::PaintTo(QPainter &painter, int32_t x, int32_t y)
{
    if (width() <= 0)
        return;
    const TGuiColors &colors = GuiColors();
    const QColor frameColor = QColorFromRef(LightenColorBy(colors.GrayTextColor, kFrameLightening));
    painter.setFont(GlyphFont(*painter.device()));
    for (uint8_t part = 0; part < kBarPartCount; ++part) {
        if (!IsVisible(part))
            continue;
        const QRect rect = QRectOf(PartRects[part], x, y);
        const bool pressed = part == PressedPart;
        uint32_t fill = colors.ToolbarBackground;
        if (part == kBarTrack || part == kBarEndBox)
            fill = colors.FaceColor;
        if (pressed)
            fill = colors.GrayTextColor;
        // The track is filled as two stretches on either side of the thumb, so its colour does not
        // cover the thumb. QRect's bottom and right are inclusive, hence the 1: a vertical track
        // from 16 to 115 with a thumb from 40 to 59 is filled from 16 to 39 and from 60 to 115.
        if (part == kBarTrack) {
            const QRect thumb = QRectOf(PartRects[kBarThumb], x, y);
            QRect before = rect, after = rect;
            if (Vertical)
                before.setBottom(thumb.top() - 1), after.setTop(thumb.bottom() + 1);
            else
                before.setRight(thumb.left() - 1), after.setLeft(thumb.right() + 1);
            // With no visible thumb there is nothing to spare, and the whole track is filled at
            // once.
            painter.fillRect(IsVisible(kBarThumb) ? before : rect, QColorFromRef(fill));
            if (IsVisible(kBarThumb))
                painter.fillRect(after, QColorFromRef(fill));
            continue;
        }
        if (part == kBarEndBox) {
            painter.fillRect(rect, QColorFromRef(fill));
            continue;
        }
        const bool lit = pressed || part == HotPart;
        painter.fillRect(rect, lit ? QColorFromRef(colors.SelectionColor) : frameColor);
        // The inset fill leaves one pixel of the colour beneath it on each side, which forms the
        // frame.
        painter.fillRect(rect.adjusted(1, 1, -1, -1), QColorFromRef(fill));
        const QChar glyph = GlyphOf(part, Vertical);
        if (glyph.isNull())
            continue;
        painter.setPen(QColorFromRef(pressed ? colors.WindowColor : colors.TextColor));
        if (part == kBarFirstExtra || part == kBarLastExtra) {
            // These two parts show their glyph twice, one above the other: a part 18 pixels high
            // draws it 3 pixels above and 3 pixels below the centre.
            const int32_t shift = rect.height() / 6;
            painter.drawText(rect.translated(0, -shift), Qt::AlignCenter, glyph);
            painter.drawText(rect.translated(0, shift), Qt::AlignCenter, glyph);
        } else
            painter.drawText(rect, Qt::AlignCenter, glyph);
    }
}

void TScrollBarEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintTo(painter, 0, 0);
}

void TScrollBarEx::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    ButtonDown(at.x(), at.y());
    SyncRepeatTimer();
}

void TScrollBarEx::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    MouseMove(at.x(), at.y());
}

void TScrollBarEx::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    ButtonUp(at.x(), at.y());
    SyncRepeatTimer();
}

void TScrollBarEx::leaveEvent(QEvent *event)
{
    MouseLeave();
    QWidget::leaveEvent(event);
}

void TScrollBarEx::hideEvent(QHideEvent *event)
{
    // A hidden bar cannot count on getting the release, so a held press ends here. The timer is
    // synchronized after the cancel because it follows the state the cancel leaves.
    if (PressedPart != kNoBarPart)
        CancelMode();
    SyncRepeatTimer();
    QWidget::hideEvent(event);
}

void TScrollBarEx::changeEvent(QEvent *event)
{
    // Qt sends ActivationChange both when the window gains and when it loses the activation; only
    // the loss ends a press.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        PressedPart != kNoBarPart) {
        CancelMode();
        SyncRepeatTimer();
    }
    QWidget::changeEvent(event);
}

void TScrollBarEx::wheelEvent(QWheelEvent *event)
{
    if (OnWheel)
        return OnWheel(event);
    // One notch up is a delta of 120 and lowers Position by SmallChange; two notches down, -240,
    // raise it by twice that.
    Wheel(event->angleDelta().y());
    event->accept();
}

bool TScrollBarEx::event(QEvent *event)
{
    // Without OnHint the event goes to QWidget, which shows the widget's ordinary tool tip if it
    // has one.
    if (event->type() != QEvent::ToolTip || !OnHint)
        return QWidget::event(event);
    ShowHint(static_cast<QHelpEvent *>(event)->pos());
    return true;
}

// Right of the bar at the pointer's height, or left of it where the desktop ends.
void TScrollBarEx::ShowHint(const QPoint &at)
{
    const AnsiString text = OnHint(PartAt(at.x(), at.y()));
    if (text.empty())
        return QToolTip::hideText();
    const QString shown = QString::fromLatin1(text.data(), qsizetype(text.size()));
    const QPoint right = mapToGlobal(QPoint(width() + kHintGap, at.y()));
    const int32_t tipWidth = QFontMetrics(QToolTip::font()).horizontalAdvance(shown);
    // Example: a bar 17 wide at x 1900 on a desktop whose right edge is 1919 puts the hint at
    // 1922. A text 100 wide would end at 2022, past 1917, so it starts at 1900 - 5 - 100 = 1795
    // instead.
    const int32_t desktopRight = screen()->virtualGeometry().right() - kHintDesktopMargin;
    const QPoint place = right.x() + tipWidth > desktopRight
                             ? mapToGlobal(QPoint(-kHintGap - tipWidth, at.y()))
                             : right;
    QToolTip::showText(place, shown, this);
}
