/*
 * Works out the caret's pixel size and hot spot from the settings, font metrics and environment,
 * and on request draws it into the shared bitmap. DrawCaretBitmap picks the stem's width and
 * colour, then the indicator size, and ShapeOf combines them into one CaretShape. That shape gives
 * both the returned size and the drawing, so the two agree whether or not the bitmap is drawn.
 */
#include "layout/caret/CaretBitmap.h"

#include "foundation/colors/BasicColors.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int32_t kDotCanvas = 64;
constexpr int32_t kBarHeight = 4;

// Rounds up for a non-negative a and a positive b: 5 over 4 gives (5 + 3) / 4 = 2.
int32_t CeilDiv(int32_t a, int32_t b)
{
    return (a + b - 1) / b;
}

QColor ColorOf(uint32_t bgr)
{
    // Red sits in the lowest byte, so 0x0000FF is pure red.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The stem's width and stored colour for the mode.
void StemOf(const TCaretSettings &settings, const CaretEnvironment &env, bool overwrite,
            int32_t &width, uint32_t &color)
{
    const int32_t chosenWidth = overwrite ? settings.OverwriteWidth : settings.InsertWidth;
    const uint32_t chosenColor = overwrite ? settings.OverwriteColor : settings.InsertColor;
    width = chosenWidth > 0 ? chosenWidth : env.DefaultWidth;
    // White is kept, since its inverse is black, which would leave the screen unchanged under XOR.
    // Other colours are inverted in their low 24 bits: 0x0000FF becomes 0xFFFF00.
    color = chosenColor == kWhite ? kWhite : (~chosenColor & kWhite);
}

int32_t IndicatorSizeOf(const TCaretSettings &settings, const CaretEnvironment &env,
                        int32_t stemWidth)
{
    if (!(settings.Flags & kCaretIndicatorOn) && !env.JumpedToMark)
        return 0;
    const int32_t size = env.JumpedToMark ? 9 : settings.IndicatorSize;
    // Size 9 gives 23 pixels at 96 dpi and 34 at 144 dpi, where 34.5 is cut.
    int32_t d = (2 * size + 5) * env.ScreenDpi / 96;
    // With a stem of 2, a dot of 23 leaves an odd difference of 21 and grows to 24. The test is
    // against 0 because the remainder is -1 when the stem is wider by an odd amount.
    if ((d - stemWidth) % 2 != 0)
        ++d; // the dots centre on the stem
    return d;
}

struct CaretShape
{
    TCaretSize size;
    int32_t stemWidth = 0;
    int32_t fontHeight = 0;
    int32_t slant = 0;
    int32_t dot = 0;
    int32_t dotOffset = 0;
};

CaretShape ShapeOf(int32_t w, int32_t d, const CaretFontMetrics &font, const CaretEnvironment &env)
{
    CaretShape shape;
    shape.stemWidth = w;
    shape.dot = d;
    int32_t h = font.Ascent + font.Descent;
    // Undoes the 80 percent size of small caps: 16 becomes 20.
    if (font.SmallCaps)
        h = h * 100 / 80;
    shape.fontHeight = h = std::max(h, 1);
    TCaretSize &size = shape.size;
    size.Width = w;
    size.Height = h;
    if (font.Italic && env.ItalicCursors) {
        // A height of 20 gives a slant of 5: five bars, each one pixel further right than the bar
        // below, so the width grows by 4.
        shape.slant = CeilDiv(h, 4);
        size.Width += shape.slant - 1;
        size.HotSpotX = CeilDiv(font.Descent, 4) + 1;
    }
    if (d > 0) {
        // A slanted stem always gets extra room for the dots. An upright one is widened only when
        // the dot is wider: stem 2 and dot 24 give width 24 and offset 11.
        if (shape.slant > 0) {
            size.Width += d + 2;
            shape.dotOffset = CeilDiv(d, 2);
        } else if (w < d) {
            size.Width = d;
            shape.dotOffset = (d - w) / 2;
        }
        size.HotSpotX += shape.dotOffset;
        size.HotSpotY = d - 1;
        // Each dot overlaps the stem by one row: height 20 and dot 24 give 66, with the stem in
        // rows 23 to 42 and the lower dot starting at row 42.
        size.Height += 2 * (d - 1);
    }
    return shape;
}

void DrawStem(QPainter &painter, const CaretShape &shape, const QColor &color)
{
    const TCaretSize &size = shape.size;
    if (shape.slant == 0) {
        painter.fillRect(shape.dotOffset, size.HotSpotY, shape.stemWidth, shape.fontHeight, color);
        return;
    }
    for (int32_t n = shape.slant - 1; n >= 0; --n) {
        // Bars are placed up from the stem's foot. The clamp matters when the height is no
        // multiple of 4: at 18 the top bar would start 2 rows above the stem.
        const int32_t y =
            std::max(size.Height - kBarHeight * n - size.HotSpotY - kBarHeight, size.HotSpotY);
        painter.fillRect(n + shape.dotOffset, y, shape.stemWidth, kBarHeight, color);
    }
}

void DrawDots(QPainter &painter, const CaretShape &shape, const QImage &dot)
{
    const TCaretSize &size = shape.size;
    const int32_t d = shape.dot;
    const int32_t s = shape.slant;
    const int32_t centred = (size.Width - d - s) / 2;
    painter.drawImage(centred + s, 0, dot);
    painter.drawImage(centred - (s > 0 && d % 2 != 0 ? 1 : 0), size.Height - d, dot);
}

} // namespace

