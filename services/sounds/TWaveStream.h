#pragma once
// A read-only view of the sample data of a RIFF WAVE held in memory. The bytes come from
// outside (a WAV file the user chose, a sound scheme downloaded unchecked), so every chunk
// size is checked against what remains: a chunk that claims more than the file holds, or
// a format record too short or too long to be one, leaves the wave without data, and a
// wave without data plays nothing.
#include "platform/AudioOutput.h"

#include <cstdint>
#include <string_view>

class TWaveStream
{
public:
    // Reads the RIFF structure; the bytes stay the caller's and must outlive the view.
    explicit TWaveStream(std::string_view bytes);

    const WaveFormat &Format() const { return format_; }
    int32_t DataSize() const { return static_cast<int32_t>(data_.size()); }
    // Up to count data bytes from position, clamped to the data.
    std::string_view Read(int32_t position, int32_t count) const;

private:
    void ReadHeader(std::string_view bytes);

    WaveFormat format_;
    std::string_view data_;
};

// A "fmt " chunk longer than this is no format record.
constexpr uint32_t kMaxWaveFormatBytes = 64 * 1024;
