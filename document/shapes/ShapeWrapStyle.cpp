/*
 * Changes wrapping on a copy of a shape's properties, borrowing the shape itself only when the
 * copy crosses between inline and floating.
 */
#include "document/shapes/ShapeWrapStyle.h"

#include "document/shapes/TShape.h"

TShapeProps PropsPlacedAs(TShape &shape, const TShapeProps &props, bool floating)
{
    const TShapeProps saved = shape.Props;
    shape.Props = props;
    AnchorLineMetrics anchor;
    // Measured after the swap, so the size follows the edited properties, not the saved ones.
    anchor.Ascent = shape.ScaledSize().second;
    shape.SetFloating(floating, anchor);
    TShapeProps result = shape.Props;
    shape.Props = saved;
    return result;
}

void SetShapeWrapStyle(TShape &shape, TShapeProps &props, int32_t wrapKind, bool behind)
{
    if ((props.WrapKind == kWrapInline) != (wrapKind == kWrapInline))
        props = PropsPlacedAs(shape, props, wrapKind != kWrapInline);
    // Set after the switch, which replaces the whole of props. Going from tight to through skips
    // the switch and changes only this.
    props.WrapKind = wrapKind;
    if (behind)
        props.SetProp(kSpBehindDocument, 1);
    else
        props.RemoveProp(kSpBehindDocument);
}
