#include "wordformats/docx/DocxPictures.h"

#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/PictureFrameScale.h"
#include "document/shapes/TShape.h"
#include "editing/fields/FieldEvaluation.h"
#include "files/LoadStateFlags.h"
#include "files/LoaderPackage.h"
#include "files/ReaderToolkit.h"
#include "foundation/TempFiles.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/LengthUnits.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxPictureEffects.h"
#include "wordformats/docx/DocxShapeGroups.h"
#include "wordformats/docx/DocxValues.h"
#include "wordformats/docx/DocxVmlStyle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <span>

namespace {

constexpr std::u16string_view kSvgExtensionUri = u"{96DAC541-7B7A-43D3-8B79-37D633B846F1}";
// Picture files are made shapes with these flags: no message, free aspect, the extracted
// file kept as the picture's own.
constexpr int32_t kPictureShapeFlags =
    kPictureFileNoMessage | 0x2 | kPictureFileFreeAspect | kPictureFileLinked;
constexpr int32_t kFullScale = 100;
constexpr int32_t kFullRuleWidth = 1000; // tenths of a percent

// The element's child at the end of the path; the shared empty node when one is missing.
TXML *Path(TXML *node, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
        node = TXML::FindChild(node, name);
    return node;
}

WideString RelationshipId(TXML *element)
{
    WideString id;
    if (element->Name == "a:blip") {
        if (!TXML::GetAttributeWide(element, "r:embed", id))
            TXML::GetAttributeWide(element, "r:link", id);
        for (TXML *ext : TXML::FindChild(element, "a:extLst")->Children) {
            WideString uri;
            if (ext->Name == "a:ext" && TXML::GetAttributeWide(ext, "uri", uri) &&
                uri == kSvgExtensionUri)
                TXML::GetAttributeWide(TXML::FindChild(ext, "asvg:svgBlip"), "r:embed", id);
        }
    } else if (element->Name == "v:imagedata")
        TXML::GetAttributeWide(element, "r:id", id);
    return id;
}

// The linked picture is loaded after reading; here it is only its field.
void AddLinkedPicture(WideString target, TDocxReadState &state)
{
    for (size_t at = target.find(u"%20"); at != WideString::npos; at = target.find(u"%20", at))
        target.replace(at, 3, u" ");
    auto field = NewTypedMarker(ftIncludePicture);
    field->CodeText = u"INCLUDEPICTURE \"" + target + u"\"";
    const auto handle = static_cast<uint32_t>(state.Context.Doc.AddField(std::move(field)));
    TPar &par = *state.Context.Par;
    par.AppendCode(icFieldBegin, handle);
    par.AppendText(u" ");
    par.AppendCode(icFieldEnd, handle);
}

WideString Extension(const WideString &path)
{
    const size_t dot = path.rfind(u'.');
    const size_t slash = path.rfind(u'/');
    if (dot == WideString::npos || (slash != WideString::npos && dot < slash))
        return u".tmp";
    return path.substr(dot);
}

ObjectHandle ExtractPicture(const WideString &target, TDocxReadState &state)
{
    const WideString entry = DocxTargetPath(target, state);
    TLoadContext &context = state.Context;
    if (!context.Package || entry.empty() || !context.Package->Find(entry))
        return kNoHandle;
    const WideString file = MakeTempFileName(Extension(entry));
    if (!LoaderExtractPart(context, entry, file))
        return kNoHandle;
    TDoc &doc = context.Doc;
    if (!doc.CreatePictureShapeFromFile(file, pftDetect, kPictureShapeFlags)) {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(platform::WideToUtf8(file)), ignored);
        return kNoHandle;
    }
    // The document adds a new shape last.
    return doc.ShapeHandleCount();
}

int32_t EmuToTwips(int64_t emu)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(emu * kTwipsPerPoint / kEmuPerPoint, INT32_MIN + 1, INT32_MAX));
}

// The scales that fit the picture to a frame given in EMU.
void SetScales(TShapeProps &props, int64_t width, int64_t height)
{
    ScalePictureToFrame(props, double(width) / kEmuPerTwip, double(height) / kEmuPerTwip);
}

