/*
 * Turns a shape's picture or a horizontal rule into an inline picture: a record in the data stream
 * and a picture character whose sprms point to it. WriteInlinePicture fetches the image bytes
 * through GetBlipData, and PictureRecord joins the fixed header from Picf with the drawing records
 * from WriteArtRecords. An absent blip stands for a horizontal rule all along this path. The
 * functions outside the unnamed namespace supply the same building blocks, such as BLIP headers
 * and protection flags, to other code.
 */
#include "wordformats/doc/DocWritePictures.h"

#include "document/shapes/PictureMemory.h"
#include "document/shapes/PictureStoredBytes.h"
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "files/WriterFailure.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/TEscherRecord.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kPictureChar = 1;
constexpr size_t kFibFlagsOffset = 10;
constexpr uint16_t kFibHasPictures = 0x0008;

// BLIP and BSE records.
constexpr uint16_t kBlipRecordBase = 0xF018;
constexpr size_t kBlipUidSize = 16;
constexpr size_t kBlipTagSize = 1;
constexpr uint32_t kBlipPrefix = kBlipUidSize + kBlipTagSize;
constexpr uint32_t kBlipRecordExtra =
    kArtHeaderSize + kBlipPrefix; // header, UID and tag before the data
constexpr size_t kFbseUidAndTag = 18;
constexpr size_t kFbseTail = 4;
constexpr uint32_t kFbseSize = 36;

// The picture record of an inline picture.
constexpr size_t kPicfSize = 68;
// Byte offsets into the picture record. Its first four bytes hold the total size, which
// PictureRecord fills in last.
constexpr size_t kPicfHeaderSizeAt = 4;
constexpr size_t kPicfMappingModeAt = 6;
constexpr size_t kPicfGoalWidthAt = 28;
constexpr size_t kPicfGoalHeightAt = 30;
constexpr size_t kPicfScaleXAt = 32;
constexpr size_t kPicfScaleYAt = 34;
constexpr size_t kPicfBorderKindAt = 44;
constexpr uint16_t kPicfShapeMappingMode = 100;
constexpr uint16_t kBorderKindFitToPage = 1;
constexpr int64_t kMaxGoalSize = 31680; // 22 inches
constexpr int32_t kMinRuleHeight = 2;
constexpr int32_t kDefaultRuleHeight = 30;
// Scales are held in percent and written in tenths of a percent: 100 becomes 1000.
constexpr int64_t kScaleTenths = 10;

constexpr uint16_t kTertiaryPropertyTable = 0xF122;
constexpr uint32_t kRuleAnchor = 0x80000000;
constexpr uint32_t kArtFilled = 0x00100010;
constexpr uint32_t kArtStandardRule = 0x38003800; // fHorizRule, fNoshadeHR, fStandardHR, used

void PutArtHeader(std::string &out, uint16_t verInstance, uint16_t type, uint32_t length)
{
    PutWord(out, verInstance);
    PutWord(out, type);
    PutLong(out, length);
}

// Property entries (id, value) in the order they are written.
using ArtEntries = std::vector<std::pair<uint16_t, uint32_t>>;

void AddPropertyTable(TEscherRecord &container, uint16_t type, const ArtEntries &entries)
{
    TEscherRecord &table = container.AddChild(0, type);
    for (const auto &[id, value] : entries)
        table.AddProperty(id, value);
}

// Sizes and scales as the record needs them. keep / shrink is the factor applied to the size and
// its inverse is applied to the scales; both stay 1 for a picture that fits.
struct PicfSize
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t scaleX = 0;
    int32_t scaleY = 0;
    bool fit = false;
    int64_t shrink = 1; // the goal size is multiplied by kMaxGoalSize / shrink
    int64_t keep = 1;
};

// A picture above 22 inches either way is shrunk to fit, and its scales grow by as much,
// so that it keeps the size it is shown at.
PicfSize GoalSize(const TShape &shape)
{
    const TShapeProps &props = shape.Props;
    PicfSize size;
    if (shape.IsHorizontalRule()) {
        size.width = props.NaturalWidth;
        const int32_t height = props.GetProp(kSpHeightHR);
        // A rule height below 2 or above 31680 is replaced by 30, which also covers a negative
        // value.
        size.height =
            height < kMinRuleHeight || height > kMaxGoalSize ? kDefaultRuleHeight : height;
        size.scaleX = props.ScaleX;
        size.scaleY = props.ScaleY;
        return size;
    }
    const int64_t larger = std::max(props.NaturalWidth, props.NaturalHeight);
    // The larger side decides for both, which keeps the proportions. A picture of 63360 by 31680
    // becomes 31680 by 15840, and PicfScale turns a scale of 50 into 50 * 10 * 63360 / 31680 =
    // 1000.
    if (larger > kMaxGoalSize) {
        size.keep = kMaxGoalSize;
        size.shrink = larger;
    }
    // The product is taken in 64 bits, since a width of 70000 times 31680 no longer fits in 32.
    size.width = static_cast<int32_t>(props.NaturalWidth * size.keep / size.shrink);
    size.height = static_cast<int32_t>(props.NaturalHeight * size.keep / size.shrink);
    // Fitting to the text width counts only together with a uniform scale, which then replaces
    // both separate scales.
    size.fit = props.FitToTextWidth && props.UniformScale != 0;
    size.scaleX = size.fit ? props.UniformScale : props.ScaleX;
    size.scaleY = size.fit ? props.UniformScale : props.ScaleY;
    return size;
}

