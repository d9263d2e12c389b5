/*
 * Reads OfficeArt records and property tables from raw bytes and turns a BSE record into a shape's
 * picture. DocArtRecordAt is the base: it clips a record to its parent and gives the offset of the
 * next. DocReadBlip uses it on a picture record found either behind the BSE or in the document
 * stream, skips what precedes the picture data, and hands the rest to StoreBlip, which converts it
 * where needed. Record and property data are views into the caller's bytes, which must outlive
 * them.
 */
#include "wordformats/doc/DocOfficeArt.h"

#include "document/shapes/TShape.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/pictures/BmpFormat.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/LittleEndianView.h"
#include "platform/PictureBudget.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kPropertyEntrySize = 6;
constexpr uint16_t kPropertyIdMask = 0x3FFF;
constexpr uint16_t kBlipIdFlag = 0x4000;
constexpr uint16_t kComplexFlag = 0x8000;
constexpr int32_t kSpProtectionBools = 127;
constexpr uint32_t kLockAspectBit = 0x80;

constexpr size_t kFbseSize = 36;
constexpr size_t kFbseSizeAt = 20;
constexpr size_t kFbseDelayAt = 28;
constexpr size_t kFbseNameLengthAt = 33;
constexpr size_t kUidSize = 16;
constexpr size_t kTagSize = 1;
constexpr size_t kMetafileHeaderSize = 34;
constexpr size_t kMetafileSizeAt = 0;
constexpr size_t kMetafileCompressionAt = 32;
constexpr uint8_t kMetafileDeflated = 0;

// How a picture record type is laid out. An instance equal to oneUidInstance means one identifier
// before the data, any other means two; tagged kinds have one more byte after the identifiers.
struct BlipKind
{
    uint16_t type;
    uint16_t oneUidInstance;
    bool tagged;
};

constexpr uint16_t kBlipEmf = 0xF01A;
constexpr uint16_t kBlipWmf = 0xF01B;
constexpr uint16_t kBlipJpeg = 0xF01D;
constexpr uint16_t kBlipPng = 0xF01E;
constexpr uint16_t kBlipDib = 0xF01F;

constexpr BlipKind kBlipKinds[] = {
    {kBlipEmf, 0x3D4, false}, {kBlipWmf, 0x216, false}, {kBlipJpeg, 0x46A, true},
    {kBlipPng, 0x6E0, true},  {kBlipDib, 0x7A8, true},
};

// The BLIP record kept in the document stream; empty when it lies outside.
std::string DelayedBlip(const platform::CompoundStream &document, uint32_t offset, uint32_t size)
{
    // The sum is made in 64 bits, since 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 and pass. The
    // size is checked before the buffer is allocated, so a damaged size cannot ask for more than
    // the picture limit.
    if (uint64_t{offset} + size > document.Size() || size > platform::kPictureMemoryLimit)
        return {};
    std::string bytes(size, '\0');
    if (!document.ReadAt(offset, bytes.data(), size))
        return {};
    return bytes;
}

// A metafile after its header: inflated when compressed, never past the size the header
// declares nor the picture budget.
std::optional<std::string> MetafileBytes(std::string_view data)
{
    const platform::LittleEndianView view(data);
    if (!view.Has(0, kMetafileHeaderSize))
        return std::nullopt;
    const std::string_view body = data.substr(kMetafileHeaderSize);
    // Any other compression value means the body is stored plain, and the declared size is not
    // consulted.
    if (view.U8(kMetafileCompressionAt) != kMetafileDeflated)
        return std::string(body);
    const size_t declared =
        std::min<uint64_t>(view.U32(kMetafileSizeAt), platform::kPictureMemoryLimit);
    return InflateBlock(body, declared);
}

// Fills the shape's picture from the bytes after identifiers and tag, and returns false if they
// cannot be decoded or the picture does not accept them.
bool StoreBlip(const BlipKind &kind, std::string_view data, TShape &shape)
{
    TDocGraphic &picture = shape.Picture();
    std::string bytes;
    switch (kind.type) {
    case kBlipEmf:
    case kBlipWmf: {
        std::optional<std::string> metafile = MetafileBytes(data);
        if (!metafile)
            return false;
        bytes = std::move(*metafile);
        picture.ImageKind = gkMetafile;
        picture.FromWindowsMetafile = kind.type == kBlipWmf;
        picture.MappingMode = kMappingModeAnisotropic;
        // The extents come from the shape's natural size, so that has to be set before a metafile
        // is read.
        picture.MetafileXExtent = shape.Props.NaturalWidth;
        picture.MetafileYExtent = shape.Props.NaturalHeight;
        break;
    }
    // A DIB is decoded and kept as PNG, while JPEG and PNG data below are passed on byte for byte.
    case kBlipDib: {
        std::optional<TBitmap> bitmap = ReadDib(data);
        if (!bitmap)
            return false;
        bytes = TPNGImage(std::move(*bitmap)).SaveToBytes();
        picture.ImageKind = gkPng;
        break;
    }
    default:
        bytes = std::string(data);
        picture.ImageKind = kind.type == kBlipJpeg ? gkJpeg : gkPng;
        break;
    }
    if (!bytes.empty() && picture.SetSourceFile({}, bytes, false))
        return true;
    // The kind was set before the bytes were accepted, so it is taken back; otherwise the shape
    // would claim a picture it does not have.
    picture.ImageKind = gkNone;
    return false;
}

} // namespace

