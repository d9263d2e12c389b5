/*
 * Shows marked-up text and turns mouse input into link events. LayoutText must run first, and
 * again after a change of text or width: it has the base class break the text into Lines and then
 * sets up the bar; until then nothing is painted. paintEvent draws the visible lines from each
 * line's stored start state, PaintLine walks the codes, and ChooseStyle picks font and colour and
 * leaves activeLink_ for the boxes and glyphs. Pointer keeps track of hot, held and dragged links,
 * fed by the mouse events and timer ticks. Bar and first line are kept in step under scrollSync_.
 */
#include "forms/THyperBox.h"

#include "forms/GuiPalette.h"
#include "forms/HyperBoxMarkup.h"
#include "forms/TScrollBarEx.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/pictures/BitmapRoutines.h"
#include "foundation/pictures/SmallGlyphs.h"
#include "platform/ServiceSlotDefinition.h"
#include "platform/TThemeServices.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace hyper;

namespace {

HyperBoxHintPreparation noHintPreparation;

constexpr uint32_t kRuleColor = 0xFFC0C0;
constexpr uint32_t kRuleShadowColor = 0xE0E0E0;
constexpr uint32_t kThinBorderColor = 0x808080;
constexpr uint32_t kSunkenOuter = 0x808080;
constexpr uint32_t kSunkenInner = 0x404040;
constexpr uint32_t kSunkenInnerLight = 0xC0C0C0;
constexpr int32_t kActiveGlyphLightening = 4;
// Check box elements of the theme's button class: unchecked and checked, normal and hot.
constexpr int32_t kUncheckedElement = 14;
constexpr int32_t kCheckedElement = 18;

// A side of 13 in a line of 20 starts 3 below the top; a side larger than the line starts above
// it.
QRect Centred(int32_t x, int32_t y, int32_t side, int32_t lineHeight)
{
    return QRect(x, y + (lineHeight - side) / 2, side, side);
}

} // namespace

QM_OPTIONAL_SLOT(HyperBoxHintPreparation, HyperBoxHintPreparationSlot, "hyper box hint preparation",
                 noHintPreparation)

THyperBox::THyperBox(QWidget *parent)
    : QWidget(parent), Pointer(*this), Bar(new TScrollBarEx(true, this))
{
    BackgroundColor = GuiColors().ToolbarBackground;
    Font = font();
    Bar->hide();
    Bar->OnScroll = [this] { BarScroll(); };
    Pointer.OnInvalidate = [this] { update(); };
    setMouseTracking(true);
    dragTimer_.setInterval(THyperBoxPointer::kDragScrollMs);
    connect(&dragTimer_, &QTimer::timeout, this, [this] { DragTick(); });
    hintReshow_.setSingleShot(true);
    hintReshow_.setInterval(kHintReshowMs);
    connect(&hintReshow_, &QTimer::timeout, this, [this] {
        const QPoint at = mapFromGlobal(QCursor::pos());
        ShowHint(QHelpEvent(QEvent::ToolTip, at, mapToGlobal(at)));
    });
}

THyperBox::~THyperBox()
{
    dragTimer_.stop();
}

// Sets the fields only: no repaint or new layout is asked for, and lines already laid out go on
// painting from their stored Start state.
void THyperBox::ApplyColorScheme()
{
    const TGuiColors &colors = GuiColors();
    BackgroundColor = colors.ToolbarBackground;
    TextColor = colors.TextColor;
    LinkColor = colors.LinkColor;
    HotLinkColor = colors.HotLinkColor;
    GreyColor = colors.GrayTextColor;
}

void THyperBox::LayoutText(int32_t width, int32_t *topLineRef)
{
    // A held link is let go before Layout runs, so a drag does not go on over text that has been
    // broken anew.
    if (Pointer.HoldsLink()) {
        dragTimer_.stop();
        Pointer.CancelMode();
    }
    const int32_t boxWidth = width ? width : this->width();
    UseTopLineRef(topLineRef);
    const int32_t t = Bar->Thickness;
    if (!Layout(boxWidth, t))
        Bar->hide();
    else if (!Frozen) {
        // Keeps BarScroll out while the bar is set up, since a half-set bar must not write the
        // first line.
        scrollSync_ = false;
        Bar->Max = int32_t(Lines.size()) - 1;
        // One line is kept as overlap: 10 visible lines page by 9, and a single visible line still
        // pages by 1.
        Bar->LargeChange = std::max(1, VisibleLines - 1);
        Bar->PageSize = VisibleLines;
        Bar->Position = TopLine();
        Bar->setGeometry(boxWidth - 2 - t, 2, t, height() - 4);
        Bar->Recalculate(height() - 4);
        Bar->show();
        scrollSync_ = true;
    }
    // The text may have moved under a mouse that stands still, so the hot link is looked up again.
    Pointer.UpdateHotLink(mapFromGlobal(QCursor::pos()));
    if (!Frozen)
        update();
}