int32_t Index(std::string_view value, std::span<const std::string_view> names)
{
    const auto found = std::ranges::find(names, value);
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

// The names of wrap sides 1 to 3 and of alignments 1 to 5, in DrawingML and VML alike.
constexpr std::string_view kWrapSides[] = {"left", "right", "largest"};
constexpr std::string_view kAlignH[] = {"left", "center", "right", "inside", "outside"};
constexpr std::string_view kAlignV[] = {"top", "center", "bottom", "inside", "outside"};
// The references 0 to 7 of properties 912 and 914.
constexpr std::string_view kDrawingRelativeH[] = {"margin",       "page",         "column",
                                                  "character",    "leftMargin",   "rightMargin",
                                                  "insideMargin", "outsideMargin"};
constexpr std::string_view kDrawingRelativeV[] = {"margin",       "page",         "paragraph",
                                                  "line",         "topMargin",    "bottomMargin",
                                                  "insideMargin", "outsideMargin"};
constexpr std::string_view kVmlRelativeH[] = {"margin",
                                              "page",
                                              "text",
                                              "char",
                                              "left-margin-area",
                                              "right-margin-area",
                                              "inner-margin-area",
                                              "outer-margin-area"};
constexpr std::string_view kVmlRelativeV[] = {"margin",
                                              "page",
                                              "text",
                                              "line",
                                              "top-margin-area",
                                              "bottom-margin-area",
                                              "inner-margin-area",
                                              "outer-margin-area"};

void SetWrapSide(std::string_view name, TShapeProps &props)
{
    if (const int32_t i = Index(name, kWrapSides); i >= 0)
        props.WrapSide = i + 1;
}

// Property 911 or 913 from an alignment's name; false, setting nothing, for another name.
bool SetAlignment(std::string_view name, bool horizontal, TShapeProps &props)
{
    const int32_t i = Index(name, horizontal ? kAlignH : kAlignV);
    if (i >= 0)
        props.SetProp(horizontal ? kSpPosH : kSpPosV, i + 1);
    return i >= 0;
}

// Property 912 or 914 from a reference's name in the list of its form.
void SetReference(std::string_view name, std::span<const std::string_view> references,
                  bool horizontal, TShapeProps &props)
{
    if (const int32_t i = Index(name, references); i >= 0)
        props.SetProp(horizontal ? kSpPosRelH : kSpPosRelV, i);
}

void ReadWrap(TXML *frame, TShapeProps &props)
{
    props.WrapKind = kWrapSquare;
    const std::pair<std::string_view, int32_t> kinds[] = {
        {"wp:wrapThrough", kWrapThrough},
        {"wp:wrapTight", kWrapTight},
        {"wp:wrapNone", kWrapNone},
        {"wp:wrapSquare", kWrapSquare},
        {"wp:wrapTopAndBottom", kWrapTopBottom},
    };
    for (const auto &[name, kind] : kinds) {
        TXML *wrap = TXML::FindChild(frame, name);
        if (wrap == TXML::EmptyNode())
            continue;
        props.WrapKind = kind;
        AnsiString side;
        TXML::GetAttribute(wrap, "wrapText", side);
        SetWrapSide(side, props);
        for (const TXML *point : TXML::FindChild(wrap, "wp:wrapPolygon")->Children) {
            AnsiString x, y;
            if (point->Name != "wp:lineTo" || !TXML::GetAttribute(point, "x", x) ||
                !TXML::GetAttribute(point, "y", y))
                continue;
            const int32_t px = XmlInt(x, INT32_MIN), py = XmlInt(y, INT32_MIN);
            if (px != INT32_MIN && py != INT32_MIN)
                props.WrapPolygon.push_back({px, py});
        }
        return;
    }
}

// "wp:positionH" or "wp:positionV": an offset into side, or an alignment and a reference.
void ReadPosition(TXML *position, bool horizontal, TShapeProps &props, int32_t &side)
{
    if (position == TXML::EmptyNode())
        return;
    TXML *align = TXML::FindChild(position, "wp:align");
    if (align == TXML::EmptyNode()) {
        const int32_t offset =
            TXML::GetTextInt(TXML::FindChild(position, "wp:posOffset"), INT32_MIN);
        if (offset != INT32_MIN)
            side = offset / kEmuPerTwip;
    } else {
        SetAlignment(platform::WideToUtf8(align->Text), horizontal, props);
        side = 0;
    }
    AnsiString from;
    if (TXML::GetAttribute(position, "relativeFrom", from))
        SetReference(from, horizontal ? kDrawingRelativeH : kDrawingRelativeV, horizontal, props);
}

bool ReadsAnchoredAsInline(const TDocxReadState &state)
{
    return state.Context.Doc.StateFlag(sfInsertingIntoNote) || state.Body.InNote;
}

// The last steps of every anchored picture: the rectangle's far sides from the picture's
// size in EMU, the layer of a header or footer, and the anchor field in the text.
void AnchorPicture(ObjectHandle shapeHandle, int64_t cx, int64_t cy, TDocxReadState &state)
{
    TShape &shape = *state.Context.Doc.Shape(shapeHandle);
    ShapeRect &rect = shape.Props.Rect;
    if (rect.Left != kPropUnset)
        rect.Right = static_cast<int32_t>(rect.Left + cx / kEmuPerTwip);
    if (rect.Top != kPropUnset)
        rect.Bottom = static_cast<int32_t>(rect.Top + cy / kEmuPerTwip);
    if (state.Body.InHeaderFooter)
        shape.Layer = kShapeLayerHeaderFooter;
    LoaderAnchorFloatingShape(shapeHandle, state.Context);
}

// The shape at the frame's position, moved by the box's offset (a group member's place in
// its drawing) and as large as the box.
void PlaceAnchored(TXML *frame, ObjectHandle shapeHandle, const TEmuBox &box, TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    TShape &shape = *doc.Shape(shapeHandle);
    TShapeProps &props = shape.Props;
    bool flag = false;
    if (DocxReadOnOffAttr(frame, "behindDoc", flag))
        props.SetProp(kSpBehindDocument, 1);
    AnsiString present;
    if (TXML::GetAttribute(frame, "layoutInCell", present))
        props.SetProp(kSpLayoutInCell, DocxReadOnOffAttr(frame, "layoutInCell", flag));
    AnsiString order;
    if (TXML::GetAttribute(frame, "relativeHeight", order))
        props.StackingOrder = XmlInt(order, 0);
    ReadWrap(frame, props);
    ReadPosition(TXML::FindChild(frame, "wp:positionH"), true, props, props.Rect.Left);
    ReadPosition(TXML::FindChild(frame, "wp:positionV"), false, props, props.Rect.Top);
    if (props.Rect.Left != kPropUnset)
        props.Rect.Left = static_cast<int32_t>(props.Rect.Left + box.x / kEmuPerTwip);
    if (props.Rect.Top != kPropUnset)
        props.Rect.Top = static_cast<int32_t>(props.Rect.Top + box.y / kEmuPerTwip);
    const std::pair<std::string_view, int32_t> distances[] = {{"distL", kSpWrapDistLeft},
                                                              {"distT", kSpWrapDistTop},
                                                              {"distR", kSpWrapDistRight},
                                                              {"distB", kSpWrapDistBottom}};
    for (const auto &[name, number] : distances) {
        AnsiString value;
        if (TXML::GetAttribute(frame, name, value))
            props.SetProp(number, XmlInt(value, 0));
    }
    AnchorPicture(shapeHandle, box.cx, box.cy, state);
}

// "fillcolor": "#RRGGBB" or one of the 16 VML colour names, as 0x00BBGGRR.
bool VmlColor(std::string_view text, int32_t &color)
{
    if (text.size() == 7 && text[0] == '#') {
        uint32_t rgb = 0;
        const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
        if (error != std::errc() || end != text.data() + 7)
            return false;
        color = static_cast<int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16));
        return true;
    }
    static constexpr std::pair<std::string_view, int32_t> kNames[] = {
        {"black", 0x000000},  {"silver", 0xC0C0C0}, {"gray", 0x808080},   {"white", 0xFFFFFF},
        {"maroon", 0x000080}, {"red", 0x0000FF},    {"purple", 0x800080}, {"fuchsia", 0xFF00FF},
        {"green", 0x008000},  {"lime", 0x00FF00},   {"olive", 0x008080},  {"yellow", 0x00FFFF},
        {"navy", 0x800000},   {"blue", 0xFF0000},   {"teal", 0x808000},   {"aqua", 0xFFFF00},
    };
    for (const auto &[name, value] : kNames)
        if (std::ranges::equal(name, text, [](char a, char b) { return a == (b | 0x20); })) {
            color = value;
            return true;
        }
    return false;
}

