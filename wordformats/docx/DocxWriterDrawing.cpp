/*
 * Writes a shape into a run, either as a horizontal rule in VML or as a DrawingML picture. For a
 * picture the image first goes into the package, and the id that comes back links the drawing to
 * it. The frame is then built from the outside in: an inline or anchored frame, its extent, the
 * wrapping, and the graphic with the same extent again. Children are added in the order the schema
 * asks for, so the calls cannot be swapped freely. DocxWriteVmlPicture is a second way in, which
 * writes a picture as a VML shape.
 */
#include "wordformats/docx/DocxWriterDrawing.h"

#include "document/shapes/TShape.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPictureEffects.h"
#include "wordformats/docx/DocxWriterFormats.h"
#include "wordformats/docx/DocxWriterPackage.h"

#include <cstdio>

namespace {

constexpr const char *kDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char *kDrawingPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char *kSvgDrawing = "http://schemas.microsoft.com/office/drawing/2016/SVG/main";
constexpr const char *kSvgExtension = "{96DAC541-7B7A-43D3-8B79-37D633B846F1}";

// The order of these tables is the mapping from the shape's codes, and the first entry is also the
// fallback. Wrap kinds and alignments count from 1 and are looked up with 1 subtracted; sides and
// relative positions are used as they are.
constexpr const char *kWrapElements[] = {"wp:wrapTopAndBottom", "wp:wrapSquare", "wp:wrapNone",
                                         "wp:wrapTight", "wp:wrapThrough"};
constexpr const char *kWrapSides[] = {"bothSides", "left", "right", "largest"};
constexpr const char *kAlignH[] = {"left", "center", "right", "inside", "outside"};
constexpr const char *kAlignV[] = {"top", "center", "bottom", "inside", "outside"};
constexpr const char *kRelativeH[] = {"margin",     "page",        "column",       "character",
                                      "leftMargin", "rightMargin", "insideMargin", "outsideMargin"};
constexpr const char *kRelativeV[] = {"margin",    "page",         "paragraph",    "line",
                                      "topMargin", "bottomMargin", "insideMargin", "outsideMargin"};

// A code outside the table gives its first name: both -1 and 5 in kAlignH give "left".
template <size_t N> const char *Name(const char *const (&names)[N], int32_t code)
{
    return code >= 0 && static_cast<size_t>(code) < N ? names[code] : names[0];
}

// A twip is a twentieth of a point, so 1440 gives "72pt" and 30 gives "1.5pt".
AnsiString Points(int32_t twips)
{
    char text[32];
    std::snprintf(text, sizeof text, "%gpt", twips * kPointsPerTwip);
    return text;
}

// Takes 64 bits because lengths in EMU can outgrow 32.
void AddInt(TXML *node, const char *name, int64_t value)
{
    TXML::AddAttribute(node, name, std::to_string(value));
}

void WriteHorizontalRule(const TShape &shape, TXML *run)
{
    const TShapeProps &props = shape.Props;
    TXML *rect = TXML::AddElement(TXML::AddWordElement(run, "pict"), "v:rect");
    AnsiString style;
    // A width or height that is not positive is left out of the style. With both present, 1440 and
    // 30 twips give "width:72pt;height:1.5pt"; with the height alone there is no leading
    // semicolon.
    if (const int32_t width = props.GetProp(kSpWidthHR); width > 0)
        style = "width:" + Points(width);
    if (const int32_t height = props.GetProp(kSpHeightHR); height > 0)
        style += (style.empty() ? "" : ";") + AnsiString("height:") + Points(height);
    if (!style.empty())
        TXML::AddAttribute(rect, "style", style);
    // Zero is written too; just a negative percentage is left out.
    if (const int32_t percent = props.GetProp(kSpPctHR); percent >= 0)
        AddInt(rect, "o:hrpct", percent);
    // 1 is centre and 2 is right; other values count as left.
    const int32_t align = props.GetProp(kSpAlignHR);
    TXML::AddAttribute(rect, "o:hralign", align == 1 ? "center" : align == 2 ? "right" : "left");
    TXML::AddAttribute(rect, "o:hrstd", "t");
    TXML::AddAttribute(rect, "o:hrnoshade", "t");
    TXML::AddAttribute(rect, "o:hr", "t");
    TXML::AddAttribute(rect, "fillcolor", "#" + DocxColorText(props.GetProp(kSpFillColor)));
    TXML::AddAttribute(rect, "stroked", "f");
}

// A size in EMU, the unit of the DrawingML extents.
struct TExtent
{
    int64_t Cx = 0;
    int64_t Cy = 0;
};

// All four sides must be set; a rectangle with one side missing counts as none.
bool HasRect(const ShapeRect &rect)
{
    return rect.Left != kPropUnset && rect.Top != kPropUnset && rect.Right != kPropUnset &&
           rect.Bottom != kPropUnset;
}

// The natural size is scaled in percent and then turned from twips into EMU: 1440 twips at 50
// percent are 720, and 720 * 12700 / 20 gives 457200. A picture fitted to the text width uses its
// uniform scale for both directions, unless that is 0.
TExtent InlineExtent(const TShapeProps &props)
{
    int32_t sx = props.ScaleX;
    int32_t sy = props.ScaleY;
    if (props.FitToTextWidth && props.UniformScale != 0)
        sx = sy = props.UniformScale;
    return {platform::MulDiv(platform::MulDiv(props.NaturalWidth, sx, 100), kEmuPerPoint,
                             kTwipsPerPoint),
            platform::MulDiv(platform::MulDiv(props.NaturalHeight, sy, 100), kEmuPerPoint,
                             kTwipsPerPoint)};
}

// The rectangle decides the size when it is complete, and the scaled size stands in otherwise.
// Sides at 100 and 1540 twips give 1440 * 635 = 914400 EMU. The values are widened before the
// multiplication, which could overflow 32 bits.
TExtent AnchorExtent(const TShape &shape)
{
    const ShapeRect &rect = shape.Props.Rect;
    if (!HasRect(rect)) {
        const auto [w, h] = shape.ScaledSize();
        return {int64_t{w} * kEmuPerTwip, int64_t{h} * kEmuPerTwip};
    }
    return {int64_t{rect.Right - rect.Left} * kEmuPerTwip,
            int64_t{rect.Bottom - rect.Top} * kEmuPerTwip};
}

// A position holds either an alignment or an offset. With an alignment the offset is ignored;
// otherwise it is turned from twips into EMU and may be negative.
void WritePosition(TXML *anchor, const char *element, const char *relativeFrom, int32_t align,
                   const char *alignName, int32_t offset)
{
    TXML *position = TXML::AddElement(anchor, element);
    TXML::AddAttribute(position, "relativeFrom", relativeFrom);
    if (align != kPosAbsolute) {
        TXML::AddElement(position, "wp:align")->Text = platform::Utf8ToWide(alignName);
        return;
    }
    TXML *posOffset = TXML::AddElement(position, "wp:posOffset");
    posOffset->Text = platform::Utf8ToWide(std::to_string(int64_t{offset} * kEmuPerTwip));
}

TXML *BeginAnchor(TXML *drawing, const TShape &shape)
{
    const TShapeProps &props = shape.Props;
    TXML *anchor = TXML::AddElement(drawing, "wp:anchor");
    constexpr std::pair<const char *, int32_t> distances[] = {{"distL", kSpWrapDistLeft},
                                                              {"distT", kSpWrapDistTop},
                                                              {"distR", kSpWrapDistRight},
                                                              {"distB", kSpWrapDistBottom}};
    // The distances are written as the shape stores them, without conversion.
    for (auto [name, number] : distances)
        AddInt(anchor, name, props.GetProp(number));
    TXML::AddAttribute(anchor, "simplePos", "0");
    AddInt(anchor, "relativeHeight", props.StackingOrder);
    AddInt(anchor, "behindDoc", props.GetProp(kSpBehindDocument) != 0 ? 1 : 0);
    TXML::AddAttribute(anchor, "locked", "0");
    AddInt(anchor, "layoutInCell", props.GetProp(kSpLayoutInCell) != 0 ? 1 : 0);
    TXML::AddAttribute(anchor, "allowOverlap", "1");
    // The schema requires this element even though the simplePos attribute turns it off.
    TXML *simplePos = TXML::AddElement(anchor, "wp:simplePos");
    TXML::AddAttribute(simplePos, "x", "0");
    TXML::AddAttribute(simplePos, "y", "0");
    // A value other than kPosAbsolute names an alignment counted from 1, so 2 gives "center". For
    // an absolute position the looked-up name is not used.
    const int32_t posH = props.GetProp(kSpPosH);
    const int32_t posV = props.GetProp(kSpPosV);
    // Without a complete rectangle an absolute position becomes offset 0.
    const bool rect = HasRect(props.Rect);
    WritePosition(anchor, "wp:positionH", Name(kRelativeH, props.GetProp(kSpPosRelH)), posH,
                  Name(kAlignH, posH - 1), rect ? props.Rect.Left : 0);
    WritePosition(anchor, "wp:positionV", Name(kRelativeV, props.GetProp(kSpPosRelV)), posV,
                  Name(kAlignV, posV - 1), rect ? props.Rect.Top : 0);
    return anchor;
}

void AddPoint(TXML *polygon, const char *name, const WrapPoint &point)
{
    TXML *node = TXML::AddElement(polygon, name);
    AddInt(node, "x", point.first);
    AddInt(node, "y", point.second);
}

void WriteWrap(TXML *anchor, const TShapeProps &props)
{
    const int32_t kind = props.WrapKind;
    TXML *wrap = TXML::AddElement(anchor, Name(kWrapElements, kind - 1));
    // The other kinds have no text beside the picture that would need a side, so their element
    // stays without attributes.
    if (kind != kWrapSquare && kind != kWrapTight && kind != kWrapThrough)
        return;
    TXML::AddAttribute(wrap, "wrapText", Name(kWrapSides, props.WrapSide));
    if (kind == kWrapSquare)
        return;
    // Tight and through wrapping need an outline, so the default square is used when the shape has
    // none of its own.
    const bool custom = props.HasCustomWrapPolygon();
    const std::vector<WrapPoint> &points = custom ? props.WrapPolygon : DefaultWrapSquare();
    TXML *polygon = TXML::AddElement(wrap, "wp:wrapPolygon");
    TXML::AddAttribute(polygon, "edited", custom ? "1" : "0");
    // Starting at the last point closes the outline: points A, B, C, D give start D and then lines
    // to A, B, C, D. The list must not be empty.
    AddPoint(polygon, "wp:start", points.back());
    for (const WrapPoint &point : points)
        AddPoint(polygon, "wp:lineTo", point);
}

void AddExtent(TXML *parent, const char *name, const TExtent &extent)
{
    TXML *node = TXML::AddElement(parent, name);
    AddInt(node, "cx", extent.Cx);
    AddInt(node, "cy", extent.Cy);
}

void WriteBlip(TXML *blipFill, const AnsiString &id, const AnsiString &svgId,
               const TShapeProps &props)
{
    TXML *blip = TXML::AddElement(blipFill, "a:blip");
    TXML::AddAttribute(blip, "r:embed", id);
    // The effects come before the extension list, which the schema keeps last in the blip.
    DocxWriteBlipEffects(blip, props);
    // The SVG goes in as an extension, so a reader that does not know it shows the picture
    // embedded above.
    if (!svgId.empty()) {
        TXML *ext = TXML::AddElement(TXML::AddElement(blip, "a:extLst"), "a:ext");
        TXML::AddAttribute(ext, "uri", kSvgExtension);
        TXML *svg = TXML::AddElement(ext, "asvg:svgBlip");
        TXML::AddAttribute(svg, "xmlns:asvg", kSvgDrawing);
        TXML::AddAttribute(svg, "r:embed", svgId);
    }
    // An empty source rectangle crops nothing, and the stretch fills the whole frame.
    TXML::AddElement(blipFill, "a:srcRect");
    TXML::AddElement(TXML::AddElement(blipFill, "a:stretch"), "a:fillRect");
}

// The drawing and picture namespaces are declared on the elements that need them, so the part's
// root need not know them. The offset is 0 because the place on the page comes from the frame
// around the graphic; the extent is repeated from that frame.
void WriteGraphic(TXML *parent, const TExtent &extent, const AnsiString &id,
                  const AnsiString &svgId, const TShapeProps &props)
{
    TXML *graphic = TXML::AddElement(parent, "a:graphic");
    TXML::AddAttribute(graphic, "xmlns:a", kDrawingMain);
    TXML *data = TXML::AddElement(graphic, "a:graphicData");
    TXML::AddAttribute(data, "uri", kDrawingPicture);
    TXML *pic = TXML::AddElement(data, "pic:pic");
    TXML::AddAttribute(pic, "xmlns:pic", kDrawingPicture);
    TXML *nvPicPr = TXML::AddElement(pic, "pic:nvPicPr");
    TXML *cNvPr = TXML::AddElement(nvPicPr, "pic:cNvPr");
    TXML::AddAttribute(cNvPr, "id", "0");
    TXML::AddAttribute(cNvPr, "name", "");
    TXML::AddElement(nvPicPr, "pic:cNvPicPr");
    WriteBlip(TXML::AddElement(pic, "pic:blipFill"), id, svgId, props);
    TXML *spPr = TXML::AddElement(pic, "pic:spPr");
    TXML::AddAttribute(spPr, "bwMode", "auto");
    TXML *xfrm = TXML::AddElement(spPr, "a:xfrm");
    TXML *off = TXML::AddElement(xfrm, "a:off");
    TXML::AddAttribute(off, "x", "0");
    TXML::AddAttribute(off, "y", "0");
    AddExtent(xfrm, "a:ext", extent);
    TXML *geometry = TXML::AddElement(spPr, "a:prstGeom");
    TXML::AddAttribute(geometry, "prst", "rect");
    TXML::AddElement(geometry, "a:avLst");
    TXML::AddElement(spPr, "a:noFill");
}

void WritePicture(TDocxWriterState &state, TShape &shape, TXML *run)
{
    // Comes before any element is added, so a picture that gets no id leaves no empty "w:drawing"
    // in the run.
    const AnsiString id = DocxAddPicture(state, shape);
    if (id.empty())
        return;
    AnsiString svgId;
    if (shape.Picture().ImageKind == gkSvg)
        svgId = DocxAddMediaFile(state, shape.Picture().ImageFile(), dtSvg);
    const TShapeProps &props = shape.Props;
    // An inline picture sits in the text like a character and takes its size from the scale. Other
    // kinds are anchored, and take position and wrapping too.
    const bool inlined = props.WrapKind == kWrapInline;
    TXML *drawing = TXML::AddWordElement(run, "drawing");
    TXML *frame = inlined ? TXML::AddElement(drawing, "wp:inline") : BeginAnchor(drawing, shape);
    const TExtent extent = inlined ? InlineExtent(props) : AnchorExtent(shape);
    AddExtent(frame, "wp:extent", extent);
    if (!inlined)
        WriteWrap(frame, props);
    TXML *docPr = TXML::AddElement(frame, "wp:docPr");
    // The counter is raised before use and lives in the state, so each drawing written with that
    // state gets a number of its own.
    AddInt(docPr, "id", ++state.DrawingCounter);
    TXML::AddAttribute(docPr, "name", "");
    if (props.GetProp(kSpLockAspectRatio) != 0) {
        TXML *locks = TXML::AddElement(TXML::AddElement(frame, "wp:cNvGraphicFramePr"),
                                       "a:graphicFrameLocks");
        TXML::AddAttribute(locks, "xmlns:a", kDrawingMain);
        TXML::AddAttribute(locks, "noChangeAspect", "1");
    }
    WriteGraphic(frame, extent, id, svgId, props);
    // The extent is a fixed size and cannot say that the picture follows the text width, so the
    // setting is kept in an extra element.
    if (props.FitToTextWidth) {
        TXML *fit = TXML::AddElement(frame, "qmr:zoomToFitPage");
        fit->Text = u"1";
        fit->Tag = 1;
    }
}

} // namespace

void DocxWriteDrawing(TDocxWriterState &state, TShape &shape, TXML *run)
{
    if (shape.IsHorizontalRule())
        WriteHorizontalRule(shape, run);
    else
        WritePicture(state, shape, run);
}

// The size comes from the natural size and the two scales alone, without the uniform scale or the
// rectangle: 2000 twips at 50 percent give "50pt". The effects go on the image element, not on a
// blip.
void DocxWriteVmlPicture(TDocxWriterState &state, TShape &shape, TXML *parent)
{
    const AnsiString id = DocxAddPicture(state, shape);
    const TShapeProps &props = shape.Props;
    TXML *vml = TXML::AddElement(TXML::AddWordElement(parent, "pict"), "v:shape");
    TXML::AddAttribute(
        vml, "style",
        "width:" + Points(platform::MulDiv(props.NaturalWidth, props.ScaleX, 100)) +
            ";height:" + Points(platform::MulDiv(props.NaturalHeight, props.ScaleY, 100)));
    TXML *image = TXML::AddElement(vml, "v:imagedata");
    TXML::AddAttribute(image, "r:id", id);
    TXML::AddAttribute(image, "o:title", "");
    DocxWriteImageDataEffects(image, props);
}