void THyperBox::BarScroll()
{
    if (!scrollSync_)
        return;
    scrollSync_ = false;
    // Max allows positions past the last full page: with 30 lines and 10 visible, 25 is cut to 20.
    // Fewer lines than visible give 0. Should SetPosition report back here, scrollSync_ stops it.
    const int32_t p = std::max(0, std::min(Bar->Position, int32_t(Lines.size()) - VisibleLines));
    Bar->SetPosition(p);
    if (p != TopLine()) {
        *TopLineRef = p;
        update();
    }
    scrollSync_ = true;
}

void THyperBox::DragTick()
{
    // The cursor is read here because a mouse held still sends no move events, yet the scrolling
    // has to go on.
    if (!Pointer.DragScrollTick(mapFromGlobal(QCursor::pos()).y(), height()))
        return;
    update();
    if (OwnerBar) {
        OwnerBar->Position = TopLine();
        OwnerBar->Recalculate(0);
        OwnerBar->update();
    }
}

void THyperBox::ChooseStyle(QPainter &painter, const THyperMarkupState &state, int32_t position)
{
    int32_t link = LinkAtIndex(position);
    // A passive link is styled as plain text.
    if (link >= 0 && Links[size_t(link)].Passive)
        link = -1;
    const bool active = Pointer.IsActive(link);
    activeLink_ = active ? link : -1;
    QFont font = Font;
    font.setBold(state.Bold);
    font.setUnderline(link >= 0 && ActiveLinks && active);
    painter.setFont(font);
    uint32_t color = state.TextColor;
    // An active link turns hot when links are on or when its text already has the link colour;
    // otherwise it keeps the text's colour. OnGetLinkColor is asked just for a link that is not
    // active, so it cannot change the hot colour.
    if (link >= 0 && active)
        color = ActiveLinks || state.TextColor == LinkColor ? HotLinkColor : state.TextColor;
    else if (link >= 0 && ActiveLinks) {
        color = LinkColor;
        if (OnGetLinkColor)
            OnGetLinkColor(Links[size_t(link)], color);
    }
    painter.setPen(QColorFromRef(color));
}

