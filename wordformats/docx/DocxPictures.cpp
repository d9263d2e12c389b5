#include "wordformats/docx/DocxPictures.h"

#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/PictureFileShapes.h"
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

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace {

constexpr std::u16string_view kSvgExtensionUri = u"{96DAC541-7B7A-43D3-8B79-37D633B846F1}";
// Picture files are made shapes with these flags: no message, free aspect, the extracted
// file kept as the picture's own.
constexpr int32_t kPictureShapeFlags =
    kPictureFileNoMessage | 0x2 | kPictureFileFreeAspect | kPictureFileLinked;
constexpr int32_t kMinScale = 1;
constexpr int32_t kMaxScale = 1000;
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

// Horizontal scale from a width in EMU; the natural size 0 keeps the full scale.
int32_t ScaleOf(int64_t emu, int32_t natural)
{
    if (natural <= 0)
        return kFullScale;
    const double scale = double(emu) * kTwipsPerInch * kFullScale / (double(natural) * kEmuPerInch);
    return static_cast<int32_t>(std::clamp<double>(std::round(scale), kMinScale, kMaxScale));
}

void SetScales(TShapeProps &props, int64_t width, int64_t height)
{
    if (width != 0)
        props.ScaleX = ScaleOf(width, props.NaturalWidth);
    if (height != 0)
        props.ScaleY = ScaleOf(height, props.NaturalHeight);
}

int32_t Index(std::string_view value, std::initializer_list<std::string_view> names)
{
    int32_t i = 0;
    for (std::string_view name : names) {
        if (name == value)
            return i;
        ++i;
    }
    return -1;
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
        if (const int32_t i = Index(side, {"left", "right", "largest"}); i >= 0)
            props.WrapSide = i + 1;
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
        const AnsiString text = platform::WideToUtf8(align->Text);
        const int32_t i = horizontal
                              ? Index(text, {"left", "center", "right", "inside", "outside"})
                              : Index(text, {"top", "center", "bottom", "inside", "outside"});
        if (i >= 0)
            props.SetProp(horizontal ? kSpPosH : kSpPosV, i + 1);
        side = 0;
    }
    AnsiString from;
    if (!TXML::GetAttribute(position, "relativeFrom", from))
        return;
    const int32_t reference =
        horizontal ? Index(from, {"margin", "page", "column", "character", "leftMargin",
                                  "rightMargin", "insideMargin", "outsideMargin"})
                   : Index(from, {"margin", "page", "paragraph", "line", "topMargin",
                                  "bottomMargin", "insideMargin", "outsideMargin"});
    if (reference >= 0)
        props.SetProp(horizontal ? kSpPosRelH : kSpPosRelV, reference);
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
    if (props.Rect.Left != kPropUnset) {
        props.Rect.Left = static_cast<int32_t>(props.Rect.Left + box.x / kEmuPerTwip);
        props.Rect.Right = static_cast<int32_t>(props.Rect.Left + box.cx / kEmuPerTwip);
    }
    if (props.Rect.Top != kPropUnset) {
        props.Rect.Top = static_cast<int32_t>(props.Rect.Top + box.y / kEmuPerTwip);
        props.Rect.Bottom = static_cast<int32_t>(props.Rect.Top + box.cy / kEmuPerTwip);
    }
    const std::pair<std::string_view, int32_t> distances[] = {{"distL", kSpWrapDistLeft},
                                                              {"distT", kSpWrapDistTop},
                                                              {"distR", kSpWrapDistRight},
                                                              {"distB", kSpWrapDistBottom}};
    for (const auto &[name, number] : distances) {
        AnsiString value;
        if (TXML::GetAttribute(frame, name, value))
            props.SetProp(number, XmlInt(value, 0));
    }
    if (state.Body.InHeaderFooter)
        shape.Layer = kShapeLayerHeaderFooter;
    LoaderAnchorFloatingShape(shapeHandle, state.Context);
}

// A VML style length in EMU: points, or inches with "in".
bool StyleLength(std::string_view value, int64_t &emu)
{
    if (value.size() <= 2)
        return false;
    const std::string_view unit = value.substr(value.size() - 2);
    const std::string_view number = value.substr(0, value.size() - 2);
    double n = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(n))
        return false;
    const double length = n * kEmuPerPoint * (unit == "in" ? kPointsPerInch : 1);
    emu = static_cast<int64_t>(std::nearbyint(std::clamp(length, -1e15, 1e15)));
    return true;
}

struct TVmlSize
{
    bool HasWidth = false, HasHeight = false;
    int64_t Width = 0, Height = 0;
};

TVmlSize ReadStyleSize(const TXML *shape)
{
    TVmlSize size;
    AnsiString style;
    TXML::GetAttribute(shape, "style", style);
    std::string_view rest = style;
    while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        const std::string_view item = rest.substr(0, semicolon);
        rest =
            semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        const size_t colon = item.find(':');
        if (colon == std::string_view::npos || item.find(':', colon + 1) != std::string_view::npos)
            continue;
        const std::string_view name = item.substr(0, colon);
        const std::string_view value = item.substr(colon + 1);
        if (name == "width")
            size.HasWidth = StyleLength(value, size.Width);
        else if (name == "height")
            size.HasHeight = StyleLength(value, size.Height);
    }
    return size;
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

int32_t EmuToTwips(int64_t emu)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(emu * kTwipsPerPoint / kEmuPerPoint, INT32_MIN + 1, INT32_MAX));
}

ObjectHandle MakeHorizontalRule(const TXML *shapeElement, const TVmlSize &size,
                                TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    auto shape = std::make_unique<TShape>(&doc);
    TShapeProps &props = shape->Props;
    if (size.HasWidth)
        props.SetProp(kSpWidthHR, EmuToTwips(size.Width));
    else
        props.SetProp(kSpPctHR, kFullRuleWidth);
    if (size.HasHeight)
        props.SetProp(kSpHeightHR, EmuToTwips(size.Height));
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
    inlined = inlined || state.Context.Doc.StateFlag(sfInsertingIntoNote) || state.Body.InNote;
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
    TXML *shape = TXML::FindChildEither(element, "v:shape", "v:rect");
    const TVmlSize size = ReadStyleSize(shape);
    const ObjectHandle handle = DocxReadBlipPicture(TXML::FindChild(shape, "v:imagedata"), state);
    if (handle == kNoHandle)
        return TXML::AttributeEquals(shape, "o:hr", "t") ? MakeHorizontalRule(shape, size, state)
                                                         : kNoHandle;
    TShapeProps &props = state.Context.Doc.Shape(handle)->Props;
    if (size.HasWidth) {
        // Without a height the vertical scale follows the horizontal one.
        SetScales(props, size.Width, 0);
        props.ScaleY = size.HasHeight ? ScaleOf(size.Height, props.NaturalHeight) : props.ScaleX;
    }
    if (TXML::AttributeEquals(TXML::FindChild(shape, "o:lock"), "aspectratio", "t"))
        props.SetProp(kSpLockAspectRatio, 1);
    return handle;
}
