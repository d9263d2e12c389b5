/*
 * Collects floating pictures while the text is written and turns them into OfficeArt records
 * afterwards. WriteShapeAnchor notes each picture's CP, FSPA and shape id in the list of its
 * story, main or headers. WriteDrawings needs those lists complete, because its record headers
 * carry the totals; it builds the record trees, writes the BLIPs and stores the serialised trees.
 * WriteShapeAnchorPlcfs turns the collected CPs and FSPAs into tables. The shape id ties an anchor
 * to its shape, so the drawing may order shapes differently from the text.
 */
#include "wordformats/doc/DocWriteDrawings.h"

#include "document/shapes/TShape.h"
#include "foundation/TMemory.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/TEscherRecord.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char16_t kDrawnObjectChar = 8;
// Each drawing has its own range of 1024 ids. In the main one 1024 is the group shape and 1025 the
// background, so pictures start at 1026; in the header one 2048 is the group shape and pictures
// start at 2049.
constexpr uint32_t kMainSpidBase = 1025;
constexpr uint32_t kHeaderSpidBase = 2048;
constexpr uint32_t kSpidsPerDrawing = 1024;

// FSPA flags.
constexpr int kFspaBxShift = 1, kFspaByShift = 3, kFspaWrShift = 5, kFspaWrkShift = 9,
              kFspaBelowShift = 14;
constexpr uint32_t kTwoBits = 0x3, kFourBits = 0xF;

// OfficeArt records and shape properties of drawings.
constexpr uint16_t kDgg = 0xF006, kDg = 0xF008, kSpgr = 0xF009, kClientData = 0xF011;
constexpr uint16_t kSpgrVersion = 1;
constexpr uint16_t kGroupFspVersion = 2;
constexpr uint16_t kClientVersion = 2;
constexpr size_t kSpgrSize = 16;
constexpr uint32_t kSpidMax = 0x1000;
constexpr uint32_t kGroupPatriarch = 0x5;
constexpr uint32_t kBackgroundFlags = 0x00000E00;
constexpr uint16_t kArtPictureBlipFlags = 0x0106;
constexpr uint32_t kArtBlipFlagsFile = 2;
constexpr int32_t kLastPictureProperty = 262;
constexpr uint16_t kArtComplex = 0x8000;
constexpr uint32_t kArtBehindDocument = 0x00200020;
constexpr uint32_t kArtInFrontOfDocument = 0x00600000;
constexpr uint16_t kArtFillColor = 0x01CB, kArtBlackWhiteMode = 0x0304, kArtShapeStyle = 0x033F;
constexpr uint32_t kBackgroundFill = 0x00100000, kBlackWhiteMode = 9, kBackgroundShape = 0x00010001;
constexpr uint16_t kPolygonPointSize = 8;

uint16_t Version(uint16_t instance, uint16_t version)
{
    return static_cast<uint16_t>(instance << kArtInstanceShift | version);
}

// The shape type travels in the record header through verInstance, so the payload is only the id
// and the flags.
void AddFsp(TEscherRecord &container, uint16_t verInstance, uint32_t spid, uint32_t flags)
{
    container.AddChild(verInstance, kArtShape).AppendValues({spid, flags});
}

// Packs position origins, wrapping and the below-text flag into one word, each masked so that it
// cannot spill into its neighbour. Origins 2 and 2 with wrap kind 3 give 2 << 1 | 2 << 3 | 3 << 5
// = 116.
uint16_t FspaFlags(const TShapeProps &props)
{
    const uint32_t below = props.GetProp(kSpBehindDocument) != 0 ? 1 : 0;
    return static_cast<uint16_t>((props.GetProp(kSpPosRelH) & kTwoBits) << kFspaBxShift |
                                 (props.GetProp(kSpPosRelV) & kTwoBits) << kFspaByShift |
                                 (props.WrapKind & kFourBits) << kFspaWrShift |
                                 (props.WrapSide & kFourBits) << kFspaWrkShift |
                                 below << kFspaBelowShift);
}