void THyperBox::PaintLine(QPainter &painter, const THyperBoxLine &line, int32_t x, int32_t y)
{
    // Starts from the state stored for the line, so bold or a colour begun on an earlier line
    // carries over.
    THyperMarkupState state = line.Start;
    x += LineShift(line);
    const int32_t lh = GetLineHeight();
    const int32_t u = Sizes.U;
    const int32_t end = line.StartIndex + line.Count;
    ChooseStyle(painter, state, line.StartIndex);
    // Index of the next such code, or end when the line has none. Codes at 5 and 9 around a
    // number: from 5 it gives 9, and the loop's ++p goes on at 10.
    auto closing = [&](int32_t p, char16_t code) {
        while (p + 1 < end && Text[p + 1].unicode() != code)
            ++p;
        return p + 1;
    };
    auto number = [&](int32_t p, char16_t code, uint32_t empty) {
        return uint32_t(HyperNumber(Text, p + 1, closing(p, code), int32_t(empty)));
    };
    for (int32_t p = line.StartIndex; p < end; ++p) {
        const char16_t c = Text[p].unicode();
        const int32_t advance = line.Widths[size_t(p - line.StartIndex)];
        switch (c) {
        case kLink:
            ChooseStyle(painter, state, p);
            break;
        case kPassive:
        case kIndent1:
        case kIndent2:
        case kCentre:
        case kRightAlign:
            break;
        case kNumbers:
            p = closing(p, kNumbersEnd);
            break;
        case kHidden:
        case kBackColor:
            p = closing(p, c);
            break;
        case kMinusBox:
        case kPlusBox: {
            const QColor ink = QColorFromRef(state.TextColor);
            const QRect box = Centred(x, y, Sizes.B, lh);
            // The active frame grows outwards: with u at 1 the outer box gains one pixel on each
            // side and the frame is 2 thick, so the inner field keeps its size.
            const int32_t frame = activeLink_ >= 0 ? 2 * u : u;
            const QRect outer = box.adjusted(u - frame, u - frame, frame - u, frame - u);
            painter.fillRect(outer, ink);
            painter.fillRect(outer.adjusted(frame, frame, -frame, -frame),
                             QColorFromRef(state.BackColor));
            const int32_t mid = box.top() + (Sizes.B - u) / 2;
            painter.fillRect(box.left() + 2 * u, mid, Sizes.B - 4 * u, u, ink);
            if (c == kPlusBox)
                painter.fillRect(box.left() + (Sizes.B - u) / 2, box.top() + 2 * u, u,
                                 Sizes.B - 4 * u, ink);
            x += advance;
            break;
        }
        case kUnchecked:
        case kChecked: {
            const bool hot = activeLink_ >= 0;
            // hot counts as 1 here: 14 becomes 15 and 18 becomes 19.
            const int32_t element = (c == kChecked ? kCheckedElement : kUncheckedElement) + hot;
            if (platform::ThemeServices())
                platform::ThemeServices()->DrawBackground(
                    painter, platform::TThemeServices::ButtonPartOf(element),
                    Centred(x, y, Sizes.C, lh));
            // x advances without a theme as well, which keeps the text where the layout put it.
            x += advance;
            break;
        }
        case kBold:
            state.Bold = !state.Bold;
            ChooseStyle(painter, state, p);
            break;
        case kLineBreak:
            return;
        case kTextColor:
            state.TextColor = number(p, kTextColor, TextColor);
            p = closing(p, kTextColor);
            ChooseStyle(painter, state, p);
            break;
        case kGreyText:
            // Leaving grey returns to the box's TextColor, not to a colour set by an earlier
            // kTextColor.
            state.TextColor = state.TextColor == GreyColor ? TextColor : GreyColor;
            ChooseStyle(painter, state, p);
            break;
        case kRule: {
            const int32_t mid = y + lh / 2;
            painter.fillRect(x, mid, LayoutWidth, u, QColorFromRef(kRuleColor));
            painter.fillRect(x + u, mid + u, LayoutWidth, u, QColorFromRef(kRuleShadowColor));
            // A rule takes up the line: what follows it is not painted.
            return;
        }
        case kGlyph: {
            QImage glyph =
                GetSmallGlyphBitmap(GlyphStrip, int32_t(number(p, kGlyph, 0)), state.BackColor);
            if (!glyph.isNull()) {
                if (activeLink_ >= 0)
                    for (int32_t row = 0; row < glyph.height(); ++row)
                        for (int32_t col = 0; col < glyph.width(); ++col)
                            // Every channel is lightened alike, so byte order does not matter.
                            glyph.setPixel(
                                col, row,
                                LightenColorBy(glyph.pixel(col, row), kActiveGlyphLightening));
                if (InvertGlyphs && GuiColors().Dark)
                    glyph.invertPixels();
                glyph = glyph.convertToFormat(QImage::Format_ARGB32);
                // The top left pixel is taken as the background, and every pixel of that colour
                // turns transparent. It is read after lightening and inverting, which change the
                // background too, and after the conversion to a format with alpha.
                const QRgb key = glyph.pixel(0, 0);
                for (int32_t row = 0; row < glyph.height(); ++row)
                    for (int32_t col = 0; col < glyph.width(); ++col)
                        if (glyph.pixel(col, row) == key)
                            glyph.setPixel(col, row, 0);
                painter.drawImage(x, y + (lh - glyph.height()) / 2, glyph);
            }
            x += Sizes.W;
            p = closing(p, kGlyph);
            break;
        }
        case kSwatch: {
            const QRect swatch = Centred(x, y, Sizes.S, lh);
            painter.fillRect(swatch, QColorFromRef(TextColor));
            painter.fillRect(swatch.adjusted(u, u, -u, -u), QColorFromRef(number(p, kSwatch, 0)));
            x += Sizes.S;
            p = closing(p, kSwatch);
            break;
        }
        case kEmptyCell:
            x += advance;
            break;
        default: {
            int32_t runEnd = p;
            int32_t width = 0;
            // The run goes up to the next code. Its first character is taken even when below
            // kSpace, so a code with no case of its own cannot stall the loop.
            while (runEnd < end && (Text[runEnd].unicode() >= kSpace || runEnd == p))
                width += line.Widths[size_t(runEnd++ - line.StartIndex)];
            QString run = Text.mid(p, runEnd - p);
            run.replace(QChar(kNoBreakSpace), QChar(kSpace));
            // Spaces at the line's end are dropped, so the underline of a hot link stops at the
            // last word.
            if (runEnd == end)
                while (run.endsWith(QChar(kSpace)))
                    run.chop(1);
            const int32_t top = y + (lh - TextHeight()) / 2;
            painter.drawText(x, top + painter.fontMetrics().ascent(), run);
            x += width;
            p = runEnd - 1;
            break;
        }
        }
    }
}

