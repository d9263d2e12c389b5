// Pictures in RTF: {\pict ...} groups become inline pictures (or list-picture bullets),
// with their properties from {\*\picprop{\sp{\sn NAME}{\sv VALUE}}} and their bytes
// from hexadecimal data, \binN, {\*\jpegdata} or {\*\svgdata}.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "files/DocumentLoader.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfReader.h"
#include "foundation/archives/ZlibBlocks.h"

#include <algorithm>
#include <charconv>

namespace {

// Limits for \picscalex and \picscaley in percent: 0 becomes 1 and 5000 becomes 1000.
constexpr int32_t kMinScale = 1;
constexpr int32_t kMaxScale = 1000;
// An SVG inflated from \svgdata beyond this is no picture the program keeps.
constexpr size_t kMaxSvgBytes = 64 << 20;

// The source kinds of a \pict group, in the order its words name them.
enum SourceKind
{
    skNone = 0,
    skEmf = 1,
    skWmf = 2,
    skJpeg = 3,
    skPng = 4,
    skSvg = 5,
};

// Collects what the group gives, in whatever order its words and data come. Nothing is stored in
// the shape's picture until the closing brace, when kind, bytes and sizes are known together.
struct PictureGroup
{
    int32_t Kind = skNone;
    AnsiString Data;
    AnsiString Secondary; // {\*\jpegdata} or {\*\svgdata}
    int32_t SourceWidth = 0, SourceHeight = 0;
    int32_t GoalWidth = 0, GoalHeight = 0;
    // Stays in force for a metafile unless \wmetafile brings its own mode.
    int32_t MappingMode = kMappingModeAnisotropic;
};

constexpr uint8_t kNotHexDigit = 255;

int HexValue(uint8_t c)
{
    const uint8_t value = kRtfHexTable[c];
    return value == kNotHexDigit ? -1 : value;
}

// Hexadecimal pairs up to the group's closing brace (not consumed); other bytes between
// them (line ends, blanks) are stepped over.
void ReadHexData(RtfReader &reader, AnsiString &out)
{
    TLoadContext &context = reader.Context;
    // Holds the first digit of a pair across skipped bytes and refills: "4", a line end and "D"
    // still give 0x4D. A single digit left at the end is dropped.
    int high = -1;
    while (context.ReadPos < context.End && *context.ReadPos != '}') {
        const int v = HexValue(*context.ReadPos);
        if (v >= 0) {
            if (high < 0) {
                high = v;
            } else {
                out.push_back(char(high << 4 | v));
                high = -1;
            }
        } else if (*context.ReadPos == '{' || *context.ReadPos == '\\') {
            // The brace or backslash is left unread for the caller, which handles it as structure.
            break; // no data any more: the group's structure goes on
        }
        reader.Advance(1);
        LoaderRefillIfNeeded(context);
    }
}

// Exactly count raw bytes after \bin, as many as the file still holds.
void ReadBinaryData(RtfReader &reader, int32_t count, AnsiString &out)
{
    TLoadContext &context = reader.Context;
    // Binary data replaces any data read earlier in the group.
    out.clear();
    while (count > 0 && context.ReadPos < context.End) {
        // Takes no more than the buffer holds, then refills. For a count of 10000 with 4096 bytes
        // at hand, the first step takes 4096 and leaves 5904. Braces and backslashes among the
        // bytes are data and are not examined.
        const auto step = int32_t(std::min<int64_t>(count, context.End - context.ReadPos));
        out.append(reinterpret_cast<const char *>(context.ReadPos), size_t(step));
        reader.Advance(step);
        count -= step;
        LoaderRefillIfNeeded(context);
    }
}

// {\*\picprop ...}: its {\sp} groups, after the destination word, through its brace.
void ReadPictureProps(RtfReader &reader, TShapeProps &props)
{
    TLoadContext &context = reader.Context;
    while (context.ReadPos < context.End && *context.ReadPos != '}') {
        if (*context.ReadPos == '{' && reader.GroupDestination() == RtfKeyword("sp")) {
            reader.EnterGroup();
            // The 2 covers the opening brace and the backslash; the token's length covers the word
            // found by GroupDestination.
            reader.Advance(2 + reader.Token.Length);
            ReadShapeProperty(reader, &props, false);
            reader.LeaveGroup();
        } else if (*context.ReadPos == '{') {
            reader.SkipGroup();
        } else {
            reader.Advance(1);
        }
        LoaderRefillIfNeeded(context);
    }
    reader.Advance(1);
}

void ReadNestedGroup(RtfReader &reader, PictureGroup &group, TShapeProps &props)
{
    const int32_t keyword = reader.GroupDestination();
    // Must be tested while the read position is still on the opening brace. The star decides
    // whether 4 bytes or 2 stand before the word.
    const bool star = IsRtfStarGroup(reader.Context.ReadPos, reader.Context.End);
    if (keyword == RtfKeyword("jpegdata") || keyword == RtfKeyword("svgdata") ||
        keyword == RtfKeyword("picprop")) {
        reader.EnterGroup();
        reader.Advance((star ? 4 : 2) + reader.Token.Length);
        if (keyword == RtfKeyword("picprop")) {
            ReadPictureProps(reader, props);
        } else {
            group.Secondary.clear();
            ReadHexData(reader, group.Secondary);
            // Replaces a kind named earlier, unlike the blip words: a group with \pngblip and
            // \svgdata becomes an SVG picture.
            group.Kind = keyword == RtfKeyword("jpegdata") ? skJpeg : skSvg;
            // ReadHexData stops before the closing brace, so the rest of the group is skipped
            // here. ReadPictureProps has already consumed its own brace.
            reader.SkipToGroupEnd();
        }
        reader.LeaveGroup();
        return;
    }
    reader.SkipGroup();
}

void PictureWord(RtfReader &reader, int32_t keyword, PictureGroup &group, TShapeProps &props)
{
    const int32_t n = RtfParamValue(reader.Token);
    // The first word that names a kind wins; later ones leave it alone.
    const auto first = [&group](int32_t kind) {
        if (group.Kind == skNone)
            group.Kind = kind;
    };
    if (keyword == RtfKeyword("emfblip")) {
        first(skEmf);
    } else if (keyword == RtfKeyword("wmetafile")) {
        group.MappingMode = n;
        first(skWmf);
    } else if (keyword == RtfKeyword("jpegblip")) {
        first(skJpeg);
    } else if (keyword == RtfKeyword("pngblip")) {
        first(skPng);
    } else if (keyword == RtfKeyword("picw")) {
        group.SourceWidth = n;
    } else if (keyword == RtfKeyword("pich")) {
        group.SourceHeight = n;
    } else if (keyword == RtfKeyword("picwgoal")) {
        group.GoalWidth = n;
    } else if (keyword == RtfKeyword("pichgoal")) {
        group.GoalHeight = n;
    } else if (keyword == RtfKeyword("picscalex")) {
        props.ScaleX = std::clamp(n, kMinScale, kMaxScale);
    } else if (keyword == RtfKeyword("picscaley")) {
        props.ScaleY = std::clamp(n, kMinScale, kMaxScale);
    } else if (keyword == RtfKeyword("zoomtofitpage")) {
        props.FitToTextWidth = true;
    }
}

// Reads the group through its closing brace. Control words are tested before hexadecimal digits,
// so the letters of a word such as \bin are not taken for picture data.
void ReadPictureGroup(RtfReader &reader, PictureGroup &group, TShapeProps &props)
{
    TLoadContext &context = reader.Context;
    while (context.ReadPos < context.End) {
        const uint8_t c = *context.ReadPos;
        if (c == '}') {
            reader.Advance(1);
            return;
        }
        if (c == '{') {
            ReadNestedGroup(reader, group, props);
        } else if (IsRtfControlWordStart(context.ReadPos, context.End)) {
            const int32_t keyword = reader.PeekControlWord();
            // The word must be passed before \bin is handled, because its raw bytes begin right
            // after it.
            reader.Advance(1 + reader.Token.Length);
            if (keyword == RtfKeyword("bin"))
                ReadBinaryData(reader, std::max(RtfParamValue(reader.Token), 0), group.Data);
            else
                PictureWord(reader, keyword, group, props);
        } else if (c == '\\') {
            reader.Advance(2);
        } else if (HexValue(c) >= 0) {
            // Each run of digits starts afresh, so when words or groups split the data, the last
            // run is kept.
            group.Data.clear();
            ReadHexData(reader, group.Data);
        } else {
            reader.Advance(1);
        }
        LoaderRefillIfNeeded(context);
    }
}

// The picture's bytes and kind from what the group gave; false when it gave no picture.
bool StorePicture(PictureGroup &group, TShape &shape)
{
    TDocGraphic &picture = shape.Picture();
    std::string_view bytes = group.Data;
    // Declared outside the switch because bytes may view it until SetSourceFile is called at the
    // end.
    AnsiString inflated;
    switch (group.Kind) {
    case skEmf:
    case skWmf:
        picture.ImageKind = gkMetafile;
        picture.FromWindowsMetafile = group.Kind == skWmf;
        picture.MappingMode = group.MappingMode;
        picture.MetafileXExtent = group.SourceWidth;
        picture.MetafileYExtent = group.SourceHeight;
        break;
    case skJpeg:
    case skSvg:
        picture.ImageKind = group.Kind == skJpeg ? gkJpeg : gkSvg;
        // Data from \jpegdata or \svgdata is preferred to the plain data; without it, the bytes of
        // the group itself are used.
        if (!group.Secondary.empty()) {
            if (group.Kind == skSvg) {
                // The SVG bytes are compressed. If they cannot be inflated within the limit, the
                // group gives no picture.
                std::optional<AnsiString> svg = InflateBlock(group.Secondary, kMaxSvgBytes);
                if (!svg)
                    return false;
                inflated = std::move(*svg);
                bytes = inflated;
            } else {
                bytes = group.Secondary;
            }
        }
        break;
    case skPng:
        picture.ImageKind = gkPng;
        break;
    default:
        return false;
    }
    return !bytes.empty() && picture.SetSourceFile({}, bytes, false);
}

// Reads the group into shape; false when it holds no picture.
bool ReadPictureInto(RtfReader &reader, TShape &shape)
{
    PictureGroup group;
    ReadPictureGroup(reader, group, shape.Props);
    // Tested only after the group is read, since its properties may make the shape a rule, and
    // before the data tests, since a rule needs no bytes.
    if (shape.IsHorizontalRule()) {
        SetHorizontalLineDefaults(shape.Props);
        return shape.MakeSolidFillPicture();
    }
    if (group.Kind == skNone || (group.Data.empty() && group.Secondary.empty()) ||
        !StorePicture(group, shape))
        return false;
    // Both goal sizes are needed. With a width of 1440 and no height, the scales read from the
    // group are dropped for 100 percent and the size comes from the picture itself.
    if (group.GoalWidth <= 0 || group.GoalHeight <= 0) {
        shape.Props.ScaleX = shape.Props.ScaleY = 100;
        return shape.TakeNaturalSizeFromPicture();
    }
    shape.Props.NaturalWidth = group.GoalWidth;
    shape.Props.NaturalHeight = group.GoalHeight;
    return true;
}

} // namespace