uint16_t PicfScale(const PicfSize &size, int32_t scale)
{
    // The division comes last, so the result is rounded just once.
    return static_cast<uint16_t>(scale * kScaleTenths * size.shrink / size.keep);
}

std::string Picf(const PicfSize &size)
{
    // Starts as zeros, so the fields not set below are written as zero.
    std::string picf(kPicfSize, '\0');
    auto put = [&](size_t at, uint32_t value) {
        platform::WriteLittleEndian16(&picf[at], static_cast<uint16_t>(value));
    };
    put(kPicfHeaderSizeAt, kPicfSize);
    put(kPicfMappingModeAt, kPicfShapeMappingMode);
    put(kPicfGoalWidthAt, static_cast<uint32_t>(size.width));
    put(kPicfGoalHeightAt, static_cast<uint32_t>(size.height));
    put(kPicfScaleXAt, PicfScale(size, size.scaleX));
    put(kPicfScaleYAt, PicfScale(size, size.scaleY));
    put(kPicfBorderKindAt, size.fit ? kBorderKindFitToPage : 0);
    return picf;
}

// The fill colour, the picture adjustments and the horizontal-rule properties the shape
// holds, in its order.
void CollectShapeProperties(const TShape &shape, bool rule, ArtEntries &primary,
                            ArtEntries &tertiary)
{
    if (!rule) {
        primary.emplace_back(kArtProtection, DocArtProtection(shape.Props));
        // Blip ids count from 1, and 1 is the single BSE that WriteArtRecords puts after the
        // container.
        primary.emplace_back(kArtPibBlipId, 1);
        primary.emplace_back(kArtLineStyle, kArtNoLine);
    }
    for (const TShapeProps::Pair &p : shape.Props.Pairs()) {
        // An unset property is left out, so a reader falls back on its default.
        if (p.Value == kPropUnset)
            continue;
        // Fill colour and picture effects go into the primary table and the horizontal-rule range
        // into the tertiary one; other properties of the shape are not written.
        if (p.Number == kSpFillColor || IsPictureEffectProperty(p.Number))
            primary.emplace_back(static_cast<uint16_t>(p.Number), static_cast<uint32_t>(p.Value));
        else if (p.Number >= kSpPctHR && p.Number <= kSpWidthHR)
            tertiary.emplace_back(static_cast<uint16_t>(p.Number), static_cast<uint32_t>(p.Value));
    }
    // A rule is drawn as a filled rectangle without an outline, so the fill is switched on
    // whatever the shape holds.
    if (rule) {
        primary.emplace_back(kArtFillStyle, kArtFilled);
        primary.emplace_back(kArtLineStyle, kArtNoLine);
        tertiary.emplace_back(kArtGroupShape2, kArtStandardRule);
    }
}

// The shape container of an inline picture or rule, then the picture's BSE with its BLIP.
void WriteArtRecords(const TShape &shape, const std::optional<TDocBlip> &blip, TMemory &records)
{
    // WriteInlinePicture turns away a picture without a blip, so an empty one here means a rule.
    const bool rule = !blip;
    ArtEntries primary, tertiary;
    CollectShapeProperties(shape, rule, primary, tertiary);
    TEscherRecord container(kArtContainerVersion, kArtShapeContainer);
    container.AddChild(rule ? kArtRectangleFsp : kArtPictureFrameFsp, kArtShape)
        .AppendValues({0, kArtHaveAnchorAndType});
    AddPropertyTable(container, kArtPropertyTable, primary);
    // An empty table is not written. For a rule the table has at least the entry with the standard
    // rule flags.
    if (!tertiary.empty())
        AddPropertyTable(container, kTertiaryPropertyTable, tertiary);
    container.AddChild(0, kArtClientAnchor).AppendValues({rule ? kRuleAnchor : 0});
    container.WriteTo(records);
    if (blip) {
        // The blip type goes into the instance bits above the version.
        TEscherRecord bse(static_cast<uint16_t>(blip->type << kArtInstanceShift | kArtBseVersion),
                          kArtBse);
        // The entry, the BLIP's header and the image data form one payload, so the BSE's length
        // covers the embedded BLIP. The zero reference count and offset go with a BLIP that is
        // embedded here.
        const std::string fbse = DocFbse(*blip, 0, 0) + DocBlipHead(*blip);
        bse.Payload.Append(fbse.data(), static_cast<int32_t>(fbse.size()));
        bse.Payload.Append(blip->data.data(), static_cast<int32_t>(blip->data.size()));
        bse.WriteTo(records);
    }
}

