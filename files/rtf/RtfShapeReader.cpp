// Shapes in RTF: a {\shp} group becomes a floating picture when it is a picture frame
// with a picture, anchored by an empty shape field where the group stands; a text box
// gives its text as paragraphs; other drawing shapes are dropped. In a note, or as the
// result of a SHAPE field, the picture stands inline.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfReader.h"

#include <charconv>

namespace {

// Beyond these a file's further shapes are dropped and a polygon's further points are not
// read: real documents stay far below, and each shape keeps a file of its own.
constexpr int32_t kMaxRtfShapes = 10000;
constexpr size_t kMaxWrapPolygonPoints = 4096;
// Characters of one property value: enough for the polygon's points.
constexpr size_t kMaxShapeValueLength = kMaxWrapPolygonPoints * 32;

// Every "(x,y)" of a polygon value, as far as it gives whole pairs.
void ReadPolygon(const AnsiString &text, std::vector<WrapPoint> &polygon)
{
    polygon.clear();
    const char *end = text.data() + text.size();
    for (size_t open = text.find('(');
         open != AnsiString::npos && polygon.size() < kMaxWrapPolygonPoints;
         open = text.find('(', open + 1)) {
        int32_t x = 0, y = 0;
        auto [afterX, ex] = std::from_chars(text.data() + open + 1, end, x);
        if (ex != std::errc() || afterX == end || *afterX != ',')
            continue;
        auto [afterY, ey] = std::from_chars(afterX + 1, end, y);
        if (ey == std::errc() && afterY != end && *afterY == ')')
            polygon.emplace_back(x, y);
    }
}

// A property named in {\sn}: a numbered one, or one flag of a flags property.
struct NamedProperty
{
    int32_t number = -1;
    const ShapeFlagName *flag = nullptr;
};

NamedProperty PropertyOfName(const WideString &name)
{
    if (const ShapeFlagName *flag = ShapeFlagFromName(name))
        return {flag->number, flag};
    return {ShapePropertyFromName(name), nullptr};
}

void StoreShapeValue(TShapeProps &props, const NamedProperty &property, const WideString &text)
{
    const int32_t number = property.number;
    AnsiString narrow(text.begin(), text.end());
    if (number == kSpWrapPolygonVertices) {
        ReadPolygon(narrow, props.WrapPolygon);
        return;
    }
    const size_t start = narrow.find_first_not_of(' ');
    int32_t value = 0;
    if (start != AnsiString::npos &&
        std::from_chars(narrow.data() + start, narrow.data() + narrow.size(), value).ec ==
            std::errc()) {
        if (property.flag)
            props.SetFlag(number, property.flag->bit, value != 0);
        else
            props.SetProp(number, value);
    }
}

void ReadValue(RtfReader &reader, TShapeProps *props, const NamedProperty &property, bool takePib)
{
    const int32_t number = property.number;
    reader.EnterGroup();
    reader.Advance(2 + reader.Token.Length);
    if (number == kSpPib && takePib) {
        reader.ReadGroupRest(true);
    } else if (props && number >= 0 && number != kSpPib) {
        StoreShapeValue(*props, property,
                        reader.ReadDestinationText(false, 0, kMaxShapeValueLength));
        reader.SkipToGroupEnd();
    } else {
        reader.SkipToGroupEnd();
    }
    reader.LeaveGroup();
}

// {\sp} outside a picture: into the shape being read, or, where shapes are not taken,
// only its picture.
void ReadShapePropertyGroup(RtfReader &reader, int32_t)
{
    TShape *shape = reader.ShapeBeingRead.get();
    ReadShapeProperty(reader, shape ? &shape->Props : nullptr, true);
}

// A text box's paragraphs join the story where the shape stands; its pictures stay
// inline.
void ReadTextBoxText(RtfReader &reader, int32_t)
{
    if (!reader.ShapeBeingRead ||
        reader.ShapeBeingRead->Props.GetProp(kSpShapeType) != kShapeTypeTextBox) {
        reader.SkipToGroupEnd();
        return;
    }
    std::unique_ptr<TShape> shape = std::move(reader.ShapeBeingRead);
    const uint16_t flags = reader.Flags;
    reader.Flags &= ~rfSkipText;
    reader.PushGroupState();
    reader.ReadGroupRest(false);
    reader.PopGroupState();
    reader.Flags = flags;
    reader.ShapeBeingRead = std::move(shape);
}

void AnchorFloatingShape(RtfReader &reader, std::unique_ptr<TShape> shape)
{
    TDoc &doc = reader.Doc;
    if (shape->Props.WrapKind <= kWrapInline)
        shape->Props.WrapKind = kWrapSquare;
    if (reader.Flags & rfHeaderFooter)
        shape->Layer = kShapeLayerHeaderFooter;
    LoaderAnchorFloatingShape(doc.AddShape(std::move(shape)), reader.Context);
}

void ReadShape(RtfReader &reader, int32_t)
{
    // In notes the group is read as it stands: its picture comes in inline.
    if (reader.Flags & rfNote) {
        reader.ReadGroupRest(true);
        return;
    }
    // Shapes inside a shape (groups of drawing shapes) and shapes beyond the bound are
    // dropped whole.
    if (reader.ShapeBeingRead || reader.ShapesRead >= kMaxRtfShapes) {
        reader.SkipToGroupEnd();
        return;
    }
    reader.ShapeBeingRead = std::make_unique<TShape>(&reader.Doc);
    reader.ShapeBeingRead->Props.RemoveProp(kSpShapeType);
    // Blanks between the shape's groups are no text of the paragraph.
    const uint16_t flags = reader.Flags;
    reader.Flags |= rfShape | rfSkipText;
    reader.ReadGroupRest(true);
    reader.Flags = flags;
    std::unique_ptr<TShape> shape = std::move(reader.ShapeBeingRead);
    if (!shape || shape->Props.GetProp(kSpShapeType) != kShapeTypePictureFrame ||
        shape->Picture().ImageKind == gkNone || reader.SkippingText())
        return;
    ++reader.ShapesRead;
    if (InShapeFieldResult(reader)) {
        shape->Props.WrapKind = kWrapInline;
        reader.Context.Par->AppendCode(icObject, uint32_t(reader.Doc.AddShape(std::move(shape))));
        return;
    }
    AnchorFloatingShape(reader, std::move(shape));
}

void OnShapeWord(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                 TParAttrs &)
{
    TShape *shape = reader.ShapeBeingRead.get();
    if (!shape)
        return;
    const int32_t n = RtfParamValue(token);
    ShapeRect &rect = shape->Props.Rect;
    TRect &page = shape->PlacedRect;
    const std::pair<const char *, int32_t *> targets[] = {
        {"shpleft", &rect.Left},
        {"shptop", &rect.Top},
        {"shpright", &rect.Right},
        {"shpbottom", &rect.Bottom},
        {"shpleftpg", &page.left},
        {"shptoppg", &page.top},
        {"shprightpg", &page.right},
        {"shpbottompg", &page.bottom},
        {"shpwr", &shape->Props.WrapKind},
        {"shpwrk", &shape->Props.WrapSide},
        {"shpz", &shape->Props.StackingOrder},
    };
    for (const auto &[word, target] : targets)
        if (keyword == LookupRtfKeyword(word))
            *target = n;
}

} // namespace