// The custom wrap polygon, closed, as the complex data of pWrapPolygonVertices.
std::string PolygonData(const std::vector<WrapPoint> &polygon)
{
    // The first point is repeated at the end, so the polygon must have at least one. A triangle
    // becomes 4 points: 6 bytes of header and 4 * 8 of coordinates, 38 in all.
    std::vector<WrapPoint> closed = polygon;
    closed.push_back(polygon.front());
    std::string data;
    PutWord(data, static_cast<uint32_t>(closed.size()));
    PutWord(data, static_cast<uint32_t>(closed.size()));
    PutWord(data, kPolygonPointSize);
    for (const auto &[x, y] : closed) {
        PutLong(data, static_cast<uint32_t>(x));
        PutLong(data, static_cast<uint32_t>(y));
    }
    return data;
}

void AddShapeProperties(TEscherRecord &table, const TShape &shape, uint32_t blipNumber)
{
    const TShapeProps &props = shape.Props;
    table.AddProperty(kArtProtection, DocArtProtection(props));
    table.AddProperty(kArtPibBlipId, blipNumber);
    table.AddProperty(kArtPictureBlipFlags, kArtBlipFlagsFile);
    // A custom wrap polygon stands at its property's place as complex data; a stored
    // pWrapPolygonVertices pair alone says nothing.
    std::vector<TShapeProps::Pair> pairs;
    // Works on a copy without the stored polygon pair, so the polygon entry below can come only
    // from a custom polygon and never appears twice.
    std::copy_if(props.Pairs().begin(), props.Pairs().end(), std::back_inserter(pairs),
                 [](const TShapeProps::Pair &p) { return p.Number != kSpWrapPolygonVertices; });
    // Inserted before the first higher number, the entry keeps ascending pairs ascending.
    if (props.HasCustomWrapPolygon())
        pairs.insert(std::find_if(pairs.begin(), pairs.end(),
                                  [](const TShapeProps::Pair &p) {
                                      return p.Number > kSpWrapPolygonVertices;
                                  }),
                     {kSpWrapPolygonVertices, 0});
    std::string complex;
    for (const TShapeProps::Pair &p : pairs) {
        if (p.Number == kSpWrapPolygonVertices) {
            complex = PolygonData(props.WrapPolygon);
            // For a complex property the value is the byte length of its data, which follows the
            // table's fixed entries.
            table.AddProperty(kArtComplex | kSpWrapPolygonVertices,
                              static_cast<uint32_t>(complex.size()));
        } else if (p.Number > kLastPictureProperty && p.Number != kSpLayoutInCell &&
                   p.Number != kSpBehindDocument) {
            // Stored properties up to 262 are dropped, since the picture's own number and flags
            // were written above and a second entry would compete with them. The behind-document
            // setting is folded into the group-shape value below.
            table.AddProperty(static_cast<uint16_t>(p.Number), static_cast<uint32_t>(p.Value));
        }
    }
    // Only a picture without wrapping that is not set behind the text gets the in-front value.
    const bool behind = props.WrapKind != kWrapNone || props.GetProp(kSpBehindDocument) != 0;
    table.AddProperty(kArtGroupShape2, behind ? kArtBehindDocument : kArtInFrontOfDocument);
    // Complex data comes after the last fixed entry; appended sooner, it would stand where a
    // reader expects the next property.
    table.Payload.Append(complex.data(), static_cast<int32_t>(complex.size()));
}

// The group shape every drawing begins with.
void AddPatriarch(TEscherRecord &group, uint32_t drawing)
{
    TEscherRecord &shape = group.AddChild(kArtContainerVersion, kArtShapeContainer);
    static constexpr char kNoBounds[kSpgrSize] = {};
    shape.AddChild(kSpgrVersion, kSpgr).Payload.Append(kNoBounds, kSpgrSize);
    // Drawing 0 gets id 1024 and drawing 1 gets 2048, the first id of each range.
    AddFsp(shape, kGroupFspVersion, (drawing + 1) * kSpidsPerDrawing, kGroupPatriarch);
}

