/*
 * Writes a bitmap as PNG bytes and reads one back. Saving puts each scan line into PNG sample
 * order, filters it, deflates all the rows as one zlib stream and wraps the result in checksummed
 * chunks. Loading leaves the work to ReadPng and takes over the bitmap it returns. The header,
 * palette and rows must agree on colour type, so SaveToBytes and FilteredRows both decide by
 * HasPalette().
 */
#include "foundation/pictures/TPNGImage.h"

#include "foundation/archives/ZlibBlocks.h"
#include "foundation/pictures/PngFilters.h"
#include "foundation/pictures/PngReading.h"

#include <zlib.h>

#include <array>
#include <climits>
#include <span>

namespace {

constexpr uint8_t kPaletteType = 3;
constexpr uint8_t kRgbType = 2;
constexpr uint8_t kRgbDepth = 8;
constexpr size_t kRunLength = 4; // a byte equal to the four before it counts for a filter
constexpr std::array<uint8_t, 4> kWriteFilters = {kPngFilterNone, kPngFilterSub, kPngFilterAverage,
                                                  kPngFilterPaeth};

void PutU32(AnsiString &out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(value >> shift & 0xFF);
}

// The checksum covers the type and the data but not the length, so it starts at typeAt, after the
// four length bytes.
void PutChunk(AnsiString &out, std::string_view type, std::string_view data)
{
    PutU32(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.append(type);
    out.append(data);
    PutU32(out, Crc32Update(0, std::string_view(out).substr(typeAt)));
}

// The first four bytes have no four before them and cannot count. Six equal bytes at the start
// give 2.
size_t RunCount(const std::vector<uint8_t> &bytes)
{
    size_t count = 0;
    for (size_t i = kRunLength; i < bytes.size(); ++i)
        if (bytes[i] == bytes[i - 1] && bytes[i] == bytes[i - 2] && bytes[i] == bytes[i - 3] &&
            bytes[i] == bytes[i - 4])
            ++count;
    return count;
}

// Each row's filter is the one whose output has the most runs of five equal bytes; the
// lowest filter on ties, None when no candidate has any.
AnsiString FilteredRows(const TBitmap &bitmap)
{
    const bool rgb = !bitmap.HasPalette();
    // Bits round up to whole bytes: 3 pixels at 4 bits are 12 bits and take 2 bytes.
    const size_t length = (size_t(bitmap.Width()) * bitmap.BitsPerPixel() + 7) / 8;
    const size_t distance = rgb ? 3 : 1;
    std::vector<uint8_t> row(length), previous(length, 0), best, candidate(length);
    AnsiString raw;
    raw.reserve((length + 1) * size_t(bitmap.Height()));
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        const uint8_t *in = bitmap.ScanLine(y);
        for (size_t i = 0; i < length; ++i)
            row[i] = rgb ? in[i - i % 3 + 2 - i % 3] : in[i]; // blue-green-red to RGB
        uint8_t chosen = kPngFilterNone;
        size_t bestCount = 0;
        best = row;
        for (uint8_t filter : kWriteFilters) {
            FilterPngRow(filter, row.data(), previous.data(), length, distance, candidate.data());
            const size_t count = RunCount(candidate);
            if (count > bestCount) {
                bestCount = count, chosen = filter, best = candidate;
            }
        }
        raw += char(chosen);
        raw.append(best.begin(), best.end());
        // Filters predict from the unfiltered row above, so this row is kept as it was before
        // filtering; the swapped-out buffer is overwritten on the next pass.
        previous.swap(row);
    }
    return raw;
}

AnsiString Deflate(const AnsiString &raw)
{
    // Starts as the worst-case size for the buffer; compress2 replaces it with the real length, to
    // which the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    AnsiString out(size, '\0');
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

} // namespace

bool TPNGImage::LoadFromBytes(std::string_view bytes)
{
    // The picture is replaced only after a successful read, so a failed load leaves the old one in
    // place.
    auto bitmap = ReadPng(bytes);
    if (!bitmap)
        return false;
    TBitmap::operator=(std::move(*bitmap));
    return true;
}

AnsiString TPNGImage::SaveToBytes() const
{
    const TBitmap &source = *this;
    const bool palette = source.HasPalette();
    AnsiString header;
    PutU32(header, uint32_t(source.Width()));
    PutU32(header, uint32_t(source.Height()));
    header += char(palette ? source.BitsPerPixel() : kRgbDepth);
    header += char(palette ? kPaletteType : kRgbType);
    header.append(3, '\0');
    AnsiString png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    if (palette) {
        AnsiString plte;
        // A palette may hold more colours than the depth can index, which PNG forbids: at 4 bits
        // at most 16 are written.
        const size_t entries =
            std::min(source.Palette().size(), size_t(1) << source.BitsPerPixel());
        for (uint32_t color : std::span(source.Palette()).first(entries)) {
            plte += char(color >> 16 & 0xFF);
            plte += char(color >> 8 & 0xFF);
            plte += char(color & 0xFF);
        }
        PutChunk(png, "PLTE", plte);
    }
    PutChunk(png, "IDAT", Deflate(FilteredRows(source)));
    PutChunk(png, "IEND", {});
    return png;
}