ObjectHandle MakeHorizontalRule(const TXML *shapeElement, const TDocxVmlStyle &style,
                                TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    auto shape = std::make_unique<TShape>(&doc);
    TShapeProps &props = shape->Props;
    if (style.Width)
        props.SetProp(kSpWidthHR, EmuToTwips(*style.Width));
    else
        props.SetProp(kSpPctHR, kFullRuleWidth);
    if (style.Height)
        props.SetProp(kSpHeightHR, EmuToTwips(*style.Height));
    AnsiString value;
    if (!TXML::GetAttribute(shapeElement, "o:hrpct", value))
        props.SetProp(kSpPctHR, kFullRuleWidth);
    else if (const int32_t pct = XmlInt(value, kPropUnset); pct != kPropUnset)
        props.SetProp(kSpPctHR, pct);
    else
        props.RemoveProp(kSpPctHR);
    if (TXML::GetAttribute(shapeElement, "o:hralign", value))
        props.SetProp(kSpAlignHR, value == "center" ? 1 : value == "right" ? 2 : 0);
    int32_t color = 0;
    if (TXML::GetAttribute(shapeElement, "fillcolor", value) && VmlColor(value, color))
        props.SetProp(kSpFillColor, color);
    SetHorizontalLineDefaults(props);
    if (!shape->MakeSolidFillPicture())
        return kNoHandle;
    return doc.AddShape(std::move(shape));
}