void ReadShapeProperty(RtfReader &reader, TShapeProps *props, bool takePib)
{
    TLoadContext &context = reader.Context;
    NamedProperty property;
    while (context.ReadPos < context.End && *context.ReadPos != '}') {
        if (*context.ReadPos != '{') {
            reader.Advance(1);
            LoaderRefillIfNeeded(context);
            continue;
        }
        const int32_t keyword = reader.GroupDestination();
        if (keyword == RtfKeyword("sn")) {
            reader.Advance(2 + reader.Token.Length);
            property = PropertyOfName(reader.ReadDestinationString(false));
        } else if (keyword == RtfKeyword("sv")) {
            ReadValue(reader, props, property, takePib);
        } else {
            reader.SkipGroup();
        }
        LoaderRefillIfNeeded(context);
    }
    reader.Advance(1);
}

void AddRtfShapeHandlers(RtfHandlerTable &table)
{
    table.Destinations[RtfKeyword("shp")] = ReadShape;
    table.Destinations[RtfKeyword("sp")] = ReadShapePropertyGroup;
    table.Destinations[RtfKeyword("shptxt")] = ReadTextBoxText;
    RegisterRtfWords(table,
                     {"shpleft", "shptop", "shpright", "shpbottom", "shpleftpg", "shptoppg",
                      "shprightpg", "shpbottompg", "shpwr", "shpwrk", "shpz"},
                     OnShapeWord);
}