const QImage &CaretBitmaps::Dot(int32_t d, uint32_t k, uint32_t f)
{
    if (!dot_.isNull() && dot_.width() == d && dotStem_ == k && dotFill_ == f)
        return dot_;
    QImage canvas(kDotCanvas, kDotCanvas, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        // The inner scope ends the painter before the canvas is read for scaling.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ColorOf(k), 3));
        painter.setBrush(ColorOf(f));
        painter.drawEllipse(QRectF(2, 2, kDotCanvas - 4, kDotCanvas - 4));
    }
    // Drawing large and scaling down smoothly gives small dots soft edges.
    dot_ = canvas.scaled(d, d, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    dotStem_ = k;
    dotFill_ = f;
    return dot_;
}

TCaretSize DrawCaretBitmap(const TCaretSettings &settings, const CaretFontMetrics &font,
                           const CaretEnvironment &env, uint32_t flags, CaretBitmaps *bitmaps)
{
    int32_t w = 0;
    uint32_t k = kWhite;
    StemOf(settings, env, (flags & kCaretOverwrite) != 0, w, k);
    const uint32_t f = ~settings.IndicatorColor & kWhite;
    const CaretShape shape = ShapeOf(w, IndicatorSizeOf(settings, env, w), font, env);
    if (!(flags & kCaretDraw) || !bitmaps)
        return shape.size;
    QImage &caret = bitmaps->MutableCaret();
    caret = QImage(shape.size.Width, shape.size.Height, QImage::Format_RGB32);
    caret.fill(Qt::black);
    QPainter painter(&caret);
    // The dots go first, so that the stem covers the rows they share.
    if (shape.dot > 0)
        DrawDots(painter, shape, bitmaps->Dot(shape.dot, k, f));
    DrawStem(painter, shape, ColorOf(k));
    return shape.size;
}

TRect GetCaretRect(TPoint point, const TCaretSize &size)
{
    // A caret of 2 by 20 at (100, 50) gives left 86, top 48, right 116 and bottom 72.
    return {point.x - 14, point.y - 2, point.x + size.Width + 14, point.y + size.Height + 2};
}

int32_t DefaultCaretWidth(int32_t systemWidth, int32_t uiPercent)
{
    const int32_t width = systemWidth > 0 ? systemWidth : 2;
    // Whole-number division can reach 0, as with 1 at 75 percent, so the result is held at 1 or
    // more.
    return std::max(1, width * uiPercent / 100);
}