// The shape element of a "w:pict" or "w:object".
TXML *VmlShape(TXML *element)
{
    return TXML::FindChildEither(element, "v:shape", "v:rect");
}

// The shape element's picture, scaled to the style's size; kNoHandle when it has none.
ObjectHandle ReadVmlImage(TXML *shape, const TDocxVmlStyle &style, TDocxReadState &state)
{
    const ObjectHandle handle = DocxReadBlipPicture(TXML::FindChild(shape, "v:imagedata"), state);
    if (handle == kNoHandle)
        return kNoHandle;
    TShapeProps &props = state.Context.Doc.Shape(handle)->Props;
    if (style.Width) {
        // Without a height the vertical scale follows the horizontal one.
        SetScales(props, *style.Width, style.Height.value_or(0));
        if (!style.Height)
            props.ScaleY = props.ScaleX;
    }
    if (TXML::AttributeEquals(TXML::FindChild(shape, "o:lock"), "aspectratio", "t"))
        props.SetProp(kSpLockAspectRatio, 1);
    return handle;
}

ObjectHandle ReadVmlRule(TXML *shape, const TDocxVmlStyle &style, TDocxReadState &state)
{
    return TXML::AttributeEquals(shape, "o:hr", "t") ? MakeHorizontalRule(shape, style, state)
                                                     : kNoHandle;
}

// "w10:wrap": its "type" as the wrap kind, none when absent, and its "side".
void ReadVmlWrap(const TXML *wrap, TShapeProps &props)
{
    static constexpr std::pair<std::string_view, int32_t> kKinds[] = {
        {"topAndBottom", kWrapTopBottom},
        {"square", kWrapSquare},
        {"none", kWrapNone},
        {"tight", kWrapTight},
        {"through", kWrapThrough},
    };
    AnsiString value;
    TXML::GetAttribute(wrap, "type", value);
    props.WrapKind = kWrapNone;
    for (const auto &[name, kind] : kKinds)
        if (value == name)
            props.WrapKind = kind;
    if (TXML::GetAttribute(wrap, "side", value))
        SetWrapSide(value, props);
}

// One direction of a VML position: an alignment puts the side at 0, else the margin
// offset is the side; the reference from the VML list.
void ReadVmlPosition(std::string_view align, std::optional<int64_t> margin,
                     std::string_view relative, bool horizontal, TShapeProps &props, int32_t &side)
{
    side = SetAlignment(align, horizontal, props) ? 0 : EmuToTwips(margin.value_or(0));
    SetReference(relative, horizontal ? kVmlRelativeH : kVmlRelativeV, horizontal, props);
}

// The size shown: the style's, else the natural one at the picture's scale.
int64_t ShownEmu(std::optional<int64_t> styled, int32_t natural, int32_t scale)
{
    return styled.value_or(int64_t{natural} * scale / kFullScale * kEmuPerTwip);
}

// A floating VML picture gets what an anchored DrawingML one has: wrap, behind the text
// for a negative z-index, stacking order, wrap distances in EMU and the position.
void PlaceVmlAnchored(TXML *shape, const TDocxVmlStyle &style, ObjectHandle handle,
                      TDocxReadState &state)
{
    TShapeProps &props = state.Context.Doc.Shape(handle)->Props;
    if (style.ZIndex < 0)
        props.SetProp(kSpBehindDocument, 1);
    props.StackingOrder =
        static_cast<int32_t>(std::min<int64_t>(std::abs(int64_t{style.ZIndex}), INT32_MAX));
    ReadVmlWrap(TXML::FindChild(shape, "w10:wrap"), props);
    constexpr int32_t kDistances[] = {kSpWrapDistLeft, kSpWrapDistTop, kSpWrapDistRight,
                                      kSpWrapDistBottom};
    for (size_t side = 0; side < std::size(kDistances); ++side)
        if (const auto distance = style.WrapDistances[side])
            props.SetProp(kDistances[side], static_cast<int32_t>(std::clamp<int64_t>(
                                                *distance, INT32_MIN + 1, INT32_MAX)));
    ReadVmlPosition(style.AlignH, style.MarginLeft, style.RelativeH, true, props, props.Rect.Left);
    ReadVmlPosition(style.AlignV, style.MarginTop, style.RelativeV, false, props, props.Rect.Top);
    AnchorPicture(handle, ShownEmu(style.Width, props.NaturalWidth, props.ScaleX),
                  ShownEmu(style.Height, props.NaturalHeight, props.ScaleY), state);
}

