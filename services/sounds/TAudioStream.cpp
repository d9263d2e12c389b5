/*
 * Plays one wave by feeding its bytes to an audio sink. Loading parses the wave and opens a sink
 * for its format; Play fills that sink once and starts a timer, whose Refill steps write more and
 * move position_ on until it reaches the wave's size and Stop is called. readPosition_ marks the
 * next bytes to write and runs ahead of position_. Play does nothing until a load has succeeded.
 */
#include "services/sounds/TAudioStream.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMaxVolume = 10;
constexpr double kHundredthsPerDecade = 2000.0;
constexpr uint16_t kEightBitSamples = 8;
constexpr char kSilence8Bit = static_cast<char>(128);
// More bytes a second than any PCM format a sound card takes (8 channels of 32-bit
// samples at 384 kHz): a larger figure comes from a damaged header.
constexpr uint32_t kMaxAvgBytesPerSec = 8 * 4 * 384000;

} // namespace

int32_t VolumeHundredthsOfDecibel(int32_t volume)
{
    // Volume 5 gives 2000 * log10(0.5) = -602.06, cut to -602. The volume must be at least 1,
    // since 0 would take the logarithm of 0.
    return static_cast<int32_t>(
        std::trunc(kHundredthsPerDecade * std::log10((volume - kMaxVolume) * 0.1 + 1)));
}

double VolumeFactor(int32_t volume)
{
    return std::pow(10.0, VolumeHundredthsOfDecibel(volume) / kHundredthsPerDecade);
}

TAudioStream::TAudioStream(int32_t volume) : volume_(volume) {}

TAudioStream::~TAudioStream()
{
    Stop();
}

bool TAudioStream::LoadFromMemory(std::string_view bytes)
{
    // Stop still needs the old sink, so it comes before the reset; after that a failed load leaves
    // HasBuffer() false.
    Stop();
    sink_.reset();
    wave_.emplace(bytes);
    CreateBuffer();
    return HasBuffer();
}

bool TAudioStream::LoadFromFile(const WideString &path)
{
    QFile file(QString::fromStdU16String(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWaveFileBytes)
        return false;
    const QByteArray bytes = file.readAll();
    fileBytes_.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return LoadFromMemory(fileBytes_);
}

void TAudioStream::CreateBuffer()
{
    const WaveFormat &format = wave_->Format();
    if (!HasData() || format.blockAlign == 0 || format.avgBytesPerSec == 0 ||
        format.avgBytesPerSec > kMaxAvgBytesPerSec)
        return;
    // The product needs 64 bits: 176400 bytes a second * 8192 / 1000 gives 1445068, but the
    // product itself is over 1.4 billion, and faster formats pass the 32-bit range.
    bufferSize_ = static_cast<int32_t>(int64_t(format.avgBytesPerSec) * kAudioBufferMs / 1000);
    std::unique_ptr<AudioSink> sink = AudioOutputSlot().Get().CreateSink();
    if (!sink || !sink->Open(format, bufferSize_))
        return;
    sink->SetVolume(VolumeFactor(volume_));
    sink_ = std::move(sink);
}

void TAudioStream::Play()
{
    if (!HasBuffer() || !HasData())
        return;
    const WaveFormat &format = wave_->Format();
    playing_ = true;
    // A start position outside the data is pulled in and then rounded down to a whole sample
    // block: with 1000 bytes and blocks of 4, 1000 becomes 999, then 996.
    position_ = std::clamp(position_, 0, wave_->DataSize() - 1);
    position_ -= position_ % format.blockAlign;
    if (started_) {
        sink_->Stop();
        sink_->Open(format, bufferSize_);
        sink_->SetVolume(VolumeFactor(volume_));
    }
    started_ = true;
    lastPlayed_ = 0;
    readPosition_ = position_;
    Fill(bufferSize_);
    timer_ = platform::ProgramClock().StartTimer(kAudioRefillMs, [this] { Refill(); });
}

void TAudioStream::Stop()
{
    if (!playing_)
        return;
    playing_ = false;
    sink_->Stop();
    // The timer may be the caller: it stays until the stream goes or plays again, and
    // ticks in vain meanwhile.
}

void TAudioStream::Fill(int32_t n)
{
    // Once silence has been written, readPosition_ lies past the data and this is negative; the
    // lower bound of 0 then makes the whole block silence.
    const int32_t left = wave_->DataSize() - readPosition_;
    std::string bytes(wave_->Read(readPosition_, std::min(std::max(left, 0), n)));
    // Eight-bit PCM is unsigned, with its midpoint at 128; wider samples are signed and rest at 0.
    const char silence = wave_->Format().bitsPerSample == kEightBitSamples ? kSilence8Bit : 0;
    bytes.resize(static_cast<size_t>(n), silence);
    readPosition_ += sink_->Write(bytes);
}

void TAudioStream::Refill()
{
    if (!playing_)
        return;
    const int64_t played = sink_->PlayedBytes();
    bytesPlayed_ += played - lastPlayed_;
    lastPlayed_ = played;
    const int32_t size = wave_->DataSize();
    if (position_ < size) {
        const int32_t free = sink_->BytesFree();
        if (free >= 1) {
            Fill(free);
            position_ = static_cast<int32_t>(std::min<int64_t>(int64_t(position_) + free, size));
        }
    }
    if (position_ >= size)
        Stop();
}