std::optional<TArtRecord> DocArtRecordAt(std::string_view bytes, size_t offset)
{
    const platform::LittleEndianView view(bytes);
    if (!view.Has(offset, kArtHeaderSize))
        return std::nullopt;
    TArtRecord record;
    // The low 4 bits are dropped: a first word of 0x46A2 gives instance 0x46A.
    record.instance = view.U16(offset) >> 4;
    record.type = view.U16(offset + 2);
    const size_t at = offset + kArtHeaderSize;
    // The header is known to fit, so the subtraction cannot wrap. In 100 bytes a record at 60 that
    // declares 50 gets 32 bytes of data and next = 100, where no further header fits and a walk
    // ends. An empty record still advances by its header.
    const size_t length = std::min<size_t>(view.U32(offset + 4), bytes.size() - at);
    record.data = bytes.substr(at, length);
    record.next = at + length;
    return record;
}

bool DocIsArtPropertyTable(uint16_t type)
{
    constexpr uint16_t kPrimary = 0xF00B, kSecondary = 0xF121, kTertiary = 0xF122;
    return type == kPrimary || type == kSecondary || type == kTertiary;
}

std::vector<TArtProperty> DocReadArtProperties(const TArtRecord &table)
{
    const platform::LittleEndianView view(table.data);
    // The instance of a property table is its entry count, limited here to the entries that fit
    // completely.
    const size_t count = std::min<size_t>(table.instance, table.data.size() / kPropertyEntrySize);
    std::vector<TArtProperty> properties(count);
    // Complex data starts behind all entries and is handed out in entry order. With 3 entries it
    // starts at 18; if the second is complex with value 10 it takes 18 to 27, and a complex third
    // begins at 28.
    size_t complexAt = count * kPropertyEntrySize;
    for (size_t i = 0; i < count; ++i) {
        const uint16_t word = view.U16(i * kPropertyEntrySize);
        TArtProperty &p = properties[i];
        // The top two bits are flags, so 0x4104 is id 0x104 with the picture flag set.
        p.id = word & kPropertyIdMask;
        p.blipId = word & kBlipIdFlag;
        p.complex = word & kComplexFlag;
        p.value = view.U32(i * kPropertyEntrySize + 2);
        if (!p.complex)
            continue;
        // For a complex property the value is the byte length of its data. The clipped size keeps
        // complexAt within the table, so the subtraction stays valid for later entries.
        const size_t size = std::min<size_t>(p.value, table.data.size() - complexAt);
        p.complexData = table.data.substr(complexAt, size);
        complexAt += size;
    }
    return properties;
}

bool DocReadBlip(std::string_view bse, bool inDrawingGroup,
                 const platform::CompoundStream &document, TShape &shape)
{
    const platform::LittleEndianView view(bse);
    if (!view.Has(0, kFbseSize))
        return false;
    const uint32_t size = view.U32(kFbseSizeAt);
    const uint32_t delay = view.U32(kFbseDelayAt);
    // Owns the bytes that blip views when the picture comes from the document stream, so it must
    // live until StoreBlip has returned.
    std::string delayed;
    std::string_view blip;
    if (inDrawingGroup && delay > 0) {
        // If the stream cannot supply the record this is empty, no header is found in it below,
        // and the result is false.
        delayed = DelayedBlip(document, delay, size);
        blip = delayed;
    } else {
        const size_t nameSize = size_t{view.U8(kFbseNameLengthAt)} * 2;
        if (!view.Has(kFbseSize, nameSize))
            return false;
        blip = bse.substr(kFbseSize + nameSize);
    }
    const std::optional<TArtRecord> record = DocArtRecordAt(blip, 0);
    if (!record)
        return false;
    const auto kind = std::find_if(std::begin(kBlipKinds), std::end(kBlipKinds),
                                   [&](const BlipKind &k) { return k.type == record->type; });
    if (kind == std::end(kBlipKinds))
        return false;
    // The BSE's size covers the whole record whichever length field the writer stored;
    // without a usable size the record's own length holds.
    const bool sizeUsable = size > kArtHeaderSize && size <= blip.size();
    const std::string_view whole = sizeUsable ? blip.substr(0, size) : blip.substr(0, record->next);
    // A PNG record with instance 0x6E0 has its data at 8 + 16 + 1 = 25, with any other instance at
    // 41. An EMF with instance 0x3D4 starts at 24, where the metafile header follows that
    // MetafileBytes takes off.
    const size_t start = kArtHeaderSize + kUidSize +
                         (record->instance != kind->oneUidInstance ? kUidSize : 0) +
                         (kind->tagged ? kTagSize : 0);
    if (start >= whole.size())
        return false;
    return StoreBlip(*kind, whole.substr(start), shape);
}

bool DocArtLocksAspectRatio(const TArtProperty &property)
{
    return !property.complex && property.id == kSpProtectionBools &&
           (property.value & kLockAspectBit) != 0;
}

bool DocTakeSimpleArtProperty(const TArtProperty &property, std::span<const int32_t> allowed,
                              TShapeProps &props)
{
    if (property.complex || property.blipId)
        return false;
    // Tested before the allowed ids, so the lock is taken even if the caller does not list the
    // protection flags. Without the lock bit those flags are treated like any other id.
    if (DocArtLocksAspectRatio(property)) {
        props.SetProp(kSpLockAspectRatio, 1);
        return true;
    }
    if (std::find(allowed.begin(), allowed.end(), property.id) == allowed.end())
        return false;
    // The value is stored signed, so 0xFFFFFFFF becomes -1.
    props.SetProp(property.id, static_cast<int32_t>(property.value));
    return true;
}
