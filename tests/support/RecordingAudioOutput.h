#pragma once
// The machine's sound output replaced for a test: every sink keeps the bytes written to
// it and plays them at the wave's byte rate on the program clock, so a test that moves a
// ManualClock decides how much has been heard. Records outlive their sinks, so a test
// reads them after the player dropped the stream.
#include "platform/AudioOutput.h"
#include "platform/Clock.h"

#include <algorithm>
#include <string>
#include <vector>

struct RecordedSound
{
    WaveFormat format;
    int32_t bufferBytes = 0;
    std::string written;
    double volume = 1.0;
    int64_t openedAtMs = 0;
    int64_t stoppedAtMs = -1; // -1 while it plays

    bool Playing() const { return stoppedAtMs < 0; }
};

class RecordingAudioOutput : public AudioOutput
{
public:
    RecordingAudioOutput() : installed_(AudioOutputSlot(), *this) {}

    // With no device every CreateSink fails; the device refuses formats that are not PCM.
    bool noDevice = false;
    int32_t beeps = 0;
    std::vector<std::shared_ptr<RecordedSound>> sounds;

    std::unique_ptr<AudioSink> CreateSink() override
    {
        if (noDevice)
            return nullptr;
        return std::make_unique<Sink>(*this);
    }
    void Beep() override { ++beeps; }

    int32_t PlayingCount() const
    {
        return static_cast<int32_t>(
            std::count_if(sounds.begin(), sounds.end(), [](auto &s) { return s->Playing(); }));
    }

private:
    class Sink : public AudioSink
    {
    public:
        explicit Sink(RecordingAudioOutput &output) : output_(output) {}
        ~Sink() override { Stop(); }

        bool Open(const WaveFormat &format, int32_t bufferBytes) override
        {
            Stop();
            if (format.formatTag != kWaveFormatPcm)
                return false;
            record_ = std::make_shared<RecordedSound>();
            record_->format = format;
            record_->bufferBytes = bufferBytes;
            record_->volume = volume_;
            record_->openedAtMs = platform::ProgramClock().NowMs();
            output_.sounds.push_back(record_);
            return true;
        }
        int32_t Write(std::string_view bytes) override
        {
            const size_t n = std::min<size_t>(bytes.size(), BytesFree());
            record_->written.append(bytes.substr(0, n));
            return static_cast<int32_t>(n);
        }
        int32_t BytesFree() const override
        {
            if (!record_ || !record_->Playing())
                return 0;
            const int64_t queued = static_cast<int64_t>(record_->written.size()) - PlayedBytes();
            return static_cast<int32_t>(record_->bufferBytes - queued);
        }
        int64_t PlayedBytes() const override
        {
            if (!record_)
                return 0;
            const int64_t end =
                record_->Playing() ? platform::ProgramClock().NowMs() : record_->stoppedAtMs;
            const int64_t byTime =
                (end - record_->openedAtMs) * record_->format.avgBytesPerSec / 1000;
            return std::min<int64_t>(byTime, static_cast<int64_t>(record_->written.size()));
        }
        void SetVolume(double linear) override
        {
            volume_ = linear;
            if (record_)
                record_->volume = linear;
        }
        void Stop() override
        {
            if (record_ && record_->Playing())
                record_->stoppedAtMs = platform::ProgramClock().NowMs();
        }

    private:
        RecordingAudioOutput &output_;
        std::shared_ptr<RecordedSound> record_;
        double volume_ = 1.0;
    };

    ScopedService<AudioOutput> installed_;
};