int32_t THyperBox::BorderWidth() const
{
    return !Border ? 0 : ThinBorder ? 1 : 2;
}

void THyperBox::PaintBorder(QPainter &painter) const
{
    const QRect r = rect();
    if (BorderWidth() == 1) {
        painter.setPen(QColorFromRef(kThinBorderColor));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    auto edge = [&painter](const QRect &box, uint32_t topLeft, uint32_t bottomRight) {
        painter.setPen(QColorFromRef(topLeft));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(QColorFromRef(bottomRight));
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    };
    edge(r, kSunkenOuter, BackgroundColor);
    edge(r.adjusted(1, 1, -1, -1), kSunkenInner, kSunkenInnerLight);
}

void THyperBox::paintEvent(QPaintEvent *)
{
    if (Frozen || !LaidOut)
        return;
    QImage picture(size(), QImage::Format_RGB32);
    {
        // This painter has to end before the picture is drawn from, hence the block.
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColorFromRef(BackgroundColor));
        const int32_t lh = GetLineHeight();
        const int32_t first = TopLine();
        // Summed in 64 bits so that a large VisibleLines cannot overflow; 30 lines from 25 with 10
        // visible end at 30.
        const int32_t last =
            int32_t(std::min<int64_t>(int64_t(Lines.size()), int64_t(first) + VisibleLines));
        for (int32_t i = first; i < last; ++i) {
            const int32_t top = TopMargin + lh * (i - first);
            painter.fillRect(0, top, width(), lh, QColorFromRef(Lines[size_t(i)].Start.BackColor));
            if (!Text.isEmpty())
                PaintLine(painter, Lines[size_t(i)], Sizes.LM + HorzOffset, top);
        }
    }
    QPainter painter(this);
    const int32_t b = BorderWidth();
    if (b > 0)
        PaintBorder(painter);
    const int32_t bar = Bar->isVisible() ? Bar->Thickness : 0;
    // A box 200 wide with a border of 2 and a bar of 16 copies 180 pixels from x 2, so neither
    // border nor bar is painted over.
    const QRect inside(b, b, width() - 2 * b - bar, height() - 2 * b);
    painter.drawImage(inside, picture, inside);
}

void THyperBox::ShowHint(const QHelpEvent &help)
{
    HyperBoxHintPreparationSlot().Get().BeforeHint();
    QString hint;
    const int32_t link = LinkAt(help.pos().x(), help.pos().y());
    if (OnLinkHint && link >= 0 && !Links[size_t(link)].Passive)
        OnLinkHint(hint, Links[size_t(link)].Number, Links[size_t(link)].Second);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), hint, this);
}

bool THyperBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        ShowHint(static_cast<const QHelpEvent &>(*event));
        return true;
    }
    return QWidget::event(event);
}

void THyperBox::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Pointer.ButtonDown(event->position().toPoint());
}

void THyperBox::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Kept from before MouseMove, which may change it. Each change while a hint shows restarts the
    // reshow delay, so crossing several links quickly brings up one hint at the end.
    const int32_t hot = Pointer.HotLink;
    setCursor(Pointer.MouseMove(event->position().toPoint()));
    if (Pointer.Dragging() && !dragTimer_.isActive())
        dragTimer_.start();
    if (hot != Pointer.HotLink && QToolTip::isVisible())
        hintReshow_.start();
}

void THyperBox::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    dragTimer_.stop();
    Pointer.ButtonUp(event->position().toPoint());
}

void THyperBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QWidget's version calls mousePressEvent, so Pointer gets ButtonDown for the second press
    // before DoubleClick.
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Pointer.DoubleClick(event->position().toPoint());
}

void THyperBox::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Pointer.MouseLeave();
}

void THyperBox::hideEvent(QHideEvent *event)
{
    // A hidden box may never get the release that would end the drag.
    dragTimer_.stop();
    if (Pointer.HoldsLink())
        Pointer.CancelMode();
    QWidget::hideEvent(event);
}

void THyperBox::wheelEvent(QWheelEvent *event)
{
    TScrollBarEx *target = OwnerBar ? OwnerBar : Bar;
    target->Wheel(event->angleDelta().y());
    // Accepted in any case, so the parent does not scroll as well.
    event->accept();
}
