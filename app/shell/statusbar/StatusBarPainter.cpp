/*
 * Draws the status bar into an image from a prepared input of layout, texts, state and pointer
 * facts. Run paints the background and then the progress meter, a message or the panels; while
 * startup is pending and no message is up, the background stays bare. A panel gets its content
 * first and its highlight after, so the tint also covers the content. Drawing goes through one
 * QPainter, but tints and dotted borders change pixels directly, and WithPixels closes the painter
 * for them and opens it again.
 */
#include "app/shell/statusbar/StatusBarPainter.h"

#include "app/shell/statusbar/TStatusBar.h"
#include "forms/GuiPalette.h"
#include "foundation/UIFontScale.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/pictures/BitmapRoutines.h"
#include "foundation/pictures/SharedGlyphStrip.h"
#include "foundation/pictures/SmallGlyphs.h"

#include <QPainter>

#include <algorithm>

namespace {

// Windows colour values (0x00BBGGRR).
constexpr uint32_t kMeterFrameColor = 0x696969;
constexpr uint32_t kMeterFillColor = 0xEE687B;
constexpr uint32_t kNormalTextColor = 0x000000;
constexpr uint32_t kSelectionCountColor = 0xFF0000;
constexpr uint32_t kSliderColor = 0x800000;
constexpr uint32_t kPressedThumbColor = 0xED9564;
constexpr uint32_t kTargetProgressColor = 0x00E000;
constexpr uint32_t kTargetBlinkDark = 0x00D000;
constexpr uint32_t kTargetBlinkLight = 0x00F000;
constexpr uint32_t kTargetFrameColor = 0x00A000;
constexpr uint32_t kClickFrameColor = 0xFF0000;
constexpr uint32_t kPlainFrameColor = 0xC08080;
constexpr uint32_t kPageColor = 0xFFFFFF;
constexpr int kBackgroundShare = 9; // tenths of the toolbar background
constexpr int kTenths = 10;
constexpr int32_t kMeterCellTenths = 3;
constexpr int kDottedPeriod = 5;
constexpr int kDottedPhase = 3;
constexpr int32_t kBaseIconCell = 15;
constexpr int32_t kFirstStatusIconGlyph = 10;
constexpr int32_t kFirstSpellGlyph = 26;
constexpr int32_t kFirstSpellAnimationGlyph = 31;
constexpr int32_t kColorModeGlyph = 22;
constexpr int32_t kNotificationGlyph = 23;
constexpr int32_t kUnreadNotificationGlyph = 24;
constexpr uint8_t kSpellChecking = 5;
constexpr int kStatusIconCount = 3;
constexpr int kDraftLinePercent = 40;
constexpr int kWrapLinePercent = 55;
// These lower bounds keep the view pictures from vanishing in a very narrow panel.
constexpr int32_t kMinLineWidth = 2;
constexpr int32_t kMinPageWidth = 6;

struct Colors
{
    QColor text;
    QColor selection;
    QColor slider;
    QColor pressedThumb;
};

// A light scheme uses the fixed colours; a dark one takes its own text colour and lightens the
// others so that they stand out on the dark bar.
Colors PanelColors()
{
    const TGuiColors &gui = GuiColors();
    if (!gui.Dark)
        return {QColorFromRef(kNormalTextColor), QColorFromRef(kSelectionCountColor),
                QColorFromRef(kSliderColor), QColorFromRef(kPressedThumbColor)};
    return {QColorFromRef(gui.TextColor), QColorFromRef(LightenColor(kSelectionCountColor)),
            QColorFromRef(LightenColor(kSliderColor)),
            QColorFromRef(LightenColor(kPressedThumbColor))};
}

QColor Background()
{
    const QColor toolbar = QColorFromRef(GuiColors().ToolbarBackground);
    // The bar is a little darker than the toolbar: a channel of 240 becomes 240 * 9 / 10 = 216.
    return QColor(toolbar.red() * kBackgroundShare / kTenths,
                  toolbar.green() * kBackgroundShare / kTenths,
                  toolbar.blue() * kBackgroundShare / kTenths);
}

QRect ToQRect(const TRect &rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Holds references to the image and the input, so both must outlive it. The painter is open on the
// image from construction on, except inside WithPixels.
class Painter
{
public:
    Painter(QImage &image, const QFont &font, const TStatusBarPaintInput &input)
        : image_(image), painter_(&image), in_(input), colors_(PanelColors()), font_(font)
    {
        painter_.setFont(font);
    }

    void Run()
    {
        PaintBackground();
        // The message state wins over the panels, so progress or a message replaces them entirely,
        // even during startup.
        if (in_.messages.Mode() == smProgress)
            PaintMeter();
        else if (in_.messages.Mode() == smMessage)
            PaintText(QRect(in_.innerMargin, 0, image_.width(), image_.height()),
                      in_.messages.Text(), colors_.text, Qt::AlignLeft);
        else if (!in_.state.startupPending)
            PaintPanels();
    }

private:
    void PaintBackground()
    {
        const QColor line = QColorFromRef(GuiColors().LineColor);
        painter_.fillRect(image_.rect(), Background());
        painter_.fillRect(QRect(0, 0, image_.width(), in_.separator), line);
        // The left edge gets a separator line only when the bar doesn't begin at the frame's own
        // left edge.
        if (!in_.frame.startsAtFrameLeft)
            painter_.fillRect(QRect(0, 0, in_.separator, image_.height()), line);
    }

    void PaintText(const QRect &rect, const WideString &text, const QColor &color, int align)
    {
        painter_.setPen(color);
        painter_.drawText(rect, int(align) | Qt::AlignVCenter, QString::fromStdU16String(text));
    }

    void PaintText(const QRect &rect, const AnsiString &text, const QColor &color, int align)
    {
        painter_.setPen(color);
        // Byte strings are read as UTF-8, unlike the UTF-16 text of the other overload.
        QString shown = QString::fromUtf8(text);
        painter_.drawText(rect, int(align) | Qt::AlignVCenter, shown);
    }

    void PaintMeter()
    {
        // The cell size follows the bar's height: for 24 pixels, inner is 23 and the cell 23 * 3 /
        // 10 + 1 = 7; for 23 pixels, inner is 22 and the cell 6.
        const int32_t inner = image_.height() - 1;
        const int32_t cell = inner * kMeterCellTenths / kTenths + (inner % 2);
        const int32_t sep = in_.separator;
        const int32_t top = (image_.height() - cell) / 2;
        const int32_t left = in_.innerMargin;
        // Each cell is followed by a gap of one separator except the last, hence the subtraction
        // at the end.
        const int32_t span = kProgressCells * (cell + sep) - sep;
        painter_.setPen(QColorFromRef(kMeterFrameColor));
        painter_.setBrush(Qt::NoBrush);
        // drawRect with a thin pen covers one pixel more than the given width and height. With
        // that pixel the frame lies one separator away from the cells on all four sides.
        painter_.drawRect(left - sep - 1, top - sep - 1, span + 2 * sep + 1, cell + 2 * sep + 1);
        const int32_t filled = in_.messages.FilledCells();
        for (int32_t i = 0; i < filled; ++i)
            painter_.fillRect(QRect(left + i * (cell + sep), top, cell, cell),
                              QColorFromRef(kMeterFillColor));
        const int32_t textLeft = left + span + 2 * in_.innerMargin;
        PaintText(QRect(textLeft, 0, image_.width() - textLeft, image_.height()),
                  in_.messages.Text(), colors_.text, Qt::AlignLeft);
    }

    void PaintPanels()
    {
        for (int panel = 0; panel < kStatusPanelCount; ++panel) {
            const TRect rect = in_.layout.GetPanelRect(panel);
            // An empty rectangle marks a panel that the layout gives no room.
            if (rect.IsEmpty())
                continue;
            // Without a document only the panels in the kPanelsWithoutDocument mask are drawn; the
            // others would have no facts to show.
            if (!in_.state.hasDocument && !(kPanelsWithoutDocument & PanelBit(panel)))
                continue;
            PaintPanel(panel, ToQRect(rect));
            PaintHighlight(panel, ToQRect(rect));
        }
    }

    QColor TextColorOf(int panel) const
    {
        const TStatusFacts &f = in_.state.facts;
        if (panel == spModified || (panel == spInsertMode && f.overwrite))
            return QColorFromRef(GuiColors().ErrorColor);
        // This is a range test, so the count panels must stay adjacent in the panel order, from
        // spCharsWithoutSpaces to spWords. The same goes for the range up to spFileSize in
        // PaintPanel.
        if (panel >= spCharsWithoutSpaces && panel <= spWords && f.selectionCounted)
            return colors_.selection;
        return colors_.text;
    }

    void PaintPanel(int panel, const QRect &rect)
    {
        switch (panel) {
        case spStatusIcons:
            PaintStatusIcons(rect);
            return;
        case spSpellcheck:
            PaintSpellState(rect);
            return;
        case spWritingTarget:
            PaintTarget(rect);
            return;
        case spDraftView:
        case spWrapView:
        case spPrintLayoutView:
            PaintViewPicture(panel, rect);
            return;
        case spZoomSlider:
            PaintZoomSlider();
            return;
        case spColorMode:
            PaintGlyph(kColorModeGlyph, rect);
            return;
        case spNotifications:
            // Leaving the glyph out in the dark phase is what makes the notification panel blink.
            if (!in_.state.darkBlinkPhase)
                PaintGlyph(in_.state.notificationUnread ? kUnreadNotificationGlyph
                                                        : kNotificationGlyph,
                           rect);
            return;
        default:
            PaintText(rect.adjusted(in_.innerMargin, 0, 0, 0), in_.texts[panel], TextColorOf(panel),
                      Qt::AlignLeft);
            // The dotted border marks figures while several documents are involved; a counted
            // selection suppresses it, and its colour marks the count panels instead.
            if (panel >= spCharsWithoutSpaces && panel <= spFileSize &&
                in_.state.facts.severalDocuments && !in_.state.facts.selectionCounted)
                PaintDottedBorder(rect);
        }
    }

    void PaintGlyph(int32_t index, const QRect &rect)
    {
        // The glyph is requested with the bar's background as its colour, so it has to match what
        // PaintBackground filled in.
        const QImage glyph = GetSmallGlyphBitmap(SharedGlyphStrip(), index, RefOf(Background()));
        if (glyph.isNull())
            return;
        painter_.drawImage(rect.center().x() - glyph.width() / 2 + 1,
                           rect.center().y() - glyph.height() / 2 + 1, glyph);
    }

    static uint32_t RefOf(const QColor &color)
    {
        // Packs red into the lowest byte, the reverse of QRgb: red 1, green 2, blue 3 gives
        // 0x030201.
        return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
    }

    void PaintStatusIcons(const QRect &rect)
    {
        const int32_t cell = ScaleByUIFont(kBaseIconCell);
        // Three cells are centred as a group: with a cell of 15 they start 45 / 2 = 22 pixels left
        // of the centre. Each icon keeps its own cell, so a missing one leaves a gap and the
        // others don't move.
        const int32_t left = rect.center().x() - kStatusIconCount * cell / 2;
        for (int icon = 0; icon < kStatusIconCount; ++icon)
            if (in_.state.facts.statusIcons & (1u << icon))
                PaintGlyph(kFirstStatusIconGlyph + icon,
                           QRect(left + icon * cell, rect.top(), cell, rect.height()));
    }

    void PaintSpellState(const QRect &rect)
    {
        const TStatusFacts &f = in_.state.facts;
        if (f.printPreview)
            return;
        // While checking runs, the animation step picks a glyph from 31 on; any other state is an
        // offset from 26, so state 2 shows glyph 28.
        PaintGlyph(f.spellState == kSpellChecking ? kFirstSpellAnimationGlyph + f.spellAnimationStep
                                                  : kFirstSpellGlyph + f.spellState,
                   rect);
    }

    void PaintTarget(const QRect &rect)
    {
        const TStatusFacts &f = in_.state.facts;
        // A target of zero or less means none is set. Returning here also keeps the division below
        // from dividing by zero.
        if (f.targetAmount <= 0)
            return;
        if (in_.state.targetReached) {
            painter_.fillRect(rect,
                              QColorFromRef(in_.blinkPhase ? kTargetBlinkLight : kTargetBlinkDark));
        } else {
            // Progress is negative when the text has become shorter than when the target was set;
            // the bar is then empty. The 64-bit type keeps the product with the width from
            // overflowing.
            const int64_t progress = std::max(f.targetProgress, 0);
            // With a panel 80 pixels wide, 250 of 1000 fills 80 * 250 / 1000 = 20 pixels; progress
            // beyond the target stops at the panel's width.
            const int32_t width =
                int32_t(std::min<int64_t>(rect.width(), rect.width() * progress / f.targetAmount));
            painter_.fillRect(QRect(rect.left(), rect.top(), width, rect.height()),
                              QColorFromRef(kTargetProgressColor));
        }
        painter_.setBrush(Qt::NoBrush);
        // Negative progress is shown by a double frame in the error colour, the second one
        // separator further in.
        if (f.targetProgress < 0) {
            painter_.setPen(QColorFromRef(GuiColors().ErrorColor));
            painter_.drawRect(rect.adjusted(0, 0, -1, -1));
            const int32_t s = in_.separator;
            painter_.drawRect(rect.adjusted(s, s, -1 - s, -1 - s));
        } else {
            painter_.setPen(QColorFromRef(kTargetFrameColor));
            painter_.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        PaintText(rect, in_.texts[spWritingTarget], colors_.text, Qt::AlignHCenter);
    }

    void PaintTextLines(const QRect &area, int32_t width)
    {
        const int32_t left = area.center().x() - width / 2;
        // Draws one-pixel lines on every second row, clear of the area's edges: a top of 4 and a
        // bottom of 18 give rows 6, 8 and so on to 16.
        for (int32_t y = area.top() + 2; y < area.bottom() - 1; y += 2)
            painter_.fillRect(QRect(left, y, width, 1), colors_.text);
    }

    void PaintViewPicture(int panel, const QRect &rect)
    {
        const QRect area = rect.adjusted(0, in_.innerMargin, 0, -in_.innerMargin);
        if (panel == spPrintLayoutView) {
            // A panel 30 pixels wide gets a page of 30 * 55 / 100 = 16 pixels, and the lines on it
            // are 16 - 4 = 12 wide.
            const int32_t width = std::max(rect.width() * kWrapLinePercent / 100, kMinPageWidth);
            const QRect page(area.center().x() - width / 2, area.top(), width, area.height());
            painter_.fillRect(page, QColorFromRef(kPageColor));
            painter_.setPen(Qt::black);
            painter_.drawRect(page.adjusted(0, 0, -1, -1));
            const QColor saved = colors_.text;
            // The page is white in any scheme, so its lines must be black even where the panel
            // text is light. PaintTextLines reads colors_.text, which is therefore swapped and put
            // back for the panels painted next.
            colors_.text = Qt::black;
            PaintTextLines(page.adjusted(2, 0, -2, 0), std::max(width - 4, kMinLineWidth));
            colors_.text = saved;
            return;
        }
        const int percent = panel == spDraftView ? kDraftLinePercent : kWrapLinePercent;
        PaintTextLines(area, std::max(rect.width() * percent / 100, kMinLineWidth));
    }

    void PaintZoomSlider()
    {
        const TZoomGeometry &z = in_.zoom;
        const QColor &slider = colors_.slider;
        // A part takes the pressed colour while it is the one being held, so both strokes of the
        // plus sign change together.
        const auto partColor = [&](TZoomPart part) {
            return in_.zoomDrag == part ? colors_.pressedThumb : slider;
        };
        const QRect minus = ToQRect(z.minus).adjusted(3, 3, -3, -3);
        const QRect plus = ToQRect(z.plus).adjusted(3, 3, -3, -3);
        painter_.fillRect(QRect(minus.left(), minus.center().y(), minus.width(), 2),
                          partColor(zpMinus));
        painter_.fillRect(QRect(plus.left(), plus.center().y(), plus.width(), 2),
                          partColor(zpPlus));
        painter_.fillRect(QRect(plus.center().x(), plus.top(), 2, plus.height()),
                          partColor(zpPlus));
        const QRect track = ToQRect(z.track);
        painter_.fillRect(QRect(track.left(), track.center().y(), track.width(), 1), slider);
        // A short vertical mark at the middle of the track.
        painter_.fillRect(QRect(track.center().x(), track.top() + 3, 1, track.height() - 6),
                          slider);
        // The thumb's place is derived from the current zoom on each paint; nothing about it is
        // kept here. Unlike the minus and plus signs, it also lights up when the pointer merely
        // rests on it.
        const TRect thumb = z.ThumbRect(in_.state.facts.zoom);
        const bool hot = in_.hotPanel == spZoomSlider && in_.hotZoomPart == zpThumb;
        painter_.fillRect(ToQRect(thumb).adjusted(0, 2, 0, -2),
                          in_.zoomDrag == zpThumb || hot ? colors_.pressedThumb : slider);
    }

    void PaintDottedBorder(const QRect &rect)
    {
        WithPixels([&] { InvertDots(rect); });
    }

    void InvertDots(const QRect &rect)
    {
        const int32_t band = in_.innerMargin;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const bool inBand = x - rect.left() < band || rect.right() - x < band ||
                                    y - rect.top() < band || rect.bottom() - y < band;
                // Taking the sum of both offsets makes the dots run diagonally: the top row has
                // them at 3, 8 and 13, the next row at 2, 7 and 12. Pixels further inside than the
                // band stay untouched.
                if (inBand && (x - rect.left() + y - rect.top()) % kDottedPeriod == kDottedPhase)
                    InvertPixel(x, y);
            }
    }

    void InvertPixel(int x, int y)
    {
        // The rectangle isn't clipped beforehand, so pixels outside the image are skipped here.
        if (!image_.rect().contains(x, y))
            return;
        const QRgb pixel = image_.pixel(x, y);
        // Inverting keeps a dot visible on light and dark bars alike: a channel of 216 becomes 39.
        image_.setPixel(x, y, qRgb(255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel)));
    }

    // The current view's panel is highlighted whatever the pointer does. Otherwise a pressed panel
    // keeps its highlight, and the one under the pointer gets it only while nothing is held. The
    // status icons and the zoom slider are left out, as they have no highlight of their own as a
    // whole.
    bool Highlighted(int panel) const
    {
        const bool nothingHeld = in_.pressedPanel == kNoPanel && in_.zoomDrag == zpNone;
        const bool excepted = panel == spStatusIcons || panel == spZoomSlider;
        if (panel == in_.state.viewPanel)
            return true;
        return !excepted && (panel == in_.pressedPanel || (nothingHeld && panel == in_.hotPanel));
    }

    void PaintHighlight(int panel, const QRect &rect)
    {
        if (!Highlighted(panel))
            return;
        painter_.setBrush(Qt::NoBrush);
        // A panel that does nothing on a click gets a plain frame without a tint. Whether it is
        // clickable can depend on saveEnabled.
        if (!IsClickablePanel(panel, in_.state.saveEnabled)) {
            painter_.setPen(QColorFromRef(kPlainFrameColor));
            painter_.drawRect(rect.adjusted(0, 0, -1, -1));
            return;
        }
        Tint(rect, TintTenths(panel));
        // The pen has to be set after Tint, because reopening the painter there resets it.
        painter_.setPen(QColorFromRef(kClickFrameColor));
        painter_.drawRect(rect.adjusted(0, 0, -1, -1));
    }

    // Fewer tenths mean a stronger blue. A panel merely under the pointer stays at 10, a pressed
    // one with the pointer still on it gets 8, and the current view's panel 9. That panel gets 8
    // under the pointer and 10 - 2 - 1 - 1 = 6 when it is pressed as well.
    int TintTenths(int panel) const
    {
        const bool nothingDragged = in_.zoomDrag == zpNone;
        const bool hot = panel == in_.hotPanel;
        int tenths = kTenths;
        if (panel == in_.pressedPanel && hot)
            tenths -= 2;
        if (panel == in_.state.viewPanel) {
            tenths -= 1;
            if (hot && nothingDragged)
                tenths -= 1;
        }
        return tenths;
    }

    // Blue stays full, red and green take the share: a light blue wash.
    void Tint(const QRect &rect, int tenths)
    {
        WithPixels([&] { TintPixels(rect, tenths); });
    }

    // Pixels are changed directly only while no painter works on the image.
    template <typename Change> void WithPixels(Change change)
    {
        painter_.end();
        change();
        painter_.begin(&image_);
        // begin() restores the painter's defaults, so the font must be set again; callers set
        // their pen and brush themselves.
        painter_.setFont(font_);
    }

    void TintPixels(const QRect &rect, int tenths)
    {
        const QRect clipped = rect.intersected(image_.rect());
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            // Rows are read as QRgb, so the image must have 32 bits per pixel. Clipping first
            // keeps the direct writes inside the image.
            auto *line = reinterpret_cast<QRgb *>(image_.scanLine(y));
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                line[x] =
                    qRgb(qRed(line[x]) * tenths / kTenths, qGreen(line[x]) * tenths / kTenths, 255);
        }
    }

    QImage &image_;
    QPainter painter_;
    const TStatusBarPaintInput &in_;
    Colors colors_;
    QFont font_;
};

} // namespace

void PaintStatusBar(QImage &image, const QFont &font, const TStatusBarPaintInput &input)
{
    // The painter is a local, so it is closed and the image free for use again when this returns.
    Painter painter(image, font, input);
    painter.Run();
}
