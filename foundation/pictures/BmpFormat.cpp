/*
 * Converts between BMP or DIB bytes and TBitmap. ReadDib and ReadBmp both parse the header through
 * ReadHeader and decode through ReadPixels; they differ in where the pixels start, directly after
 * the palette or at the offset in the file header. DibHeader carries the normalised header between
 * these steps, so its fields are to be used only after ReadHeader has accepted them. WriteBmp
 * produces an uncompressed bottom-up file with a 40-byte info header.
 */
#include "foundation/pictures/BmpFormat.h"

#include "platform/LittleEndian.h"
#include "platform/LittleEndianView.h"
#include "platform/PictureBudget.h"

#include <array>
#include <bit>

namespace {

using platform::LittleEndianView;

constexpr size_t kCoreHeaderSize = 12;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitFields = 3;
constexpr size_t kMaskCount = 3;
constexpr size_t kMaxPaletteEntries = 256;

struct DibHeader
{
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    int32_t bits = 0;
    uint32_t compression = kCompressionNone;
    size_t headerSize = 0;
    size_t paletteEntries = 0;
    size_t paletteEntrySize = 4;
    // Red, green, blue; they stay zero for palette and 24-bit pixels, which are copied without
    // masks.
    std::array<uint32_t, kMaskCount> masks{};
};

std::optional<DibHeader> ReadCoreHeader(const LittleEndianView &view)
{
    DibHeader h;
    h.headerSize = kCoreHeaderSize;
    h.width = view.U16(4);
    h.height = view.U16(6);
    h.bits = view.U16(10);
    h.paletteEntrySize = 3;
    if (h.bits == 1 || h.bits == 4 || h.bits == 8)
        h.paletteEntries = size_t(1) << h.bits;
    else if (h.bits != 24)
        return std::nullopt;
    return h;
}

std::optional<DibHeader> ReadInfoHeader(const LittleEndianView &view, uint32_t size)
{
    DibHeader h;
    h.headerSize = size;
    h.width = view.S32(4);
    const int32_t height = view.S32(8);
    h.topDown = height < 0;
    // INT32_MIN has no positive counterpart in 32 bits, so negating it would overflow.
    h.height = height == INT32_MIN ? 0 : (height < 0 ? -height : height);
    h.bits = view.U16(14);
    h.compression = view.U32(16);
    const uint32_t used = view.U32(32);
    // Zero stands for a full table, and a larger count is cut to it: 300 at 8 bits gives 256.
    if (h.bits == 1 || h.bits == 4 || h.bits == 8)
        h.paletteEntries = used == 0 || used > (1u << h.bits) ? size_t(1) << h.bits : used;
    else if (h.bits != 16 && h.bits != 24 && h.bits != 32)
        return std::nullopt;
    if (h.compression == kCompressionBitFields && (h.bits == 16 || h.bits == 32)) {
        // A 40-byte header is followed by the three masks; larger headers hold them.
        const size_t at = kBmpInfoHeaderSize;
        // The masks lie at offset 40 in both cases. After a 40-byte header they are extra data, so
        // headerSize grows to 52 and the pixels are looked for behind them.
        for (size_t i = 0; i < kMaskCount; ++i)
            h.masks[i] = view.U32(at + 4 * i);
        if (size == kBmpInfoHeaderSize)
            h.headerSize += 4 * kMaskCount;
    } else if (h.compression != kCompressionNone) {
        return std::nullopt;
    } else if (h.bits == 16) {
        h.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (h.bits == 32) {
        h.masks = {0xFF0000, 0xFF00, 0xFF};
    }
    return h;
}

std::optional<DibHeader> ReadHeader(const LittleEndianView &view)
{
    const uint32_t size = view.U32(0);
    std::optional<DibHeader> h;
    if (size == kCoreHeaderSize)
        h = ReadCoreHeader(view);
    else if (size >= kBmpInfoHeaderSize && size <= view.Size())
        h = ReadInfoHeader(view, size);
    // The field reads above are checked here together through ok(). The size test also covers
    // masks added to headerSize, and the budget test comes before ReadPixels allocates a bitmap
    // from these dimensions.
    if (!h || !view.ok() || !view.Has(0, h->headerSize) ||
        !platform::FitsPictureBudget(h->width, h->height))
        return std::nullopt;
    return h;
}

// A channel taken out of a pixel through its mask, scaled to 0..255.
uint8_t MaskedChannel(uint32_t pixel, uint32_t mask)
{
    // A zero mask would lead to a shift by 32 and a division by zero below.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t top = mask >> shift;
    // Scales by the largest value the mask can hold: for mask 0x7C00 the shift is 10 and top is
    // 31, so a channel value of 16 gives 16 * 255 / 31 = 131.
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

void ReadMaskedRow(const DibHeader &h, std::string_view in, uint8_t *out)
{
    const LittleEndianView row(in);
    const size_t step = size_t(h.bits) / 8;
    for (int32_t x = 0; x < h.width; ++x, out += 3) {
        const uint32_t pixel = h.bits == 16 ? row.U16(size_t(x) * step) : row.U32(size_t(x) * step);
        // Output pixels are stored blue, green, red, the reverse of the mask order.
        out[0] = MaskedChannel(pixel, h.masks[2]);
        out[1] = MaskedChannel(pixel, h.masks[1]);
        out[2] = MaskedChannel(pixel, h.masks[0]);
    }
}

TPixelFormat FormatFor(int32_t bits)
{
    // The cast relies on the palette formats having their bit count as enumerator value; 16- and
    // 32-bit sources become 24-bit.
    return bits <= 8 ? static_cast<TPixelFormat>(bits) : TPixelFormat::Bits24;
}

std::optional<TBitmap> ReadPixels(const DibHeader &h, std::string_view dib, size_t pixelsAt)
{
    const LittleEndianView view(dib);
    const size_t sourceRow = DibRowBytes(h.width, h.bits);
    // Checks the whole pixel block before allocating, so the substr calls below stay within the
    // data.
    if (!view.Has(pixelsAt, sourceRow * size_t(h.height)))
        return std::nullopt;
    TBitmap bitmap(h.width, h.height, FormatFor(h.bits));
    const size_t paletteAt = h.headerSize;
    for (size_t i = 0; i < h.paletteEntries && i < bitmap.Palette().size(); ++i) {
        const size_t at = paletteAt + i * h.paletteEntrySize;
        // The file stores blue first: bytes 0x10, 0x20, 0x30 become 0x302010. A fourth byte, where
        // there is one, is skipped.
        bitmap.Palette()[i] =
            uint32_t(view.U8(at + 2)) << 16 | uint32_t(view.U8(at + 1)) << 8 | view.U8(at);
    }
    for (int32_t y = 0; y < h.height; ++y) {
        const int32_t target = h.topDown ? y : h.height - 1 - y;
        const std::string_view in = dib.substr(pixelsAt + size_t(y) * sourceRow, sourceRow);
        uint8_t *out = bitmap.ScanLine(target);
        if (h.bits == 16 || h.bits == 32)
            ReadMaskedRow(h, in, out);
        else
            std::copy(in.begin(), in.begin() + std::min(in.size(), bitmap.RowBytes()), out);
    }
    return bitmap;
}

} // namespace

std::optional<TBitmap> ReadDib(std::string_view dib)
{
    const LittleEndianView view(dib);
    const auto h = ReadHeader(view);
    if (!h)
        return std::nullopt;
    const size_t paletteBytes = h->paletteEntries * h->paletteEntrySize;
    if (!view.Has(h->headerSize, paletteBytes))
        return std::nullopt;
    return ReadPixels(*h, dib, h->headerSize + paletteBytes);
}

std::optional<TBitmap> ReadBmp(std::string_view file)
{
    const LittleEndianView view(file);
    if (!view.Has(0, kBmpFileHeaderSize) || file.substr(0, 2) != "BM")
        return std::nullopt;
    const std::string_view dib = file.substr(kBmpFileHeaderSize);
    const LittleEndianView dibView(dib);
    const auto h = ReadHeader(dibView);
    const uint32_t offset = view.U32(10);
    // The offset counts from the start of the file, while ReadPixels counts from the DIB. This
    // lower bound keeps the subtraction below from wrapping: 54 becomes 40.
    if (!h || offset < kBmpFileHeaderSize + h->headerSize ||
        !dibView.Has(h->headerSize, h->paletteEntries * h->paletteEntrySize))
        return std::nullopt;
    return ReadPixels(*h, dib, offset - kBmpFileHeaderSize);
}

AnsiString WriteBmp(const TBitmap &bitmap)
{
    // The table is written at full size whatever the palette holds, with black for missing
    // entries. At 8 bits the pixels start at 14 + 40 + 4 * 256 = 1078.
    const size_t tableEntries = bitmap.HasPalette() ? size_t(1) << bitmap.BitsPerPixel() : 0;
    const size_t pixelsAt = kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * tableEntries;
    const size_t imageSize = bitmap.RowBytes() * size_t(bitmap.Height());
    AnsiString out = "BM";
    out.reserve(pixelsAt + imageSize);
    platform::AppendLittleEndian32(out, uint32_t(pixelsAt + imageSize));
    platform::AppendLittleEndian32(out, 0);
    platform::AppendLittleEndian32(out, uint32_t(pixelsAt));
    platform::AppendLittleEndian32(out, kBmpInfoHeaderSize);
    platform::AppendLittleEndian32(out, uint32_t(bitmap.Width()));
    platform::AppendLittleEndian32(out, uint32_t(bitmap.Height()));
    platform::AppendLittleEndian16(out, 1);
    platform::AppendLittleEndian16(out, uint32_t(bitmap.BitsPerPixel()));
    platform::AppendLittleEndian32(out, kCompressionNone);
    platform::AppendLittleEndian32(out, uint32_t(imageSize));
    // Among these zero fields is the count of colours used, which ReadInfoHeader takes as a full
    // table, matching the entries written next.
    for (int i = 0; i < 4; ++i)
        platform::AppendLittleEndian32(out, 0);
    for (size_t i = 0; i < tableEntries; ++i)
        platform::AppendLittleEndian32(
            out, i < bitmap.Palette().size() ? bitmap.Palette()[i] & 0xFFFFFF : 0);
    // The height was written as a positive number, which means bottom-up, so the last scan line
    // goes first.
    for (int32_t y = bitmap.Height() - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char *>(bitmap.ScanLine(y)), bitmap.RowBytes());
    return out;
}
