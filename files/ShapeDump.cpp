/*
 * Walks a document's shape handles in ascending order and appends one text line per live shape to
 * the caller's string, leaving what is already there. Each line is built from the shape's
 * properties and its picture, with optional parts that appear only when they apply. Floating
 * shapes also get their placement, while inline ones leave it out.
 */
#include "files/ShapeDump.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "layout/TPage.h"

#include <string>

namespace {

// A kind outside the four listed cases reads "none", so the line always has a value here.
const char *KindName(uint8_t kind)
{
    switch (kind) {
    case gkMetafile:
        return "metafile";
    case gkPng:
        return "png";
    case gkJpeg:
        return "jpeg";
    case gkSvg:
        return "svg";
    default:
        return "none";
    }
}

// The separator depends on the text built so far, so there is no leading or trailing comma: two
// pairs give "a=1,b=0", and no pairs give an empty string.
AnsiString PropsText(const TShapeProps &props)
{
    AnsiString text;
    for (const TShapeProps::Pair &pair : props.Pairs()) {
        const std::string_view name = ShapePropertyNameOf(pair.Number);
        text += (text.empty() ? "" : ",") + AnsiString(name) + "=" + std::to_string(pair.Value);
    }
    return text;
}

AnsiString Sides(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom);
}

// Where a floating shape stands: its stored and placed rectangles, its page (-1 before
// layout placed it), wrap kind and side, z-order and anchor.
AnsiString FloatingText(const TShape &shape)
{
    const ShapeRect &r = shape.Props.Rect;
    const TRect &p = shape.PlacedRect;
    const int32_t page = shape.Page ? shape.Page->Index : -1;
    // A shape without an anchor paragraph prints -1 here, still followed by its stored offset, as
    // in "anchor=-1:0".
    const int32_t anchor = shape.AnchorPar ? shape.AnchorPar->GetIndex() : -1;
    return " rect=" + Sides(r.Left, r.Top, r.Right, r.Bottom) +
           " placed=" + Sides(p.left, p.top, p.right, p.bottom) + " page=" + std::to_string(page) +
           " wrap=" + std::to_string(shape.Props.WrapKind) +
           " side=" + std::to_string(shape.Props.WrapSide) +
           " z=" + std::to_string(shape.Props.StackingOrder) + " anchor=" + std::to_string(anchor) +
           ":" + std::to_string(shape.AnchorOffset);
}

} // namespace

void DumpShapes(const TDoc &doc, AnsiString &out)
{
    // Handles start at 1, and those without a shape are skipped, so the printed numbers can have
    // gaps.
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h) {
        const TShape *shape = doc.Shape(h);
        if (!shape)
            continue;
        const TShapeProps &props = shape->Props;
        const TDocGraphic &picture = shape->Picture();
        const auto number = [](int64_t n) { return std::to_string(n); };
        out += "shape " + number(h) + " kind=" + KindName(picture.ImageKind) +
               (picture.FromWindowsMetafile ? " wmf" : "") +
               " natural=" + number(props.NaturalWidth) + "x" + number(props.NaturalHeight) +
               " scale=" + number(props.ScaleX) + "x" + number(props.ScaleY);
        if (props.FitToTextWidth)
            out += " fit=" + number(props.UniformScale);
        if (shape->IsHorizontalRule())
            out += " rule";
        if (!props.WrapPolygon.empty())
            out += " polygon=" + number(int64_t(props.WrapPolygon.size()));
        out += " bytes=" + number(int64_t(picture.ReadSourceBytes().size()));
        if (props.WrapKind != kWrapInline)
            out += FloatingText(*shape);
        // The properties come last because their number varies; the newline ends the shape's line.
        out += " props=" + PropsText(props) + "\n";
    }
}
