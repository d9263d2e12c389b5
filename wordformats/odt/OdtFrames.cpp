#include "wordformats/odt/OdtFrames.h"

#include "document/TInlineCode.h"
#include "document/shapes/PictureFrameScale.h"
#include "document/shapes/TShape.h"
#include "files/ReaderToolkit.h"
#include "foundation/text/NamedValues.h"
#include "platform/LengthUnits.h"
#include "wordformats/odt/OdtBody.h"
#include "wordformats/odt/OdtPackage.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>
#include <array>

namespace {

// A parent chain longer than this loops or is hostile; the styles past it are not read.
constexpr size_t kMaxGraphicStyleDepth = 32;

// What the frame's position values say in the model's terms; unknown names keep the
// default.
constexpr std::array<TNamedValue<int32_t>, 5> kHorizontalPositions = {{
    {"left", kPosLeft},
    {"center", kPosCentre},
    {"right", kPosRight},
    {"inside", kPosInside},
    {"outside", kPosOutside},
}};
constexpr std::array<TNamedValue<int32_t>, 3> kVerticalPositions = {{
    {"top", kPosLeft},
    {"middle", kPosCentre},
    {"bottom", kPosRight},
}};
// The paragraph's areas and an enclosing frame's have no reference of their own and are
// taken as the column.
constexpr std::array<TNamedValue<int32_t>, 5> kHorizontalReferences = {{
    {"page", kRelPage},
    {"page-content", kRelMargin},
    {"page-start-margin", kRelLeftMarginArea},
    {"page-end-margin", kRelRightMarginArea},
    {"char", kRelCharacter},
}};
constexpr std::array<TNamedValue<int32_t>, 6> kVerticalReferences = {{
    {"page", kRelPage},
    {"page-content", kRelMargin},
    {"char", kRelCharacter},
    {"line", kRelCharacter},
    {"baseline", kRelCharacter},
    {"text", kRelCharacter},
}};
constexpr std::array<TNamedValue<int32_t>, 4> kWrapDistances = {{
    {"fo:margin-left", kSpWrapDistLeft},
    {"fo:margin-top", kSpWrapDistTop},
    {"fo:margin-right", kSpWrapDistRight},
    {"fo:margin-bottom", kSpWrapDistBottom},
}};

struct TWrapName
{
    std::string_view Name;
    int32_t Kind;
    int32_t Side;
};

// Text running through the frame leaves it alone, as no wrap does.
constexpr std::array<TWrapName, 7> kWraps = {{
    {"none", kWrapTopBottom, kWrapSideBoth},
    {"parallel", kWrapSquare, kWrapSideBoth},
    {"dynamic", kWrapSquare, kWrapSideLarger},
    {"biggest", kWrapSquare, kWrapSideLarger},
    {"left", kWrapSquare, kWrapSideLeft},
    {"right", kWrapSquare, kWrapSideRight},
    {"run-through", kWrapNone, kWrapSideBoth},
}};

enum TFrameAnchor
{
    faInline,
    faParagraph, // also a character
    faPage,
};

// Where a floating frame stands: alignments and references of the model, and the offsets
// (twips) that an absolute position uses.
struct TFramePlace
{
    int32_t PosH = kPosAbsolute;
    int32_t RelH = kRelColumn;
    int32_t PosV = kPosAbsolute;
    int32_t RelV = kRelColumn;
    int32_t X = 0;
    int32_t Y = 0;
};

// The frame element, then the graphic properties of its style and of the style's
// ancestors: the first of them that gives an attribute decides it.
using TGraphicChain = std::vector<const TXML *>;

TXML *FindGraphicStyle(TXML *styles, const AnsiString &name)
{
    if (name.empty())
        return TXML::EmptyNode();
    for (TXML *child : styles->Children)
        if (child->Name == "style:style" &&
            TXML::AttributeEquals(child, "style:family", "graphic") &&
            TXML::AttributeEquals(child, "style:name", name))
            return child;
    return TXML::EmptyNode();
}

// A header's or footer's frame names the automatic styles of styles.xml, the body's those
// of content.xml; parents are common styles.
TGraphicChain GraphicChain(const TXML *frame, const TOdtReadState &state)
{
    TGraphicChain chain{frame};
    const AnsiString name = OdtAttribute(frame, "draw:style-name");
    TXML *own = state.Story == osHeaderFooter ? state.StylesRoot : state.ContentRoot;
    TXML *common = TXML::FindChild(state.StylesRoot, "office:styles");
    TXML *style = FindGraphicStyle(TXML::FindChild(own, "office:automatic-styles"), name);
    if (style == TXML::EmptyNode())
        style = FindGraphicStyle(common, name);
    while (style != TXML::EmptyNode() && chain.size() <= kMaxGraphicStyleDepth) {
        chain.push_back(TXML::FindChild(style, "style:graphic-properties"));
        style = FindGraphicStyle(common, OdtAttribute(style, "style:parent-style-name"));
    }
    return chain;
}

AnsiString GraphicValue(const TGraphicChain &chain, std::string_view name)
{
    AnsiString value;
    for (const TXML *element : chain)
        if (TXML::GetAttribute(element, name, value))
            break;
    return value;
}

// A frame in a frame stays inline, as one that gives no anchor does.
TFrameAnchor AnchorOf(const TGraphicChain &chain)
{
    const AnsiString anchor = GraphicValue(chain, "text:anchor-type");
    if (anchor == "paragraph" || anchor == "char")
        return faParagraph;
    return anchor == "page" ? faPage : faInline;
}

TFramePlace ReadPlace(const TGraphicChain &chain, TFrameAnchor anchor)
{
    const int32_t reference = anchor == faPage ? kRelPage : kRelColumn;
    TFramePlace place;
    const auto named = [&chain](const auto &table, const char *attribute, int32_t fallback) {
        return ValueNamed(table, GraphicValue(chain, attribute)).value_or(fallback);
    };
    place.PosH = named(kHorizontalPositions, "style:horizontal-pos", kPosAbsolute);
    place.RelH = named(kHorizontalReferences, "style:horizontal-rel", reference);
    place.PosV = named(kVerticalPositions, "style:vertical-pos", kPosAbsolute);
    place.RelV = named(kVerticalReferences, "style:vertical-rel", reference);
    if (place.PosH == kPosAbsolute)
        place.X = OdtLengthToTwips(GraphicValue(chain, "svg:x"));
    if (place.PosV == kPosAbsolute)
        place.Y = OdtLengthToTwips(GraphicValue(chain, "svg:y"));
    return place;
}

// The text box is read as paragraphs, so a picture placed within it takes the box's
// horizontal place: the box's alignment, or the box's offset added to its own.
void TakeBoxPlace(const TXML *box, TOdtReadState &state, TFramePlace &picture)
{
    const TGraphicChain chain = GraphicChain(box, state);
    const TFrameAnchor anchor = AnchorOf(chain);
    if (anchor == faInline || picture.PosH != kPosAbsolute || picture.RelH != kRelColumn)
        return;
    const TFramePlace place = ReadPlace(chain, anchor);
    picture.PosH = place.PosH;
    picture.RelH = place.RelH;
    picture.X = place.PosH == kPosAbsolute ? picture.X + place.X : 0;
}

void ReadWrap(const TGraphicChain &chain, TShapeProps &props)
{
    const AnsiString wrap = GraphicValue(chain, "style:wrap");
    props.WrapKind = kWrapTopBottom;
    for (const TWrapName &known : kWraps)
        if (known.Name == wrap) {
            props.WrapKind = known.Kind;
            props.WrapSide = known.Side;
        }
    if (props.WrapKind == kWrapSquare && GraphicValue(chain, "style:wrap-contour") == "true")
        props.WrapKind = kWrapTight;
    if (props.WrapKind == kWrapNone && GraphicValue(chain, "style:run-through") == "background")
        props.SetProp(kSpBehindDocument, 1);
}

// Margins the frame does not give, or gives other than as a length, are none.
void ReadWrapDistances(const TGraphicChain &chain, TShapeProps &props)
{
    for (const auto &[name, number] : kWrapDistances) {
        const AnsiString value = GraphicValue(chain, name);
        const TOdtUnit unit = OdtSplitLength(value).Unit;
        const bool length = unit != kOdtNoUnit && unit != kOdtPercent;
        props.SetProp(number, length ? std::max(OdtLengthToTwips(value), 0) * kEmuPerTwip : 0);
    }
}

// As in the other readers, floating pictures belong to the main text and the headers and
// footers; a note's pictures stay in its text.
bool MayFloat(const TOdtReadState &state)
{
    return state.Story != osFootnote && state.Story != osEndnote;
}

// width and height in twips.
void PlacePicture(TXML *frame, ObjectHandle handle, int32_t width, int32_t height,
                  TOdtReadState &state)
{
    const TGraphicChain chain = GraphicChain(frame, state);
    const TFrameAnchor anchor = AnchorOf(chain);
    if (anchor == faInline || !MayFloat(state)) {
        state.Context.Par->AppendCode(icObject, static_cast<uint32_t>(handle));
        return;
    }
    TFramePlace place = ReadPlace(chain, anchor);
    if (state.TextBox)
        TakeBoxPlace(state.TextBox, state, place);
    TShape &shape = *state.Doc.Shape(handle);
    TShapeProps &props = shape.Props;
    props.SetProp(kSpPosH, place.PosH);
    props.SetProp(kSpPosRelH, place.RelH);
    props.SetProp(kSpPosV, place.PosV);
    props.SetProp(kSpPosRelV, place.RelV);
    props.Rect = {place.X, place.Y, place.X + width, place.Y + height};
    ReadWrap(chain, props);
    ReadWrapDistances(chain, props);
    if (state.Story == osHeaderFooter)
        shape.Layer = kShapeLayerHeaderFooter;
    LoaderAnchorFloatingShape(handle, state.Context);
}

void ReadPicture(TXML *frame, TOdtReadState &state)
{
    AnsiString widthText;
    AnsiString heightText;
    WideString href;
    if (!TXML::GetAttribute(frame, "svg:width", widthText) ||
        !TXML::GetAttribute(frame, "svg:height", heightText) ||
        !TXML::GetAttributeWide(TXML::FindChild(frame, "draw:image"), "xlink:href", href))
        return;
    const ObjectHandle handle = OdtPictureFromPackage(href, state);
    if (handle == kNoHandle)
        return;
    const int32_t width = OdtLengthToTwips(widthText);
    const int32_t height = OdtLengthToTwips(heightText);
    TShapeProps &props = state.Doc.Shape(handle)->Props;
    ScalePictureToFrame(props, width, height);
    PlacePicture(frame, handle, width, height, state);
}

} // namespace

void OdtReadFrame(TXML *element, TOdtReadState &state)
{
    ReadPicture(element, state);
    const TXML *saved = state.TextBox;
    state.TextBox = element;
    OdtWalk(TXML::FindChild(element, "draw:text-box"), state);
    state.TextBox = saved;
}
