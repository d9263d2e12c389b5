// Switching a shape between inline (standing in the text) and floating (placed on the page
// by its position properties).
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "platform/MulDiv.h"

namespace {

using platform::MulDiv;

constexpr int8_t kAlignCentred = 1;
constexpr int8_t kAlignRight = 2;

// Any alignment other than centred or right, justified included, becomes an absolute position that
// starts from the character's own x.
int32_t PosHOfAlignment(int8_t alignment)
{
    if (alignment == kAlignCentred)
        return kPosCentre;
    return alignment == kAlignRight ? kPosRight : kPosAbsolute;
}

} // namespace

// Carries the displayed size across the switch: going inline turns the rectangle into percent
// scales, and going floating turns the scaled size into a rectangle.
void TShape::SetFloating(bool floating, const AnchorLineMetrics &anchor)
{
    if (floating == (Props.WrapKind != kWrapInline))
        return;
    DropWrapRegion();
    if (!floating) {
        // Walks the fixed name table, not the shape's own properties, so removing while looping
        // disturbs nothing. The aspect lock and the picture effects survive, since they do not
        // describe placing.
        for (const ShapePropertyName &p : ShapePropertyNames())
            if (p.number != kSpLockAspectRatio && !IsPictureEffectProperty(p.number))
                Props.RemoveProp(p.number);
        const int32_t width = Props.Rect.Right - Props.Rect.Left;
        const int32_t height = Props.Rect.Bottom - Props.Rect.Top;
        // The natural size is refreshed before it divides, and the rectangle is measured before it
        // is cleared: 3000 twips wide over a natural width of 2000 gives a scale of 150.
        TakeNaturalSizeFromPicture();
        Props.ScaleX = MulDiv(width, 100, Props.NaturalWidth);
        Props.ScaleY = MulDiv(height, 100, Props.NaturalHeight);
        Props.Rect = ShapeRect{};
        Props.WrapKind = kWrapInline;
        return;
    }
    Props.SetProp(kSpShapeType, kShapeTypePictureFrame);
    const auto [width, height] = ScaledSize();
    Props.Rect.Left = anchor.CharX;
    // Puts the bottom edge on the baseline, where the inline picture stood: top 100, space 20,
    // ascent 200 and height 300 give a top of 20 and a bottom of 320.
    Props.Rect.Top = anchor.TopInParagraph + anchor.SpaceAbove + anchor.Ascent - height;
    Props.Rect.Right = Props.Rect.Left + width;
    Props.Rect.Bottom = Props.Rect.Top + height;
    // A horizontal position already stored wins over the paragraph's alignment.
    if (!Props.HasProp(kSpPosH))
        Props.SetProp(kSpPosH, PosHOfAlignment(anchor.ParAlignment));
    Props.SetProp(kSpPosV, kPosAbsolute);
    Props.SetProp(kSpPosRelH, kRelColumn);
    Props.SetProp(kSpPosRelV, kRelColumn);
    Props.SetProp(kSpLayoutInCell, 1);
    Props.FitToTextWidth = false;
}
