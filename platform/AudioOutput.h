#pragma once
// Sound output for event sounds. A player opens one sink per playing sound and pushes PCM
// bytes into it as the sink frees room; the sink reports how many bytes it has played so
// far, which is the player's play cursor. The program's output is Qt Multimedia's default
// device; tests install a recording output that keeps what was written and plays on a
// clock they move by hand.
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <memory>
#include <string_view>

// The first 16 bytes of a WAVE "fmt " chunk.
struct WaveFormat
{
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

constexpr uint16_t kWaveFormatPcm = 1;

class AudioSink
{
public:
    virtual ~AudioSink() = default;
    // Starts a stream of that format taking at most bufferBytes ahead of what plays; false
    // when the device refuses the format.
    virtual bool Open(const WaveFormat &format, int32_t bufferBytes) = 0;
    // The bytes taken, at most BytesFree of them.
    virtual int32_t Write(std::string_view bytes) = 0;
    virtual int32_t BytesFree() const = 0;
    // Bytes played since Open.
    virtual int64_t PlayedBytes() const = 0;
    // A factor from 0 (silent) to 1 (full level).
    virtual void SetVolume(double linear) = 0;
    virtual void Stop() = 0;
};

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // A sink on the output device; null when the machine has no audio output.
    virtual std::unique_ptr<AudioSink> CreateSink() = 0;
    // The desktop's short alert sound.
    virtual void Beep() = 0;
};

// Optional; the null object is the machine's default audio device.
ServiceSlot<AudioOutput> &AudioOutputSlot();