// The background belongs to the main drawing only and is a direct child of the drawing container,
// beside the group of pictures. Its id 1025 is counted in WriteDrawings.
void AddBackground(TEscherRecord &drawing)
{
    TEscherRecord &shape = drawing.AddChild(kArtContainerVersion, kArtShapeContainer);
    AddFsp(shape, kArtRectangleFsp, kMainSpidBase, kBackgroundFlags);
    TEscherRecord &table = shape.AddChild(0, kArtPropertyTable);
    table.AddProperty(kArtFillStyle, kBackgroundFill);
    table.AddProperty(kArtFillColor, 0);
    table.AddProperty(kArtLineStyle, kArtNoLine);
    table.AddProperty(kArtBlackWhiteMode, kBlackWhiteMode);
    table.AddProperty(kArtShapeStyle, kBackgroundShape);
    shape.AddChild(kClientVersion, kClientData).AppendValues({1});
}

// The drawing's shapes, lowest first, each with its BSE in the store and its BLIP in the
// WordDocument stream.
void AddShapes(TDocWriter &writer, TEscherRecord &group, TEscherRecord &store,
               std::vector<TDocAnchoredShape> shapes, uint32_t firstBlip)
{
    // Sorts the function's own copy of the list. Shapes that compare equal stay in text order, and
    // each keeps the id its anchor already carries.
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const TDocAnchoredShape &a, const TDocAnchoredShape &b) {
                         return CompareShapesByLayerAndOrder(*a.shape, *b.shape) < 0;
                     });
    for (size_t j = 0; j < shapes.size(); ++j) {
        TShape &shape = *shapes[j].shape;
        // A picture without data still gets an empty PNG entry: skipping it would shift the BLIP
        // numbers of all shapes after it and break the count in the store's header.
        TDocBlip blip = GetBlipData(shape.Picture()).value_or(TDocBlip{{}, kBlipTypePng});
        // Taken before the BLIP is written, because the BSE must point at the BLIP's first byte.
        const auto delay = static_cast<uint32_t>(writer.Main->Position());
        store.AddChild(Version(blip.type, kArtBseVersion), kArtBse)
            .Payload.AppendAnsiString(DocFbse(blip, 1, delay));
        writer.Main->Write(DocBlipHead(blip));
        writer.Main->Write(blip.data);
        TEscherRecord &container = group.AddChild(kArtContainerVersion, kArtShapeContainer);
        AddFsp(container, kArtPictureFrameFsp, shapes[j].spid, kArtHaveAnchorAndType);
        // BLIP numbers count the store's entries from 1, so the entry added in this round is
        // firstBlip + j.
        AddShapeProperties(container.AddChild(0, kArtPropertyTable), shape,
                           firstBlip + static_cast<uint32_t>(j));
        container.AddChild(kClientVersion, kArtClientAnchor).AppendValues({0});
        container.AddChild(kClientVersion, kClientData).AppendValues({1});
    }
}

} // namespace

std::optional<TDocObjectChar> WriteShapeAnchor(TDocWriter &writer, ObjectHandle handle,
                                               TStoryPart story)
{
    if (story == spFootnotes || story == spEndnotes)
        return WriteInlinePicture(writer, handle);
    TShape *shape = writer.Doc.Shape(handle);
    // Leaves before anything is recorded, so the CPs, the FSPAs and the shapes stay equal in
    // number.
    if (shape == nullptr || !HasBlipKind(shape->Picture()))
        return std::nullopt;
    const bool header = story == spHeadersFooters;
    TDocShapeStory &list = header ? writer.Shapes.headers : writer.Shapes.main;
    // Header anchors count from the header story's start.
    const uint32_t storyStart = header ? static_cast<uint32_t>(writer.Markers.StoryCpBase) : 0;
    PutLong(list.cps, static_cast<uint32_t>(writer.Cp()) - storyStart);
    // Must be computed before the shape joins the list: the first main picture gets 0 + 1 + 1025 =
    // 1026, the first header picture 2049.
    const uint32_t spid =
        static_cast<uint32_t>(list.shapes.size()) + 1 + (header ? kHeaderSpidBase : kMainSpidBase);
    list.shapes.push_back({shape, spid});
    const ShapeRect &rect = shape->Props.Rect;
    // One FSPA is 26 bytes: the id, four sides, the flag word and a closing zero long.
    PutLong(list.fspas, spid);
    for (int32_t side : {rect.Left, rect.Top, rect.Right, rect.Bottom})
        PutLong(list.fspas, static_cast<uint32_t>(side));
    PutWord(list.fspas, FspaFlags(shape->Props));
    PutLong(list.fspas, 0);
    DocSetHasPictures(writer);
    // The special-character property makes character 8 stand for the drawn object instead of plain
    // text.
    TDocObjectChar anchor{kDrawnObjectChar, {}};
    PutValue(anchor.sprms, kSprmCFSpec, 1, 1);
    return anchor;
}