// The picture ("pic:pic") of a drawing's frame, of the box's size: inline, or anchored
// at the frame's position moved by the box's offset.
void ReadFramePicture(TXML *frame, TXML *picture, const TEmuBox &box, bool inlined,
                      TDocxReadState &state)
{
    const ObjectHandle handle =
        DocxReadBlipPicture(Path(picture, {"pic:blipFill", "a:blip"}), state);
    if (handle == kNoHandle)
        return;
    TShapeProps &props = state.Context.Doc.Shape(handle)->Props;
    TXML *locks = Path(frame, {"wp:cNvGraphicFramePr", "a:graphicFrameLocks"});
    AnsiString present;
    bool locked = false;
    if (TXML::GetAttribute(locks, "noChangeAspect", present))
        props.SetProp(kSpLockAspectRatio, DocxReadOnOffAttr(locks, "noChangeAspect", locked));
    SetScales(props, box.cx, box.cy);
    if (!inlined) {
        PlaceAnchored(frame, handle, box, state);
        return;
    }
    if (TXML::FindChild(frame, "qmr:zoomToFitPage") != TXML::EmptyNode())
        props.FitToTextWidth = true;
    state.Context.Par->AppendCode(icObject, static_cast<uint32_t>(handle));
}

} // namespace

ObjectHandle DocxReadBlipPicture(TXML *element, TDocxReadState &state)
{
    const WideString id = RelationshipId(element);
    if (id.empty())
        return kNoHandle;
    TXML *relationship = DocxRelationship(id, state);
    WideString target;
    if (!TXML::GetAttributeWide(relationship, "Target", target))
        return kNoHandle;
    if (TXML::AttributeEquals(relationship, "TargetMode", "External")) {
        AddLinkedPicture(target, state);
        return kNoHandle;
    }
    const ObjectHandle handle = ExtractPicture(target, state);
    if (handle != kNoHandle)
        DocxReadPictureEffects(element, state.Context.Doc.Shape(handle)->Props);
    return handle;
}

void DocxReadDrawing(TXML *drawing, TDocxReadState &state)
{
    TXML *frame = TXML::FindChild(drawing, "wp:inline");
    bool inlined = frame != TXML::EmptyNode();
    if (!inlined)
        frame = TXML::FindChild(drawing, "wp:anchor");
    if (frame == TXML::EmptyNode())
        return;
    inlined = inlined || ReadsAnchoredAsInline(state);
    TXML *extent = TXML::FindChild(frame, "wp:extent");
    const TEmuBox box{0, 0, DocxAttributeInt64(extent, "cx"), DocxAttributeInt64(extent, "cy")};
    TXML *data = Path(frame, {"a:graphic", "a:graphicData"});
    TXML *group = TXML::FindChild(data, "wpg:wgp");
    if (group == TXML::EmptyNode()) {
        ReadFramePicture(frame, TXML::FindChild(data, "pic:pic"), box, inlined, state);
        return;
    }
    // Each picture of an anchored group floats on its own where the group puts it.
    if (!inlined)
        for (const TDocxGroupPicture &member : DocxGroupPictures(group, box.cx, box.cy))
            ReadFramePicture(frame, member.picture, member.box, false, state);
}

ObjectHandle DocxReadVmlPicture(TXML *element, TDocxReadState &state)
{
    TXML *shape = VmlShape(element);
    const TDocxVmlStyle style = DocxReadVmlStyle(shape);
    const ObjectHandle picture = ReadVmlImage(shape, style, state);
    return picture != kNoHandle ? picture : ReadVmlRule(shape, style, state);
}

void DocxReadVmlRunPicture(TXML *element, TDocxReadState &state)
{
    TXML *shape = VmlShape(element);
    const TDocxVmlStyle style = DocxReadVmlStyle(shape);
    if (const ObjectHandle picture = ReadVmlImage(shape, style, state); picture != kNoHandle) {
        if (style.Absolute && !ReadsAnchoredAsInline(state))
            PlaceVmlAnchored(shape, style, picture, state);
        else
            state.Context.Par->AppendCode(icObject, static_cast<uint32_t>(picture));
    } else if (const ObjectHandle rule = ReadVmlRule(shape, style, state); rule != kNoHandle)
        state.Context.Par->AppendCode(icObject, static_cast<uint32_t>(rule));
}
