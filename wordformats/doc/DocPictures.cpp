/*
 * Turns a picture met during the text walk into a TShape and hands it to the document. An inline
 * picture starts from its PICF block, whose mapping mode decides whether the bytes after the
 * header are a metafile or Office Art records. A floating one starts from the anchor's box and
 * flags and then takes a BSE's picture or SVG bytes. Both paths end in FinishPicture, which
 * expects natural sizes and scales in tenths of a percent to be set already and drops a shape
 * whose picture kind is still gkNone.
 */
#include "wordformats/doc/DocPictures.h"

#include "document/PasteTargetFlags.h"
#include "document/TInlineCode.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "files/ReaderToolkit.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocOfficeArt.h"
#include "wordformats/doc/DocTextWalk.h"

#include <algorithm>
#include <memory>

namespace {

// PICF fields.
constexpr size_t kPicfMinSize = 68;
// Offsets count from the start of the block, its own 32-bit length included, so the header size is
// the first field after that length.
constexpr size_t kPicfHeaderSizeAt = 4;
constexpr size_t kPicfMappingModeAt = 6;
constexpr size_t kPicfXExtentAt = 8;
constexpr size_t kPicfYExtentAt = 10;
constexpr size_t kPicfGoalWidthAt = 28;
constexpr size_t kPicfGoalHeightAt = 30;
constexpr size_t kPicfScaleXAt = 32;
constexpr size_t kPicfScaleYAt = 34;
constexpr size_t kPicfBorderKindAt = 44;
constexpr uint16_t kBorderKindMask = 0xF;
constexpr uint16_t kBorderKindFitToPage = 1;
constexpr int32_t kLastWindowsMappingMode = 8;
constexpr int32_t kLinkedPicture = 98;
constexpr int32_t kLinkedPictureNoData = 99;

// Scales are kept in tenths of a percent until the shape is finished.
constexpr int32_t kFullScale = 1000;
// In whole percent, unlike kFullScale: it bounds the scale after the division by ten, so a picture
// is shown at no more than ten times its natural size.
constexpr int32_t kMaxScalePercent = 1000;

// FSPA flags.
constexpr uint16_t kFspaBxShift = 1, kFspaByShift = 3, kFspaWrShift = 5, kFspaWrkShift = 9;
constexpr uint16_t kFspaTwoBits = 0x3, kFspaFourBits = 0xF;
constexpr uint16_t kFspaBelowText = 1 << 14;

// The simple properties an inline picture's shape container gives.
constexpr int32_t kInlineProperties[] = {kSpLockAspectRatio,
                                         kSpFillColor,
                                         443,
                                         508,
                                         kSpPctHR,
                                         kSpAlignHR,
                                         kSpHeightHR,
                                         kSpWidthHR,
                                         kSpStandardHR,
                                         kSpNoShadeHR,
                                         kSpHorizRule,
                                         kSpPictureContrast,
                                         kSpPictureBrightness,
                                         kSpPictureFlags};

void ReadInlineProperties(const TArtRecord &container, TShapeProps &props)
{
    // A child that is not a property table is passed over, and the walk goes on, so several tables
    // in one container add to the same props.
    DocForEachArtRecord(container.data, [&](const TArtRecord &child) {
        if (!DocIsArtPropertyTable(child.type))
            return true;
        for (const TArtProperty &p : DocReadArtProperties(child))
            DocTakeSimpleArtProperty(p, kInlineProperties, props);
        return true;
    });
}

// The shape containers after the PICF header give properties, the first BSE the picture.
void ReadInlineRecords(std::string_view records, const platform::CompoundStream &document,
                       TShape &shape)
{
    // Only a shape container lets the walk continue. A record of another type ends it, so if that
    // comes before the BSE the shape gets no picture here.
    DocForEachArtRecord(records, [&](const TArtRecord &record) {
        if (record.type == kArtShapeContainer) {
            ReadInlineProperties(record, shape.Props);
            return true;
        }
        if (record.type == kArtBse)
            DocReadBlip(record.data, false, document, shape);
        return false;
    });
}

// The image kind is set only once SetSourceFile has taken the bytes. With no bytes, or when it
// refuses them, the picture keeps the kind it had, and FinishPicture judges the shape by that. The
// extents come from the PICF, not from the metafile's bytes.
void ReadWindowsMetafile(std::string_view picf, std::string_view bytes, int32_t mode, TShape &shape)
{
    const platform::LittleEndianView view(picf);
    TDocGraphic &picture = shape.Picture();
    if (bytes.empty() || !picture.SetSourceFile({}, bytes, false))
        return;
    picture.ImageKind = gkMetafile;
    picture.FromWindowsMetafile = true;
    picture.MappingMode = mode;
    picture.MetafileXExtent = view.S16(kPicfXExtentAt);
    picture.MetafileYExtent = view.S16(kPicfYExtentAt);
}

// The piece's modifier overrides the scale of each axis it gives.
void ApplyPieceScale(const TDocPictureScale &scale, TShapeProps &props)
{
    // Zero means that the modifier gives no scale for this axis: with x 500 and y 0 the width is
    // halved and the height keeps the scale it had.
    if (scale.x != 0)
        props.ScaleX = scale.x;
    if (scale.y != 0)
        props.ScaleY = scale.y;
}

// Horizontal rules get their defaults and a fill picture; a shape without a picture is
// dropped; the rest is placed inline or floating by its wrap kind.
void FinishPicture(std::unique_ptr<TShape> shape, bool fitToPage, DocTextWalk &walk)
{
    TShapeProps &props = shape->Props;
    // This must come before the test for gkNone, because a rule can arrive without a picture and
    // gets its fill picture here.
    if (shape->IsHorizontalRule()) {
        SetHorizontalLineDefaults(props);
        shape->MakeSolidFillPicture();
    }
    if (shape->Picture().ImageKind == gkNone)
        return;
    // Sizes taken from the file can be zero or negative; after this step both are at least 1.
    props.NaturalWidth = std::max(props.NaturalWidth, 1);
    props.NaturalHeight = std::max(props.NaturalHeight, 1);
    // From tenths of a percent to whole percent: 505 becomes 50, 5 becomes 0 and is raised to 1,
    // and 20000 becomes 2000 and is cut to 1000.
    props.ScaleX = std::clamp(props.ScaleX / 10, 1, kMaxScalePercent);
    props.ScaleY = std::clamp(props.ScaleY / 10, 1, kMaxScalePercent);
    props.FitToTextWidth = fitToPage;
    if (walk.Story() == dsHeaders)
        shape->Layer = kShapeLayerHeaderFooter;
    // props refers into the shape, which is moved away below, so the wrap kind is read while the
    // reference still holds.
    const bool floating = props.WrapKind != kWrapInline;
    walk.Flush();
    TLoadContext &context = walk.Context();
    // The document owns the shape from here on; the paragraph or the anchor refers to it by handle
    // only.
    const ObjectHandle handle = context.Doc.AddShape(std::move(shape));
    if (floating)
        LoaderAnchorFloatingShape(handle, context);
    else
        walk.Par().AppendCode(icObject, static_cast<uint32_t>(handle));
}

// A floating shape of the anchor's box and wrap, without its picture yet.
std::unique_ptr<TShape> FloatingShape(DocReadState &state, const TShapeProps &props,
                                      const DocShapeReferences &references, const TDocFspa &fspa,
                                      const DocTextWalk &walk)
{
    auto shape = std::make_unique<TShape>(&state.doc);
    TShapeProps &own = shape->Props;
    own.Assign(props);
    // The anchor's box serves as the natural size: left 1440 and right 4320 give a width of 2880.
    own.NaturalWidth = static_cast<int16_t>(fspa.right - fspa.left);
    own.NaturalHeight = static_cast<int16_t>(fspa.bottom - fspa.top);
    // The box already has the size to be shown, so the scale starts at 100 percent and only the
    // piece's modifier changes it.
    own.ScaleX = own.ScaleY = kFullScale;
    ApplyPieceScale(walk.PictureScale(), own);
    const TDocStory story = walk.Story();
    // Shapes float only in the main text and in headers, and there neither inside a shape field
    // nor while the document is being inserted into a note. Elsewhere they become inline, whatever
    // wrap the anchor asks for.
    const bool mayFloat = !state.doc.StateFlag(sfInsertingIntoNote) &&
                          (story == dsMain || story == dsHeaders) && !walk.InShapeField();
    // Bits 5 to 8 hold the wrap kind: flags of 0x0040 shifted right by 5 give 2.
    const int32_t wr = (fspa.flags >> kFspaWrShift) & kFspaFourBits;
    // Kinds the program does not know wrap square.
    own.WrapKind = !mayFloat ? kWrapInline : wr > kWrapThrough ? kWrapSquare : wr;
    // An inline shape skips the anchor's position, wrap side and references and keeps what props
    // brought for them.
    if (own.WrapKind != kWrapInline) {
        own.Rect = {fspa.left, fspa.top, fspa.right, fspa.bottom};
        own.WrapSide = (fspa.flags >> kFspaWrkShift) & kFspaFourBits;
        // The references are optional values, so a given 0 still outranks the anchor. Without one,
        // flags of 0x0004 shifted right by 1 give a horizontal reference of 2.
        own.SetProp(kSpPosRelH,
                    references.horizontal.value_or((fspa.flags >> kFspaBxShift) & kFspaTwoBits));
        own.SetProp(kSpPosRelV,
                    references.vertical.value_or((fspa.flags >> kFspaByShift) & kFspaTwoBits));
        if (fspa.flags & kFspaBelowText)
            own.SetProp(kSpBehindDocument, 1);
    }
    return shape;
}

} // namespace

