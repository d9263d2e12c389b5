/*
 * Walks the chunks of a wave held in memory once, in the constructor, and keeps the parsed format
 * and a view of the sample bytes without copying them. Later reads only cut slices from that view.
 */
#include "services/sounds/TWaveStream.h"

#include "platform/LittleEndianView.h"

#include <algorithm>

namespace {

constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kMinWaveFormatBytes = 16;

WaveFormat ParseFormat(std::string_view chunk)
{
    const platform::LittleEndianView view(chunk);
    WaveFormat format;
    format.formatTag = view.U16(0);
    format.channels = view.U16(2);
    format.samplesPerSec = view.U32(4);
    format.avgBytesPerSec = view.U32(8);
    format.blockAlign = view.U16(12);
    // Reads bytes 14 and 15, which is why the caller insists on at least 16 bytes.
    format.bitsPerSample = view.U16(14);
    return format;
}

} // namespace

TWaveStream::TWaveStream(std::string_view bytes)
{
    ReadHeader(bytes);
}

void TWaveStream::ReadHeader(std::string_view bytes)
{
    const platform::LittleEndianView view(bytes);
    if (view.Sub(0, 4) != "RIFF" || view.Sub(8, 4) != "WAVE")
        return;
    bool haveFormat = false;
    std::string_view data;
    size_t offset = kRiffHeaderBytes;
    while (view.Has(offset, kChunkHeaderBytes)) {
        const std::string_view id = view.Sub(offset, 4);
        // A zero id ends the walk but keeps what was found so far.
        if (id == std::string_view("\0\0\0\0", 4))
            break;
        const uint32_t size = view.U32(offset + 4);
        offset += kChunkHeaderBytes;
        if (!view.Has(offset, size))
            return; // a chunk larger than the rest of the file: a damaged wave
        if (id == "fmt ") {
            if (size < kMinWaveFormatBytes || size > kMaxWaveFormatBytes)
                return;
            format_ = ParseFormat(view.Sub(offset, size));
            haveFormat = true;
        } else if (id == "data") {
            data = view.Sub(offset, size);
        }
        // An odd-sized chunk is followed by one pad byte.
        offset += size + (size & 1);
    }
    // Set only after the whole walk, so "fmt " and "data" may come in either order, and a damaged
    // chunk behind the samples still leaves no data.
    if (haveFormat)
        data_ = data;
}

std::string_view TWaveStream::Read(int32_t position, int32_t count) const
{
    // With 100 data bytes, position 90 and count 20 give 10 bytes; a start past the end would make
    // substr throw.
    const size_t from = std::clamp<size_t>(std::max(position, 0), 0, data_.size());
    return data_.substr(from, std::max(count, 0));
}
