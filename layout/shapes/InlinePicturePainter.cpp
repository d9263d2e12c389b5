// Inline pictures and horizontal rules of a line: the picture scaled into its place on
// the baseline (pale in the inactive layer), a framed "Picture" placeholder when the view
// asks for placeholders, and the selection handles of a selected picture.
#include "document/TDoc.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/TShape.h"
#include "embedded/UITextIds.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/BitmapRoutines.h"
#include "foundation/text/UITextCatalogue.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/LinePainter.h"
#include "layout/shapes/InlinePictureGeometry.h"
#include "platform/DeviceContext.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"

namespace {

constexpr int32_t kPlaceholderHalfPoints = 16;
constexpr uint32_t kHandleColor = 0x000000;

} // namespace

// An object takes up one character. It is the whole selection when the single highlighted range
// starts at its offset and ends one further in the same paragraph: index 4 in a line starting at
// offset 20 needs the range 24 to 25. A preview reports no selection.
bool LinePainter::IsOnlySelectedObject(int32_t index) const
{
    const TCompoundFragment *ranges = highlights_.HighlightRanges(owner_, hkSelection);
    if (preview_ || !ranges || ranges->Count() != 1)
        return false;
    const TTextRange &range = *ranges->GetRange(0);
    const int32_t offset = line_.StartOffset + index;
    return range.Start.Par == par_.GetIndex() && range.End.Par == range.Start.Par &&
           range.Start.Offset == offset && range.End.Offset == offset + 1;
}

void LinePainter::DrawObject(int32_t index, ObjectHandle handle)
{
    auto *doc = dynamic_cast<TDoc *>(&owner_);
    TShape *shape = doc ? doc->Shape(handle) : nullptr;
    // The handle resolves only when the owner is a TDoc; for another owner nothing is drawn.
    if (!shape || !Has(kPaintText))
        return;
    const int32_t left = CharX(index);
    const int32_t right = CharX(index + 1);
    const int32_t baseline = y_ + BaselineFor(format_[caRaise] * 20);
    const bool selected = IsOnlySelectedObject(index);
    if (shape->IsHorizontalRule()) {
        DrawRule(*shape, {left, y_, right, baseline});
        if (selected)
            DrawSelectionFrame({left, y_, right, baseline}, false);
        return;
    }
    const InlineObjectExtent extent = LineLayout().Context().ObjectExtent(par_, handle);
    // The picture stands on the baseline and grows upwards from it, so a raised baseline moves the
    // whole rectangle.
    const platform::PixelRect rect{left, baseline - TwipsToPixels(extent.Height),
                                   left + TwipsToPixels(extent.Width), baseline};
    // A preview shows the real picture even when the view asks for placeholders.
    if (!view_.PicturePlaceholders || preview_) {
        shape->Picture().Draw(dc_, rect, dimmed_);
        AfterPictureDrawn(*shape);
    } else {
        DrawPicturePlaceholder(rect, selected);
    }
    // The frame comes last so that it lies over the picture. A picture fitted to the text width
    // gets plain bars instead of handles.
    if (selected)
        DrawSelectionFrame(rect, !shape->Props.FitToTextWidth);
    // The placeholder selects a font of its own into dc_, so the font is marked as pending again.
    fontPending_ = true;
}

void LinePainter::DrawRule(const TShape &shape, const platform::PixelRect &line)
{
    const int32_t height = ValidRuleHeight(shape.Props.GetProp(kSpHeightHR));
    // The rule's strip, its height plus one inset above and one below, ends at the bottom of the
    // line rectangle; the rule itself starts one inset below the top of that strip.
    const int32_t top =
        line.bottom - TwipsToPixels(height + 2 * kRuleLineInset) + TwipsToPixels(kRuleLineInset);
    uint32_t color =
        shape.Props.HasProp(kSpFillColor) ? uint32_t(shape.Props.GetProp(kSpFillColor)) : 0;
    if (view_.StandardPalette)
        color = palette_.AdjustToBackground(color);
    // Lightening comes after the palette adjustment, so the pale colour is derived from the
    // adjusted one.
    if (dimmed_)
        color = LightenColor(color);
    // A height that rounds to 0 pixels still gives a rule one pixel thick.
    Fill({line.left, top, line.right, top + std::max(1, TwipsToPixels(height))}, color);
}

void LinePainter::DrawPicturePlaceholder(const platform::PixelRect &rect, bool selected)
{
    // When the picture is selected, DrawObject draws the selection frame on the same rectangle
    // afterwards, so the thin frame is left out.
    if (!selected)
        dc_.FrameRect(rect, palette_.PaletteColor(csSpecialSymbol));
    const WideString text = platform::Utf8ToWide(GetUIText(kTextPicture1464));
    TCharAttrs attrs = DefaultCharAttrs();
    attrs[caSize] = kPlaceholderHalfPoints;
    TSharedFont &font = FontManager().SelectSharedFont(
        FontAttrs(attrs.Attr), FontHeight(kPlaceholderHalfPoints), true, &dc_);
    const int32_t textWidth = TextWidth(font, text);
    dc_.SetTextColor(palette_.PaletteColor(csAutoText));
    dc_.SelectFont(font.Handle());
    // Centred text wider than the picture starts left of it: 60 pixels of text in a width of 40
    // start at -10. The clip cuts off both ends.
    dc_.SetClipRect(rect);
    dc_.TextOut(rect.left + (rect.Width() - textWidth) / 2,
                rect.top + (rect.Height() - font.LineHeight()) / 2 + font.AscentShift(), text);
    dc_.RemoveClip();
    // Puts back the painter's own text colour, which the placeholder replaced.
    dc_.SetTextColor(textColor_);
}

// Both forms stay inside rect: either four solid bars that overlap at the corners, or a thin frame
// with the eight handle squares filled over it.
void LinePainter::DrawSelectionFrame(const platform::PixelRect &rect, bool withHandles)
{
    if (!withHandles) {
        const int32_t w = kPictureFrameWidth;
        Fill({rect.left, rect.top, rect.right, rect.top + w}, kHandleColor);
        Fill({rect.left, rect.bottom - w, rect.right, rect.bottom}, kHandleColor);
        Fill({rect.left, rect.top, rect.left + w, rect.bottom}, kHandleColor);
        Fill({rect.right - w, rect.top, rect.right, rect.bottom}, kHandleColor);
        return;
    }
    dc_.FrameRect(rect, kHandleColor);
    for (const platform::PixelRect &square : PictureHandleSquares(rect))
        Fill(square, kHandleColor);
}
