/*
 * Prepares and paints a sample line for a style: its name and hot key, drawn in its own font and
 * colour. MakeStylePreview resolves the format and limits its size once, and DrawStylePreview can
 * then paint the result repeatedly without the style.
 */
#include "dialogs/StylePreview.h"

#include "document/ResolveStyleFormat.h"
#include "document/TStyle.h"
#include "docwindow/HotKeyText.h"
#include "foundation/TFontManager.h"
#include "platform/DeviceContext.h"
#include "platform/FontHandle.h"
#include "platform/Unicode.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr int32_t kInset = 2;
constexpr int32_t kTextLeft = 10;
constexpr int32_t kVisibleEndPercent = 80;
constexpr int32_t kBoldWeight = 700;
constexpr int32_t kPixelsPerInch = 96;
constexpr int32_t kHalfPointsPerInch = 144;
constexpr platform::ColorRef kBackground = 0xFFFFFF;
constexpr platform::ColorRef kFrame = 0xC0C0C0;
constexpr platform::ColorRef kSelectedFrame = 0xFF0000; // blue: colour refs are 0x00BBGGRR
constexpr platform::ColorRef kTextColor = 0;
constexpr char16_t kFallbackFace[] = u"Arial";

std::unique_ptr<platform::FontHandle> PreviewFont(const TCharAttrs &format)
{
    const TRegFont *font = FontManagerExists() ? FontManager().Font(format[caFont]) : nullptr;
    platform::FontDescription d;
    d.face = font ? font->name : WideString(kFallbackFace);
    // Turns half points into pixels: 24 (12 pt) gives 24 * 96 / 144 = 16, passed as -16. The
    // division can round down to 0, so 1 is the least.
    d.height = -std::max(1, format[caSize] * kPixelsPerInch / kHalfPointsPerInch);
    d.weight = format[caBold] == 1 ? kBoldWeight : 0;
    d.italic = format[caItalic] == 1;
    if (font)
        d.charSet = uint8_t(font->charSet);
    return platform::FontHandle::Create(d);
}

platform::ColorRef TextColor(const TCharAttrs &format)
{
    return format[caColor] == kAutoColor ? kTextColor : platform::ColorRef(format[caColor]);
}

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
    // Only the preview's copy is limited, so very small or large styles stay readable and the
    // style keeps its size.
    preview.Format[caSize] =
        std::clamp(preview.Format[caSize], kStylePreviewMinHalfPoints, kStylePreviewMaxHalfPoints);
    return preview;
}

void DrawStylePreview(const TStylePreview &preview, bool selected, const TRect &rect,
                      QImage &canvas)
{
    platform::DeviceContext dc(canvas);
    const TRect inner = Inflated(rect, -kInset);
    dc.FillRect(inner, kBackground);
    const auto font = PreviewFont(preview.Format);
    dc.SelectFont(font.get());
    int32_t width = 0;
    for (char16_t c : preview.Text)
        width += font->CharWidth(c);
    int32_t x = inner.left + kTextLeft;
    const int32_t visibleEnd = inner.left + inner.Width() * kVisibleEndPercent / 100;
    // Long text is moved left so that its end, where the hot key stands, remains visible. With
    // inner.left 2 and width 200 the end is 162 and text starts at 12, so text wider than 150 is
    // shifted and its beginning may be clipped.
    if (x + width > visibleEnd)
        x = visibleEnd - width;
    const int32_t y = inner.top + (inner.Height() - font->Metrics().height) / 2;
    dc.SetClipRect(inner);
    dc.SetTextColor(TextColor(preview.Format));
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.TextOut(x, y, preview.Text);
    dc.RemoveClip();
    // The font is destroyed before dc, being declared later, so it must be deselected first.
    dc.SelectFont(nullptr);
    dc.FrameRect(inner, kFrame);
    // Drawn one pixel outside the grey frame, which still fits within the inset of 2.
    if (selected)
        dc.FrameRect(Inflated(inner, 1), kSelectedFrame);
}
