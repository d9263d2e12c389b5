// The WAVE reader, the streaming buffer and the player, on a recording output whose play
// position follows a clock the test moves.
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/SoundFixtures.h"

#include "foundation/ProgramEventIds.h"
#include "services/sounds/TAudioStream.h"
#include "services/sounds/TSoundManager.h"
#include "services/sounds/TWaveStream.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sound_fixtures;

namespace {

// The bytes in a block of exactly their size, so that a read past them is caught.
class ExactBytes
{
public:
    // The view points into this object's own block, so the object must stay alive for as long as a
    // reader made from the view is in use.
    explicit ExactBytes(const std::string &bytes)
        : data_(std::make_unique<char[]>(bytes.size())), size_(bytes.size())
    {
        std::copy(bytes.begin(), bytes.end(), data_.get());
    }
    std::string_view View() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    size_t size_;
};

int32_t DataSizeOf(const std::string &file)
{
    const ExactBytes bytes(file);
    return TWaveStream(bytes.View()).DataSize();
}

} // namespace

// RIFF pads a chunk of odd length with one byte that its size does not count. The 5-byte LIST and
// the 7-byte data each put such a byte before the next chunk, and a reader that did not skip it
// would miss the data or the format. DataSize must still be 7, without the padding.
TEST(TWaveStreamTest, ReadsFormatRecordsOfEveryLengthAndSkipsOddChunks)
{
    const std::string data = "abcdefg";
    struct Case
    {
        const char *what;
        std::string file;
    } cases[] = {
        {"fmt of 16 bytes", Riff(Chunk("fmt ", PcmFormat(8, 8000, 1, 16)) + Chunk("data", data))},
        {"fmt of 18 bytes", Riff(Chunk("fmt ", PcmFormat(8, 8000, 1, 18)) + Chunk("data", data))},
        {"fmt of 40 bytes", Riff(Chunk("fmt ", PcmFormat(8, 8000, 1, 40)) + Chunk("data", data))},
        {"odd LIST before data",
         Riff(Chunk("fmt ", PcmFormat(8)) + Chunk("LIST", "INFOx") + Chunk("data", data))},
        {"data before fmt", Riff(Chunk("data", data) + Chunk("fmt ", PcmFormat(8)))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ExactBytes bytes(c.file);
        const TWaveStream wave(bytes.View());
        EXPECT_EQ(wave.DataSize(), 7);
        EXPECT_EQ(wave.Read(0, 100), data);
        // A read that asks for too much is cut at the end of the data: from offset 5 of 7 only two
        // bytes remain.
        EXPECT_EQ(wave.Read(5, 100), "fg");
        EXPECT_EQ(wave.Format().avgBytesPerSec, 8000u);
        EXPECT_EQ(wave.Format().blockAlign, 1);
    }
}

TEST(TWaveStreamTest, DamagedFilesHaveNoData)
{
    const std::string good = Wave("abcd");
    std::string lyingData = good;
    // The file ends with the 4-byte size followed by 4 bytes of data, so 8 from the end is the
    // size's lowest byte in little-endian order. Setting it to 0x40 claims 64 bytes where 4 exist.
    lyingData[good.size() - 8] = '\x40'; // the data chunk claims 64 bytes
    // This size is close to the 32-bit limit. Added to an offset in 32 bits it would wrap to a
    // small number and seem to fit, so the check has to hold without wrapping.
    const std::string hugeFormat =
        Riff("fmt " + Le(0xFFFFFFF0u) + PcmFormat(8) + Chunk("data", "x"));
    struct Case
    {
        const char *what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"cut in the RIFF header", good.substr(0, 10)},
        {"cut in the data", good.substr(0, good.size() - 2)},
        {"data size past the end", lyingData},
        {"fmt size past the end", hugeFormat},
        {"fmt too short", Riff(Chunk("fmt ", PcmFormat(8, 8000, 1, 14)) + Chunk("data", "ab"))},
        {"fmt over 64 KiB",
         Riff(Chunk("fmt ", PcmFormat(8, 8000, 1, kMaxWaveFormatBytes + 2)) + Chunk("data", "ab"))},
        {"no fmt", Riff(Chunk("data", "ab"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Damage is reported by a size of 0, not by an exception, so callers have one thing to
        // test.
        EXPECT_EQ(DataSizeOf(c.file), 0);
    }
}

// The levels follow 2000 * log10(volume / 10) with the fraction cut off: volume 8 gives -193.8,
// hence -193, and volume 5 gives -602. The factor is the same curve as a plain multiplier, 0.1 for
// volume 1.
TEST(SoundVolumeTest, HundredthsOfDecibelFollowTheCurve)
{
    const std::pair<int32_t, int32_t> table[] = {{10, 0}, {8, -193}, {5, -602}, {1, -2000}};
    for (auto [volume, level] : table)
        EXPECT_EQ(VolumeHundredthsOfDecibel(volume), level) << volume;
    EXPECT_DOUBLE_EQ(VolumeFactor(10), 1.0);
    EXPECT_NEAR(VolumeFactor(1), 0.1, 1e-9);
}

// Streams are created inside the tests and so are destroyed before the output and the clock they
// play on.
class AudioStreamTest : public ::testing::Test
{
protected:
    ManualClock clock;
    RecordingAudioOutput output;
};

// 4000 bytes last 500 ms. At 450 ms about 3600 are played and the stream still runs; at 550 ms it
// must have stopped. The buffer is longer than the sound, so its remainder is filled with 0x80,
// the middle value of unsigned 8-bit samples.
TEST_F(AudioStreamTest, FillsOneBufferThenStopsWhenTheLastByteIsPlayed)
{
    const std::string data(4000, 'w'); // half a second at 8000 bytes a second
    const std::string file = Wave(data);
    TAudioStream stream(kMaxSoundVolume);
    ASSERT_TRUE(stream.LoadFromMemory(file));
    stream.Play();
    ASSERT_EQ(output.sounds.size(), 1u);
    const RecordedSound &sound = *output.sounds[0];
    EXPECT_EQ(stream.BufferSize(), 8000 * kAudioBufferMs / 1000);
    EXPECT_EQ(sound.bufferBytes, stream.BufferSize());
    ASSERT_EQ(sound.written.size(), size_t(stream.BufferSize()));
    EXPECT_EQ(sound.written.substr(0, 4000), data);
    EXPECT_EQ(sound.written.find_first_not_of('\x80', 4000), std::string::npos)
        << "8-bit silence after the data";

    clock.Advance(450);
    EXPECT_TRUE(stream.Playing());
    EXPECT_LT(stream.PlaybackPosition(), 4000);
    clock.Advance(100);
    EXPECT_FALSE(stream.Playing());
    // The position stops at the end of the data, while BytesPlayed may go further because it can
    // include the silence that follows.
    EXPECT_EQ(stream.PlaybackPosition(), 4000);
    EXPECT_GE(stream.BytesPlayed(), 4000);
    EXPECT_FALSE(sound.Playing());
}

TEST_F(AudioStreamTest, SixteenBitSilenceIsZeroAndLongSoundsStreamInSteps)
{
    // Ten seconds of 16-bit sound: more than one buffer, refilled as it plays.
    std::string data(160000, '\x11');
    // A different last byte makes the comparison below notice if the tail is lost or filled from
    // earlier data.
    data.back() = '\x22';
    const std::string file = Riff(Chunk("fmt ", PcmFormat(16)) + Chunk("data", data));
    TAudioStream stream(kMaxSoundVolume);
    ASSERT_TRUE(stream.LoadFromMemory(file));
    stream.Play();
    const RecordedSound &sound = *output.sounds[0];
    // Play writes just one buffer; the rest follows as the clock moves. At 16000 bytes a second
    // the sound lasts 10 s, so it still plays at 9.9 s and is over at 10.1 s.
    EXPECT_EQ(sound.written.size(), size_t(stream.BufferSize()));
    clock.Advance(9900);
    EXPECT_TRUE(stream.Playing());
    clock.Advance(200);
    EXPECT_FALSE(stream.Playing());
    EXPECT_EQ(sound.written.substr(0, data.size()), data);
    EXPECT_EQ(sound.written.find_first_not_of('\0', data.size()), std::string::npos);
}

// A 16-bit mono block is 2 bytes, so position 5 is rounded down to 4. Starting at an odd byte
// would pair the halves of different samples and play noise.
TEST_F(AudioStreamTest, PositionStartsOnAWholeBlock)
{
    const std::string data = "aabbccdd";
    const std::string file = Riff(Chunk("fmt ", PcmFormat(16)) + Chunk("data", data));
    TAudioStream stream(kMaxSoundVolume);
    ASSERT_TRUE(stream.LoadFromMemory(file));
    stream.SetPosition(5);
    stream.Play();
    EXPECT_EQ(output.sounds[0]->written.substr(0, 4), "ccdd");
}

// Each refusal has a single cause: no data, then a format tag of 2 instead of PCM's 1, then good
// data without a device. The device is removed last so that it cannot explain the first two.
TEST_F(AudioStreamTest, NothingPlaysWithoutDeviceDataOrPcm)
{
    TAudioStream stream(kMaxSoundVolume);
    EXPECT_FALSE(stream.LoadFromMemory(Wave("")));
    const std::string adpcm =
        Riff(Chunk("fmt ", PcmFormat(4, 8000, 1, 20, 2)) + Chunk("data", "ab"));
    EXPECT_FALSE(stream.LoadFromMemory(adpcm));
    output.noDevice = true;
    EXPECT_FALSE(stream.LoadFromMemory(Wave("abc")));
}

class SoundManagerPlayerTest : public AudioStreamTest
{
protected:
    // Declared before manager, so the bytes outlive every sound the manager plays from them.
    const std::string wave = Wave(std::string(8000, 'x')); // one second
    TSoundManager manager;
};

// The limit covers ordinary sounds only. With kMaxOrdinarySounds playing, one more is refused, yet
// the margin bell is let through, which makes one sound above the limit.
TEST_F(SoundManagerPlayerTest, SixOrdinarySoundsAtOnceButTheMarginBellStillPlays)
{
    for (int i = 0; i < kMaxOrdinarySounds; ++i)
        EXPECT_TRUE(manager.PlaySound(nullptr, wave, evCopy + i)) << i;
    EXPECT_FALSE(manager.PlaySound(nullptr, wave, evPaste));
    EXPECT_TRUE(manager.PlaySound(nullptr, wave, evMarginBell));
    EXPECT_EQ(output.PlayingCount(), kMaxOrdinarySounds + 1);
    // Once they are over, ordinary sounds play again.
    clock.Advance(1100);
    // After 1100 ms all the one-second sounds have ended. Finished streams must no longer count
    // towards the limit, so paste plays and is the only active stream.
    EXPECT_TRUE(manager.PlaySound(nullptr, wave, evPaste));
    EXPECT_EQ(manager.ActiveStreams(), 1);
}

// A non-null path makes PlaySound read that file; otherwise it uses the bytes given. All three
// failures return false and open no sound on the output.
TEST_F(SoundManagerPlayerTest, MissingFilesAndRefusedFormatsPlayNothing)
{
    const WideString missing = u"/nonexistent/sound.wav";
    EXPECT_FALSE(manager.PlaySound(&missing, {}, evCopy));
    EXPECT_FALSE(manager.PlaySound(nullptr, "RIFF", evCopy));
    output.noDevice = true;
    EXPECT_FALSE(manager.PlaySound(nullptr, wave, evCopy));
    EXPECT_TRUE(output.sounds.empty());
}

TEST_F(SoundManagerPlayerTest, VolumeSettingReachesTheSink)
{
    manager.Settings().Volume = 1;
    ASSERT_TRUE(manager.PlaySound(nullptr, wave, evCopy));
    EXPECT_NEAR(output.sounds[0]->volume, 0.1, 1e-9);
}