bool InShapeFieldResult(const RtfReader &reader)
{
    const auto &open = reader.Context.OpenFields;
    // Only the innermost open field counts; a shape field further out does not.
    const TField *field = open.empty() ? nullptr : reader.Doc.Field(open.back());
    return field && field->Type == kFieldTypeShape;
}

namespace {

void ReadPicture(RtfReader &reader, int32_t)
{
    // While a shape is being read, the picture belongs to it, and no new shape is added. On
    // failure the shape stays but is marked as having no picture.
    if (TShape *shape = reader.ShapeBeingRead.get()) {
        if (!ReadPictureInto(reader, *shape))
            shape->Picture().ImageKind = gkNone;
        return;
    }
    if (InShapeFieldResult(reader)) {
        reader.SkipToGroupEnd();
        return;
    }
    auto shape = std::make_unique<TShape>(&reader.Doc);
    // The group is read even when text is being skipped, so the read position ends behind it; the
    // unused shape is then freed on return.
    if (!ReadPictureInto(reader, *shape) || reader.SkippingText())
        return;
    const ObjectHandle handle = reader.Doc.AddShape(std::move(shape));
    // List pictures are stored in file order, which \levelpicture uses as an index from 0.
    if (reader.Flags & rfListPicture)
        reader.PictureBullets.push_back(handle);
    else
        reader.Context.Par->AppendCode(icObject, uint32_t(handle));
}

} // namespace

void AddRtfPictureHandlers(RtfHandlerTable &table)
{
    table.Destinations[RtfKeyword("pict")] = ReadPicture;
}

std::optional<TShapeProps> RtfPicturePropsReader::Read(const AnsiString &text)
{
    // Wraps the text in a minimal document so that the normal reader parses it. The three closing
    // braces end \picprop, \pict and the document.
    const AnsiString rtf = "{\\rtf1\\ansi{\\pict{\\*\\picprop" + text + "}}}";
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), int32_t(rtf.size()));
    if (!LoadDocument(*doc, options))
        return std::nullopt;
    // Handles count from 1 and may have no shape behind them, so the first shape found supplies
    // the properties. If the group stored none, the result is empty.
    for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h)
        if (const TShape *shape = doc->Shape(h))
            return shape->Props;
    return std::nullopt;
}
