/*
 * Cuts a metafile picture out of a paragraph's bytes, checking header and size before it fills the
 * result.
 */
#include "files/write/WritePicture.h"

namespace {

constexpr uint32_t kHeaderSize = 40;
constexpr uint16_t kBitmapMode = 0xE3;
constexpr uint16_t kObjectMode = 0xE4;
constexpr uint16_t kMappingModeMask = 0xF;
constexpr int32_t kThousandthsPerPercent = 10;

} // namespace

std::optional<WriteMetafilePicture> ReadWritePicture(const WriteFileImage &image, uint32_t start,
                                                     uint32_t end)
{
    // The order test comes first because the unsigned subtraction would wrap.
    if (end < start || end - start < kHeaderSize)
        return std::nullopt;
    const WriteFileImage header(image.Bytes(start, kHeaderSize));
    const uint16_t mm = header.Word(0);
    const uint32_t cbSize = header.Long(32);
    // The whole of mm is compared before masking, since 0xE3 & 0xF would pass as mapping mode 3.
    // With start 128 and end 1000, cbSize may reach 832.
    if (mm == kBitmapMode || mm == kObjectMode || cbSize > end - start - kHeaderSize)
        return std::nullopt;
    WriteMetafilePicture picture;
    picture.MappingMode = mm & kMappingModeMask;
    picture.XExt = header.Word(2);
    picture.YExt = header.Word(4);
    picture.Width = header.Word(10);
    picture.Height = header.Word(12);
    // A stored 755 becomes 75 percent; the fraction is dropped.
    picture.ScaleX = header.Word(36) / kThousandthsPerPercent;
    picture.ScaleY = header.Word(38) / kThousandthsPerPercent;
    picture.Metafile = image.Bytes(start + kHeaderSize, cbSize);
    return picture;
}
