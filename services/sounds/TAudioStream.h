#pragma once
// One playing sound. The wave is streamed into its sink through a buffer of 8192 ms of
// sound: the whole buffer is filled when playing starts (silence after the wave's end),
// and a 50 ms step on the user-interface thread refills what the sink has played since.
// The playback position counts only the refills after the first full buffer, so it trails
// the written bytes by one buffer and reaches the wave's size when its last byte has
// been played; then the stream stops, and the silence after it is never heard.
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/StringTypes.h"
#include "services/sounds/TWaveStream.h"

#include <memory>
#include <optional>
#include <string>

constexpr int32_t kAudioBufferMs = 8192;
constexpr int32_t kAudioRefillMs = 50;

// The volume setting (1 to 10) in hundredths of a decibel: 10 gives 0, 1 gives -2000.
int32_t VolumeHundredthsOfDecibel(int32_t volume);
// The linear factor of such a level.
double VolumeFactor(int32_t volume);

class TAudioStream
{
public:
    explicit TAudioStream(int32_t volume);
    ~TAudioStream();
    TAudioStream(const TAudioStream &) = delete;
    TAudioStream &operator=(const TAudioStream &) = delete;

    // Plays a wave held in memory, which the caller keeps alive; true when a buffer was
    // made (the wave has data and the output took its format).
    bool LoadFromMemory(std::string_view bytes);
    // Reads the file (at most kMaxWaveFileBytes of it) and plays it from memory.
    bool LoadFromFile(const WideString &path);

    bool HasBuffer() const { return sink_ != nullptr; }
    bool HasData() const { return wave_ && wave_->DataSize() > 0; }
    bool Playing() const { return playing_; }

    void SetPosition(int32_t bytes) { position_ = bytes; }
    void Play();
    void Stop();
    // The refill step the timer runs.
    void Refill();

    int32_t BufferSize() const { return bufferSize_; }
    int32_t PlaybackPosition() const { return position_; }
    int64_t BytesPlayed() const { return bytesPlayed_; }

    int32_t EventId = 0;

private:
    void CreateBuffer();
    void Fill(int32_t n);

    int32_t volume_;
    std::unique_ptr<AudioSink> sink_;
    std::optional<TWaveStream> wave_;
    std::string fileBytes_;
    int32_t bufferSize_ = 0;
    int64_t lastPlayed_ = 0;
    int64_t bytesPlayed_ = 0;
    int32_t position_ = 0;
    int32_t readPosition_ = 0;
    bool playing_ = false;
    bool started_ = false;
    std::unique_ptr<platform::ClockTimer> timer_;
};

// A WAV file larger than this is not read.
constexpr int64_t kMaxWaveFileBytes = int64_t(16) << 20;
