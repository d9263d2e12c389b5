/*
 * Prepares and paints one row of the style list. MakeStylePreview settles the text and character
 * format without drawing; DrawStylePreview lays them out in a picture of its own, copies that to
 * the canvas and adds the frames last, so that the picture cannot cover them.
 */
#include "dialogs/styles/StylePreview.h"

#include "dialogs/format/SampleLine.h"

#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/DeviceContext.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontHandle.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int32_t kInset = 2;
constexpr int32_t kTextLeft = 10;
constexpr int32_t kVisibleEndPercent = 80;
constexpr platform::ColorRef kFrame = 0xC0C0C0;
constexpr platform::ColorRef kSelectedFrame = 0xFF0000; // blue: colour refs are 0x00BBGGRR

TRect Inflated(const TRect &r, int32_t by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

} // namespace

TStylePreview MakeStylePreview(const TStyle &style)
{
    TStylePreview preview;
    const AnsiString name = platform::WideToUtf8(style.DisplayName);
    preview.Text = platform::Utf8ToWide(AppendHotKeyText(name, style.HotKey));
    ResolveStyleFormat(style, &preview.Format, nullptr, 0);
    // Sizes count half points: a 24 point style resolves to 48 and is held at 28, which is 14
    // points.
    preview.Format[caSize] =
        std::clamp(preview.Format[caSize], kStylePreviewMinHalfPoints, kStylePreviewMaxHalfPoints);
    return preview;
}

void DrawStylePreview(const TStylePreview &preview, bool selected, const TRect &rect,
                      QImage &canvas)
{
    // The name is laid out and painted as a document line, as the Format Palette's
    // samples are, into a picture of the inner area so that a long name stays inside.
    TParAttrs pars;
    SetDefaultParAttrs(pars);
    const TSampleLine sample(preview.Text, preview.Format, pars);
    const TRect inner = Inflated(rect, -kInset);
    int32_t x = kTextLeft;
    const int32_t visibleEnd = inner.Width() * kVisibleEndPercent / 100;
    // A long name moves left until it ends at the 80 per cent mark, cutting its start if need be.
    // With an inner width of 200 the mark is 160: a text 155 wide starts at 5, one 180 wide at
    // -20.
    if (x + sample.TextWidth() > visibleEnd)
        x = visibleEnd - sample.TextWidth();
    // At least one pixel each way, as a QImage without area is null and cannot be painted on.
    QImage row(std::max(1, inner.Width()), std::max(1, inner.Height()), QImage::Format_RGB32);
    row.fill(Qt::white);
    sample.Paint(row, x, (inner.Height() - sample.Height()) / 2);
    {
        // The block ends this painter before the DeviceContext takes the same canvas.
        QPainter painter(&canvas);
        painter.drawImage(inner.left, inner.top, row);
    }
    platform::DeviceContext dc(canvas);
    dc.FrameRect(inner, kFrame);
    if (selected)
        dc.FrameRect(Inflated(inner, 1), kSelectedFrame);
}
