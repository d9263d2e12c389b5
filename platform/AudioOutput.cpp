/*
 * Plays PCM through Qt Multimedia and offers this as the default object of the audio output slot.
 * CreateSink binds a DeviceSink to the current default device; Open then builds the Qt stream, and
 * Write pushes bytes into the QIODevice that the stream hands out. Before Open and after Stop
 * there is no stream, so Write, BytesFree and PlayedBytes give 0.
 */
#include "platform/AudioOutput.h"

#include "platform/ServiceSlotListing.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;

// In WAVE PCM 8-bit samples are unsigned and wider ones signed. Other widths, such as 24, become
// Unknown, which makes the format invalid, and Open refuses it.
QAudioFormat::SampleFormat SampleFormatOf(uint16_t bitsPerSample)
{
    switch (bitsPerSample) {
    case 8:
        return QAudioFormat::UInt8;
    case 16:
        return QAudioFormat::Int16;
    case 32:
        return QAudioFormat::Int32;
    default:
        return QAudioFormat::Unknown;
    }
}

// A push-mode stream on the default output device.
class DeviceSink : public AudioSink
{
public:
    explicit DeviceSink(QAudioDevice device) : device_(std::move(device)) {}

    bool Open(const WaveFormat &format, int32_t bufferBytes) override
    {
        // A sink can be opened again. The old stream goes first, so a refused format leaves the
        // sink silent rather than playing the earlier sound.
        Stop();
        QAudioFormat qformat;
        qformat.setSampleRate(static_cast<int>(format.samplesPerSec));
        qformat.setChannelCount(format.channels);
        qformat.setSampleFormat(SampleFormatOf(format.bitsPerSample));
        if (format.formatTag != kWaveFormatPcm || !qformat.isValid() ||
            !device_.isFormatSupported(qformat))
            return false;
        avgBytesPerSec_ = format.avgBytesPerSec;
        sink_ = std::make_unique<QAudioSink>(device_, qformat);
        sink_->setBufferSize(bufferBytes);
        // Carries over a volume set before Open, or during an earlier stream.
        sink_->setVolume(volume_);
        io_ = sink_->start();
        return io_ != nullptr;
    }

    int32_t Write(std::string_view bytes) override
    {
        if (io_ == nullptr)
            return 0;
        const qint64 written = io_->write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Qt reports an error as -1; the caller sees it as no bytes taken.
        return written > 0 ? static_cast<int32_t>(written) : 0;
    }

    int32_t BytesFree() const override
    {
        return sink_ ? static_cast<int32_t>(sink_->bytesFree()) : 0;
    }

    int64_t PlayedBytes() const override
    {
        // Multiplies before dividing to keep fractions of a second: 500000 microseconds at 176400
        // bytes per second give 88200 bytes.
        return sink_ ? sink_->processedUSecs() * avgBytesPerSec_ / kMicrosecondsPerSecond : 0;
    }

    void SetVolume(double linear) override
    {
        volume_ = linear;
        if (sink_)
            sink_->setVolume(linear);
    }

    void Stop() override
    {
        if (sink_)
            sink_->stop();
        // The device belongs to the QAudioSink, so the pointer is dropped before the sink is
        // destroyed.
        io_ = nullptr;
        sink_.reset();
    }

    ~DeviceSink() override { Stop(); }

private:
    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice *io_ = nullptr;
    int64_t avgBytesPerSec_ = 0;
    double volume_ = 1.0;
};

class DefaultOutput : public AudioOutput
{
public:
    std::unique_ptr<AudioSink> CreateSink() override
    {
        // Asked for on each call, so a new sink follows a change of the default device, while an
        // existing one keeps its own.
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return nullptr;
        return std::make_unique<DeviceSink>(std::move(device));
    }

    void Beep() override { QApplication::beep(); }
};

// Stands before the slot because objects in one source file are constructed in order, and the slot
// is built from it.
DefaultOutput defaultOutput;
ServiceSlot<AudioOutput> outputSlot =
    ServiceSlot<AudioOutput>::Optional("audio output", defaultOutput);

} // namespace

ServiceSlot<AudioOutput> &AudioOutputSlot()
{
    return outputSlot;
}
QM_LIST_SLOT(AudioOutputSlot)