std::string DocReadPicf(const platform::CompoundStream &data, int64_t location)
{
    uint8_t length[4];
    // A negative location is turned away before the cast, which would make it a huge unsigned
    // offset.
    if (location < 0 || !data.ReadAt(static_cast<uint64_t>(location), length, sizeof length))
        return {};
    const uint32_t size =
        platform::LittleEndianView({reinterpret_cast<char *>(length), sizeof length}).U32(0);
    // The size counts the four length bytes too. The sum is made in 64 bits so that it cannot
    // wrap, and the minimum ensures that a returned block holds each fixed field the callers read.
    if (size < kPicfMinSize || static_cast<uint64_t>(location) + size > data.Size())
        return {};
    std::string picf(size, '\0');
    if (!data.ReadAt(static_cast<uint64_t>(location), picf.data(), size))
        return {};
    return picf;
}

void DocInsertInlinePicture(DocReadState &state, int64_t location, DocTextWalk &walk)
{
    if (!state.data)
        return;
    const std::string picf = DocReadPicf(*state.data, location);
    const platform::LittleEndianView view(picf);
    const size_t headerSize = view.U16(kPicfHeaderSizeAt);
    // An empty block means that DocReadPicf refused it. The header size is checked because substr
    // throws when it starts past the end; a header as long as the block is allowed and leaves no
    // bytes after it.
    if (picf.empty() || headerSize > picf.size())
        return;
    auto shape = std::make_unique<TShape>(&state.doc);
    TShapeProps &props = shape->Props;
    props.NaturalWidth = view.S16(kPicfGoalWidthAt);
    props.NaturalHeight = view.S16(kPicfGoalHeightAt);
    props.ScaleX = view.U16(kPicfScaleXAt);
    props.ScaleY = view.U16(kPicfScaleYAt);
    // This follows the PICF's own scales, since the modifier has to replace them.
    ApplyPieceScale(walk.PictureScale(), props);
    const int32_t mode = view.S16(kPicfMappingModeAt);
    const std::string_view after = std::string_view(picf).substr(headerSize);
    // Modes 1 to 8 mean that metafile bytes follow the header. The two linked modes read nothing,
    // and other modes are read as Office Art records in Word 97 files only.
    if (mode >= 1 && mode <= kLastWindowsMappingMode)
        ReadWindowsMetafile(picf, after, mode, *shape);
    else if (mode != kLinkedPicture && mode != kLinkedPictureNoData && state.word97)
        ReadInlineRecords(after, walk.Document(), *shape);
    // Only the low four bits count: a border word of 0x0021 gives 1 and so fits the picture to the
    // text width.
    const bool fit = (view.U16(kPicfBorderKindAt) & kBorderKindMask) == kBorderKindFitToPage;
    FinishPicture(std::move(shape), fit, walk);
}

void DocInsertFloatingPicture(DocReadState &state, const TShapeProps &props,
                              const DocShapeReferences &references, const TDocFspa &fspa,
                              std::string_view bse, DocTextWalk &walk)
{
    std::unique_ptr<TShape> shape = FloatingShape(state, props, references, fspa, walk);
    DocReadBlip(bse, true, walk.Document(), *shape);
    FinishPicture(std::move(shape), false, walk);
}

void DocInsertFloatingSvg(DocReadState &state, const TShapeProps &props,
                          const DocShapeReferences &references, const TDocFspa &fspa,
                          std::string_view svg, DocTextWalk &walk)
{
    std::unique_ptr<TShape> shape = FloatingShape(state, props, references, fspa, walk);
    TDocGraphic &picture = shape->Picture();
    // If the bytes are refused, the kind stays as it was, and FinishPicture decides whether the
    // shape is kept.
    if (picture.SetSourceFile({}, svg, false))
        picture.ImageKind = gkSvg;
    FinishPicture(std::move(shape), false, walk);
}