std::string PictureRecord(const TShape &shape, const std::optional<TDocBlip> &blip)
{
    std::string record = Picf(GoalSize(shape));
    TMemory art;
    WriteArtRecords(shape, blip, art);
    record.append(reinterpret_cast<const char *>(art.Data()), static_cast<size_t>(art.Size()));
    // The total is known only now and includes these four bytes: 500 bytes of drawing records give
    // 68 + 500 = 568.
    platform::WriteLittleEndian32(&record[0], static_cast<uint32_t>(record.size()));
    return record;
}

} // namespace

uint32_t DocArtProtection(const TShapeProps &props)
{
    constexpr uint32_t kDefault = 0x00E10000;
    constexpr uint32_t kLockAspectRatio = 0x80;
    // With the aspect ratio locked the result is 0x00E10080, otherwise the default alone.
    return kDefault | (props.GetProp(kSpLockAspectRatio) != 0 ? kLockAspectRatio : 0);
}

bool HasBlipKind(const TDocGraphic &picture)
{
    return picture.ImageKind != gkNone;
}

std::optional<TDocBlip> GetBlipData(TDocGraphic &picture)
{
    if (!HasBlipKind(picture))
        return std::nullopt;
    // JPEG keeps its type and every other kind is labelled PNG.
    TDocBlip blip{PictureStoredBytes(picture),
                  picture.ImageKind == gkJpeg ? kBlipTypeJpeg : kBlipTypePng};
    // Fails the save instead of writing a PNG or JPEG picture without data.
    if (blip.data.empty() && (picture.ImageKind == gkPng || picture.ImageKind == gkJpeg))
        throw WriterFailure("a picture's file cannot be read");
    // The picture is released only after its bytes were fetched above, which keeps memory bounded
    // while many pictures are saved.
    if (IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);
    return blip;
}

std::string DocFbse(const TDocBlip &blip, uint32_t references, uint32_t delay)
{
    std::string fbse;
    // The type is written twice because the format has one byte for Windows and one for the Mac.
    PutByte(fbse, blip.type);
    PutByte(fbse, blip.type);
    fbse.append(kFbseUidAndTag, '\0');
    // This is the size of the whole BLIP record, header included: 1000 bytes of data give 1000 + 8
    // + 17 = 1025, whereas the BLIP's own length field says 1017.
    PutLong(fbse, static_cast<uint32_t>(blip.data.size()) + kBlipRecordExtra);
    PutLong(fbse, references);
    PutLong(fbse, delay);
    fbse.append(kFbseTail, '\0');
    return fbse;
}

std::string DocBlipHead(const TDocBlip &blip)
{
    // JPEG and PNG BLIPs with one UID: instances 0x46A and 0x6E0.
    const uint16_t verInstance = blip.type == kBlipTypeJpeg ? 0x46A0 : 0x6E00;
    std::string head;
    // The length counts UID, tag and data, as readers of the record expect.
    PutArtHeader(head, verInstance, static_cast<uint16_t>(kBlipRecordBase + blip.type),
                 kBlipPrefix + static_cast<uint32_t>(blip.data.size()));
    // Room for the UID and the tag byte; the caller appends the image data right after it.
    head.append(kBlipPrefix, '\0');
    return head;
}

void DocSetHasPictures(TDocWriter &writer)
{
    // The bit is added to the flags already there, so other flags survive and repeated calls
    // change nothing.
    writer.SetFib16(kFibFlagsOffset,
                    platform::ReadLittleEndian16(&writer.Fib[kFibFlagsOffset]) | kFibHasPictures);
}

std::optional<TDocObjectChar> WriteInlinePicture(TDocWriter &writer, ObjectHandle handle)
{
    TShape *shape = writer.Doc.Shape(handle);
    if (shape == nullptr)
        return std::nullopt;
    std::optional<TDocBlip> blip;
    if (!shape->IsHorizontalRule()) {
        blip = GetBlipData(shape->Picture());
        // Leaving here keeps a picture without an image from being passed on as a rule, and
        // nothing has been written yet.
        if (!blip)
            return std::nullopt;
    }
    platform::CompoundWriteStream &data = DocDataStream(writer);
    TDocObjectChar picture{kPictureChar, {}};
    // The position is read before the record is written, so the sprm points to the record's first
    // byte.
    PutValue(picture.sprms, kSprmCPicLocation, 4, static_cast<uint32_t>(data.Position()));
    // Without the special flag the character would be read as ordinary text with code 1.
    PutValue(picture.sprms, kSprmCFSpec, 1, 1);
    const auto &bullets = writer.Shapes.pictureBullets;
    // Picture bullets are carried as hidden text, so CollectPictureBullets has to run before they
    // are written.
    if (std::find(bullets.begin(), bullets.end(), handle) != bullets.end())
        PutValue(picture.sprms, kSprmCFVanish, 1, 1);
    data.Write(PictureRecord(*shape, blip));
    DocSetHasPictures(writer);
    return picture;
}