void WriteDrawings(TDocWriter &writer)
{
    const auto &main = writer.Shapes.main.shapes;
    const auto &headers = writer.Shapes.headers.shapes;
    if (main.empty() && headers.empty())
        return;
    const auto m = static_cast<uint32_t>(main.size());
    const auto h = static_cast<uint32_t>(headers.size());
    const uint32_t g = h > 0 ? 1 : 0;

    TEscherRecord group(kArtContainerVersion, kArtDrawingGroup);
    TEscherRecord &dgg = group.AddChild(0, kDgg);
    // With 2 main pictures and 1 in a header, the counts are 3, 5, 2 and the id ranges follow as
    // pairs of drawing number and ids used. The main range uses m + 2 = 4: group shape, background
    // and two pictures. The header range uses h + 1 = 2, having no background.
    dgg.AppendValues({kSpidMax, g + 2, m + h + g + 1, g + 1, g + 1, m + 2});
    if (g)
        dgg.AppendValues({1, h + 1});
    // The header states the number of BSEs before there are any; the AddShapes calls below must
    // add exactly m + h.
    TEscherRecord &store =
        group.AddChild(Version(static_cast<uint16_t>(m + h), kArtContainerVersion), kArtBlipStore);

    TEscherRecord mainDrawing(kArtContainerVersion, kArtDrawing);
    // The main drawing is number 1 alone and number 2 beside a header drawing, matching the pairs
    // in the group record. It is written even when only headers have pictures.
    mainDrawing.AddChild(Version(static_cast<uint16_t>(g + 1), 0), kDg)
        .AppendValues({m + 1, m + kMainSpidBase});
    TEscherRecord &mainGroup = mainDrawing.AddChild(kArtContainerVersion, kArtGroupContainer);
    AddPatriarch(mainGroup, 0);
    AddShapes(writer, mainGroup, store, main, 1);
    AddBackground(mainDrawing);

    TEscherRecord headerDrawing(kArtContainerVersion, kArtDrawing);
    if (g) {
        headerDrawing.AddChild(Version(1, 0), kDg).AppendValues({h + 1, h + kHeaderSpidBase});
        TEscherRecord &headerGroup =
            headerDrawing.AddChild(kArtContainerVersion, kArtGroupContainer);
        AddPatriarch(headerGroup, 1);
        // Header BLIPs continue the numbering after the m main ones, since both stories fill the
        // same store.
        AddShapes(writer, headerGroup, store, headers, m + 1);
    }

    TMemory bytes;
    // Serialised only now, because both AddShapes calls add entries to the store inside this
    // group.
    group.WriteTo(bytes);
    // The byte before each drawing names its story, 0 for the main text and 1 for the headers.
    bytes.AppendByte(0);
    mainDrawing.WriteTo(bytes);
    if (g) {
        bytes.AppendByte(1);
        headerDrawing.WriteTo(bytes);
    }
    DocWriteTableBlock(writer, DocFibBlockOffset(fbDggInfo),
                       std::string(reinterpret_cast<const char *>(bytes.Data()),
                                   static_cast<size_t>(bytes.Size())));
}

void WriteShapeAnchorPlcfs(TDocWriter &writer)
{
    const std::pair<TDocShapeStory *, TDocFibBlock> plcs[] = {{&writer.Shapes.headers, fbPlcSpaHdr},
                                                              {&writer.Shapes.main, fbPlcSpaMom}};
    for (const auto &[story, block] : plcs) {
        if (story->cps.empty())
            continue;
        // All CPs come first, with one more than there are anchors, then the FSPAs. Two anchors
        // make 3 * 4 + 2 * 26 = 64 bytes.
        std::string plc = story->cps;
        PutLong(plc, static_cast<uint32_t>(writer.Cp()));
        DocWriteTableBlock(writer, DocFibBlockOffset(block), plc + story->fspas);
    }
}
