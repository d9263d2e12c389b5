#include "wordformats/doc/DocWritePictures.h"

#include "document/PictureMemory.h"
#include "document/PictureStoredBytes.h"
#include "document/TShape.h"
#include "files/WriterFailure.h"
#include "wordformats/doc/DocSprmCodes.h"

#include <algorithm>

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
constexpr int64_t kScaleTenths = 10;

constexpr uint32_t kFspSize = 8;
constexpr uint16_t kTertiaryPropertyTable = 0xF122;
constexpr uint16_t kPropertyTableVersion = 3;
constexpr uint32_t kClientAnchorSize = 4;
constexpr uint32_t kRuleAnchor = 0x80000000;
// A shape container's records besides its property tables: FSP, one table's header, anchor.
constexpr uint32_t kShapeContainerFixed =
    kArtHeaderSize + kFspSize + kArtHeaderSize + kArtHeaderSize + kClientAnchorSize;

constexpr uint32_t kArtFilled = 0x00100010;
constexpr uint32_t kArtStandardRule = 0x38003800; // fHorizRule, fNoshadeHR, fStandardHR, used

void PutArtHeader(std::string &out, uint16_t verInstance, uint16_t type, uint32_t length)
{
    PutWord(out, verInstance);
    PutWord(out, type);
    PutLong(out, length);
}

// A property table written by hand: its entries and their count.
struct ArtTable
{
    std::string entries;
    uint16_t count = 0;

    void Add(uint16_t id, uint32_t value)
    {
        PutWord(entries, id);
        PutLong(entries, value);
        ++count;
    }
    uint32_t Size() const
    {
        return count ? static_cast<uint32_t>(kArtHeaderSize + entries.size()) : 0;
    }
    void AppendTo(std::string &out, uint16_t type) const
    {
        PutArtHeader(out, static_cast<uint16_t>(count << kArtInstanceShift | kPropertyTableVersion),
                     type, static_cast<uint32_t>(entries.size()));
        out += entries;
    }
};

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
        size.height =
            height < kMinRuleHeight || height > kMaxGoalSize ? kDefaultRuleHeight : height;
        size.scaleX = props.ScaleX;
        size.scaleY = props.ScaleY;
        return size;
    }
    const int64_t larger = std::max(props.NaturalWidth, props.NaturalHeight);
    if (larger > kMaxGoalSize) {
        size.keep = kMaxGoalSize;
        size.shrink = larger;
    }
    size.width = static_cast<int32_t>(props.NaturalWidth * size.keep / size.shrink);
    size.height = static_cast<int32_t>(props.NaturalHeight * size.keep / size.shrink);
    size.fit = props.FitToTextWidth && props.UniformScale != 0;
    size.scaleX = size.fit ? props.UniformScale : props.ScaleX;
    size.scaleY = size.fit ? props.UniformScale : props.ScaleY;
    return size;
}

uint16_t PicfScale(const PicfSize &size, int32_t scale)
{
    return static_cast<uint16_t>(scale * kScaleTenths * size.shrink / size.keep);
}

std::string Picf(const PicfSize &size)
{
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

// The fill colour and the horizontal-rule properties the shape holds, in its order.
void AddShapeProperties(const TShape &shape, bool rule, ArtTable &primary, ArtTable &tertiary)
{
    if (!rule) {
        primary.Add(kArtProtection, DocArtProtection(shape.Props));
        primary.Add(kArtPibBlipId, 1);
        primary.Add(kArtLineStyle, kArtNoLine);
    }
    for (const TShapeProps::Pair &p : shape.Props.Pairs()) {
        if (p.Value == kPropUnset)
            continue;
        if (p.Number == kSpFillColor)
            primary.Add(static_cast<uint16_t>(p.Number), static_cast<uint32_t>(p.Value));
        else if (p.Number >= kSpPctHR && p.Number <= kSpWidthHR)
            tertiary.Add(static_cast<uint16_t>(p.Number), static_cast<uint32_t>(p.Value));
    }
    if (rule) {
        primary.Add(kArtFillStyle, kArtFilled);
        primary.Add(kArtLineStyle, kArtNoLine);
        tertiary.Add(kArtGroupShape2, kArtStandardRule);
    }
}

std::string PictureRecord(const TShape &shape, const std::optional<TDocBlip> &blip)
{
    const bool rule = !blip;
    ArtTable primary, tertiary;
    AddShapeProperties(shape, rule, primary, tertiary);
    std::string record = Picf(GoalSize(shape));
    PutArtHeader(record, kArtContainerVersion, kArtShapeContainer,
                 kShapeContainerFixed + static_cast<uint32_t>(primary.entries.size()) +
                     tertiary.Size());
    PutArtHeader(record, rule ? kArtRectangleFsp : kArtPictureFrameFsp, kArtShape, kFspSize);
    PutLong(record, 0);
    PutLong(record, kArtHaveAnchorAndType);
    primary.AppendTo(record, kArtPropertyTable);
    if (tertiary.count)
        tertiary.AppendTo(record, kTertiaryPropertyTable);
    PutArtHeader(record, 0, kArtClientAnchor, kClientAnchorSize);
    PutLong(record, rule ? kRuleAnchor : 0);
    if (blip) {
        const std::string head = DocBlipHead(*blip);
        PutArtHeader(record,
                     static_cast<uint16_t>(blip->type << kArtInstanceShift | kArtBseVersion),
                     kArtBse, kFbseSize + static_cast<uint32_t>(head.size() + blip->data.size()));
        record += DocFbse(*blip, 0, 0);
        record += head;
        record += blip->data;
    }
    platform::WriteLittleEndian32(&record[0], static_cast<uint32_t>(record.size()));
    return record;
}

} // namespace

uint32_t DocArtProtection(const TShapeProps &props)
{
    constexpr uint32_t kDefault = 0x00E10000;
    constexpr uint32_t kLockAspectRatio = 0x80;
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
    TDocBlip blip{PictureStoredBytes(picture),
                  picture.ImageKind == gkJpeg ? kBlipTypeJpeg : kBlipTypePng};
    if (blip.data.empty() && (picture.ImageKind == gkPng || picture.ImageKind == gkJpeg))
        throw WriterFailure("a picture's file cannot be read");
    if (IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);
    return blip;
}

std::string DocFbse(const TDocBlip &blip, uint32_t references, uint32_t delay)
{
    std::string fbse;
    PutByte(fbse, blip.type);
    PutByte(fbse, blip.type);
    fbse.append(kFbseUidAndTag, '\0');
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
    head.append(kBlipPrefix, '\0');
    return head;
}

void DocSetHasPictures(TDocWriter &writer)
{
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
        if (!blip)
            return std::nullopt;
    }
    platform::CompoundWriteStream &data = DocDataStream(writer);
    TDocObjectChar picture{kPictureChar, {}};
    PutValue(picture.sprms, kSprmCPicLocation, 4, static_cast<uint32_t>(data.Position()));
    PutValue(picture.sprms, kSprmCFSpec, 1, 1);
    const auto &bullets = writer.Shapes.pictureBullets;
    if (std::find(bullets.begin(), bullets.end(), handle) != bullets.end())
        PutValue(picture.sprms, kSprmCFVanish, 1, 1);
    data.Write(PictureRecord(*shape, blip));
    DocSetHasPictures(writer);
    return picture;
}
