// Sound schemes, settings and events: which sample an event plays, typewriter sets,
// overrides, and damaged schemes.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/SoundFixtures.h"

#include "foundation/ProgramEventIds.h"
#include "foundation/settings/TIniFile.h"
#include "services/sounds/ProgramEventTable.h"
#include "services/sounds/ProgramSoundEvents.h"
#include "services/sounds/TSoundManager.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace sound_fixtures;

namespace {

using Sounds = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Typewriter set s has keys 1..n; each sample's bytes are a tag that names it.
void AddTypewriterSet(Sounds &sounds, int set, int keys, char firstTag)
{
    // Keys count from 1 and tags from firstTag, so with firstTag 'a' key 2 carries 'b'. A test can
    // then tell from a single byte which key was played.
    for (int key = 1; key <= keys; ++key) {
        char name[32];
        // The precision in %.2d pads the key to two digits, giving names such as TW_2_KEY_01. The
        // set number is not padded.
        std::snprintf(name, sizeof name, "TW_%d_KEY_%.2d", set, key);
        sounds.emplace_back(name, TaggedWave(static_cast<char>(firstTag + key - 1)));
    }
}

} // namespace

class SoundSchemeTest : public ScratchFolders
{
protected:
    WideString WriteScheme(const std::string &bytes, const std::string &name = "test.qsn")
    {
        WriteFile(root_ + "/" + name, bytes);
        return platform::Utf8ToWide(root_ + "/" + name);
    }
    // Setting SchemeFile alone loads nothing; LoadScheme does. A second call in the same test
    // overwrites test.qsn and replaces the scheme already loaded.
    void UseScheme(const Sounds &sounds)
    {
        manager.Settings().SchemeFile = WriteScheme(Scheme(sounds));
        manager.LoadScheme();
    }
    // The tag byte of the last sound started; 0 when none.
    char LastTag() const { return output.sounds.empty() ? 0 : output.sounds.back()->written[0]; }
    size_t Started() const { return output.sounds.size(); }

    ManualClock clock;
    RecordingAudioOutput output;
    TSoundManager manager;
};

// The sample is picked by character code modulo the number of keys in the set, plus one. For 'a'
// in set 2 that is 97 mod 8 = 1, so key 02 with tag 'b'; in set 1 it is 97 mod 12 = 1, so key 02
// with tag 'B'.
TEST_F(SoundSchemeTest, TypewriterKeyFollowsTheLastKeyInTheLastSet)
{
    Sounds sounds;
    AddTypewriterSet(sounds, 1, 12, 'A');
    AddTypewriterSet(sounds, 2, 8, 'a');
    sounds.emplace_back("TW_2_RET", TaggedWave('R'));
    sounds.emplace_back("TW_2_BELL", TaggedWave('B'));
    UseScheme(sounds);
    // The scheme has two sets, so asking for the fifth uses the last one, set 2, and does not
    // fail.
    manager.Settings().TypewriterSet = 5;
    ASSERT_EQ(manager.Scheme().TypewriterSets(), 2);
    EXPECT_EQ(manager.Scheme().TypewriterKeys(1), 12);
    EXPECT_FALSE(manager.CanPlayEvent(evTypeKeyA)) << "no TYPE_KEY_A sample";

    manager.SetLastTypedKey('a'); // 97 mod 8 = 1: key 02 of set 2
    EXPECT_TRUE(manager.PlayEvent(evTypeDefaultKey));
    EXPECT_EQ(LastTag(), 'b');
    // A space has code 32, and 32 mod 8 is 0, which selects key 01 with tag 'a'. A set without its
    // own space sample thus still sounds.
    manager.SetLastTypedKey(' '); // no TW_2_SPACE: a key sample still
    EXPECT_TRUE(manager.PlayEvent(evTypeDefaultKey));
    EXPECT_EQ(LastTag(), 'a' + 32 % 8);
    EXPECT_TRUE(manager.PlayEvent(evTypeBreak));
    EXPECT_EQ(LastTag(), 'R');
    EXPECT_TRUE(manager.PlayEvent(evMarginBell));
    EXPECT_EQ(LastTag(), 'B');
    manager.Settings().TypewriterSet = 1;
    manager.SetLastTypedKey('a'); // 97 mod 12 = 1
    EXPECT_TRUE(manager.PlayEvent(evTypeDefaultKey));
    EXPECT_EQ(LastTag(), 'B');
}

// A TYPE_SPACE sample is no substitute for a letter, so the first scheme stays silent. In the
// second, TW_1_SPACE provides no key sample either, and the general TYPE_DEFAULTKEY is used.
TEST_F(SoundSchemeTest, WithoutTypewriterSamplesTheKeystrokeSampleOrNothingPlays)
{
    UseScheme({{"TYPE_SPACE", TaggedWave('s')}});
    manager.Settings().TypewriterSet = 0;
    manager.SetLastTypedKey('a');
    EXPECT_FALSE(manager.PlayEvent(evTypeDefaultKey));
    EXPECT_EQ(Started(), 0u);
    UseScheme({{"TYPE_DEFAULTKEY", TaggedWave('k')}, {"TW_1_SPACE", TaggedWave('t')}});
    EXPECT_TRUE(manager.PlayEvent(evTypeDefaultKey));
    EXPECT_EQ(LastTag(), 'k');
}

// An override for the default key also covers space, break, letters and digits, and wins even over
// the TYPE_SPACE sample of the scheme itself. The click override covers the double click in the
// same way, but the margin bell belongs to neither family.
TEST_F(SoundSchemeTest, OverridesCoverTheirEventFamilies)
{
    UseScheme({{"TYPE_SPACE", TaggedWave('s')}, {"MOUSE_CLICK", TaggedWave('m')}});
    const WideString keys = WriteScheme(TaggedWave('K'), "keys.wav");
    const WideString click = WriteScheme(TaggedWave('C'), "click.wav");
    manager.Settings().SetOverride(evTypeDefaultKey, keys);
    manager.Settings().SetOverride(evMouseClick, click);
    // Letters and digits have consecutive ids, so the offsets 25 and 9 reach the last of each and
    // test both ends of the ranges.
    for (int32_t event : {evTypeSpace, evTypeBreak, evTypeKeyA, evTypeKeyA + 25, evTypeKey0 + 9,
                          evTypeDefaultKey}) {
        EXPECT_TRUE(manager.PlayEvent(event)) << event;
        EXPECT_EQ(LastTag(), 'K') << event;
        clock.Advance(kAudioRefillMs); // over, so that six sounds never play at once
    }
    EXPECT_TRUE(manager.PlayEvent(evMouseDoubleClick));
    EXPECT_EQ(LastTag(), 'C');
    EXPECT_FALSE(manager.PlayEvent(evMarginBell)) << "outside the families";
}

TEST_F(SoundSchemeTest, DisabledEventsAndSuppressionPlayNothing)
{
    UseScheme({{"TYPE_DEFAULTKEY", TaggedWave('k')}, {"DELETE", TaggedWave('d')}});
    EXPECT_TRUE(manager.TypingSoundsEnabled());
    // TypingSoundsEnabled follows this one event: disabling the default key turns typing sounds
    // off as a whole.
    manager.Settings().SetDisabled(evTypeDefaultKey, true);
    EXPECT_FALSE(manager.TypingSoundsEnabled());
    EXPECT_FALSE(manager.PlayEvent(evTypeDefaultKey));
    {
        // Suppressions may be nested. Every one that starts must be undone when its scope ends, or
        // the delete sound played last in this test would stay silent.
        SoundSuppression outer;
        SoundSuppression inner;
    }
    {
        SoundSuppression quiet;
        EXPECT_FALSE(manager.PlayEvent(evDelete));
    }
    EXPECT_TRUE(manager.PlayEvent(evDelete));
    // Only the final delete reached the output; the disabled and suppressed events did not even
    // open a sound.
    EXPECT_EQ(Started(), 1u);
}

// A sound entry without a wave is valid, so the scheme is kept and its other sounds work. The
// event itself counts as missing.
TEST_F(SoundSchemeTest, SoundWithoutWaveLoadsAndNeverPlays)
{
    UseScheme({{"DELETE", std::nullopt}, {"COPY", TaggedWave('c')}});
    EXPECT_FALSE(manager.Settings().SchemeFile.empty());
    EXPECT_FALSE(manager.Scheme().HasEvent(evDelete));
    EXPECT_FALSE(manager.PlayEvent(evDelete));
    EXPECT_TRUE(manager.PlayEvent(evCopy));
}

// Both entries have the same name and differ only in their tag, so '2' shows that a later entry
// replaces an earlier one.
TEST_F(SoundSchemeTest, LastOfDuplicateEventsPlays)
{
    UseScheme({{"COPY", TaggedWave('1')}, {"COPY", TaggedWave('2')}});
    EXPECT_TRUE(manager.PlayEvent(evCopy));
    EXPECT_EQ(LastTag(), '2');
}

TEST_F(SoundSchemeTest, DamagedSchemesAreDroppedWithTheirMessage)
{
    const std::string good = Scheme({{"COPY", TaggedWave('c')}});
    std::string hugeLength = good;
    // The first four bytes hold the scheme id and the next four the length of the first element.
    // The new length fits a signed 32-bit number but goes far beyond the file, so it must be
    // checked against the bytes left before it is used.
    hugeLength.replace(4, 4, Le(0x7FFFFFF0u));
    struct Case
    {
        const char *what;
        std::string bytes;
        int32_t textId;
    } cases[] = {
        {"huge element length", hugeLength, 1443},
        {"cut short", good.substr(0, good.size() - 5), 1443},
        {"SOUND holding no elements", Le(kSchemeId) + PackElement("SOUND", "xyz"), 1443},
        {"another format", Le(0x12345678) + good.substr(4), 1443},
    };
    UserMessage reported;
    manager.onSchemeFailure = [&](const UserMessage &m) { reported = m; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a message left from the one before cannot make this one pass.
        reported = {};
        manager.Settings().SchemeFile = WriteScheme(c.bytes);
        manager.LoadScheme();
        // A scheme that fails to load is also removed from the settings, and nothing of it remains
        // playable, not even a COPY sound that was intact in the file.
        EXPECT_TRUE(manager.Settings().SchemeFile.empty());
        EXPECT_EQ(reported.textId, c.textId);
        EXPECT_FALSE(manager.PlayEvent(evCopy));
    }
    // A file that isn't there is reported with a text of its own, 206, apart from the 1443 used
    // for damaged contents.
    manager.Settings().SchemeFile = u"missing.qsn";
    manager.LoadScheme();
    EXPECT_EQ(reported.textId, 206);
    EXPECT_EQ(Started(), 0u);
}

// One repeated byte packs into very little, so the size of the scheme file says nothing about the
// size of the wave. The limit has to apply to the unpacked size, and exceeding it costs only that
// sound: PASTE in the same scheme still plays.
TEST_F(SoundSchemeTest, InflateBombNeverPlaysNorFillsMemory)
{
    const std::string bomb = Wave(std::string(size_t(kMaxWaveFileBytes) + 16, '\x80'));
    UseScheme({{"COPY", bomb}, {"PASTE", TaggedWave('p')}});
    EXPECT_FALSE(manager.PlayEvent(evCopy));
    EXPECT_TRUE(manager.PlayEvent(evPaste));
}

// PlayEvent returns false for the message events because no sample was started, although each one
// beeps. The event after evCopy has no sample either but must stay silent, which keeps the count
// at 5.
TEST_F(SoundSchemeTest, MessageEventsWithoutSoundBeep)
{
    UseScheme({{"COPY", TaggedWave('c')}});
    for (int32_t event : {evWarningMessage, evErrorMessage, evInformationMessage,
                          evConfirmationMessage, evNotification})
        EXPECT_FALSE(manager.PlayEvent(event));
    EXPECT_FALSE(manager.PlayEvent(evCopy + 1));
    EXPECT_EQ(output.beeps, 5);
}

TEST_F(SoundSchemeTest, HeldDeleteKeyKeepsOneSoundAndSinglePressesEachPlay)
{
    UseScheme({{"DELETE", TaggedWave('d', 8000)}}); // one second
    bool repeating = false;
    // The callback is asked on each FireEvent whether the key is being held, so changing the
    // variable is enough to switch between single presses and repeats.
    ProgramSoundEvents events(manager, [&] { return repeating; });
    events.FireEvent(evDelete);
    events.FireEvent(evDelete);
    EXPECT_EQ(Started(), 2u) << "single presses always play";
    repeating = true;
    // No time has passed, so the one-second sound is still playing, and both repeats are dropped
    // instead of queued.
    events.FireEvent(evDelete);
    events.FireEvent(evDelete);
    EXPECT_EQ(Started(), 2u) << "a held key restarts nothing while its sound plays";
    repeating = false;
    events.FireEvent(evDelete);
    EXPECT_EQ(Started(), 3u) << "the next single press plays at once";
    repeating = true;
    // 1100 ms outlast the sound. The key still counts as held, but with nothing playing the event
    // starts a new sound.
    clock.Advance(1100);
    events.FireEvent(evDelete);
    EXPECT_EQ(Started(), 4u) << "once over, a held key's sound starts again";
}

// The values are read back through a second TIniFile opened on the saved path, so they must really
// have reached the disk. Ids and overrides are deliberately not in ascending order, since their
// order has to survive as well.
TEST_F(SoundSchemeTest, SettingsRoundTripThroughTheSettingsFile)
{
    TSoundSettings settings;
    settings.SchemeFile = u"Standard.qsn";
    settings.Volume = 3;
    settings.TypewriterSet = 4;
    settings.DisabledEvents = {12000, 2300};
    settings.Overrides = {{13000, u"/home/ann/click.wav"}, {200, u"/home/ann/start.wav"}};
    const WideString path = platform::Utf8ToWide(root_ + "/settings.ini");
    TIniFile out(path, true);
    settings.Save(out);
    ASSERT_TRUE(out.Save().ok());
    TIniFile in(path, false);
    TSoundSettings read;
    read.Load(in);
    EXPECT_EQ(read.SchemeFile, settings.SchemeFile);
    EXPECT_EQ(read.Volume, 3);
    EXPECT_EQ(read.TypewriterSet, 4);
    EXPECT_EQ(read.DisabledEvents, settings.DisabledEvents);
    EXPECT_EQ(read.Overrides, settings.Overrides);
}

// Disabled events are numbered from 0 and reading ends at the first missing number: entry 2 is
// absent, so entry 3 with 2340 is never reached. Override 0 has an id but no Wav0 path; it is
// skipped without ending the list, and override 1 is still read. A volume of 40 is lowered to the
// maximum.
TEST_F(SoundSchemeTest, SettingsStopAtGapsSkipEmptyPathsAndClampTheVolume)
{
    WriteFile(root_ + "/s.ini", "[Sounds\\General Settings]\nVolume=40\n"
                                "[Sounds\\Disabled Events]\n0=2300\n1=2320\n3=2340\n"
                                "[Sounds\\Overrides]\n0=200\n1=220\nWav1=/a/exit.wav\n");
    TIniFile in(platform::Utf8ToWide(root_ + "/s.ini"), false);
    TSoundSettings read;
    read.Load(in);
    EXPECT_EQ(read.Volume, kMaxSoundVolume);
    EXPECT_EQ(read.DisabledEvents, (std::vector<int32_t>{2300, 2320}));
    ASSERT_EQ(read.Overrides.size(), 1u);
    EXPECT_EQ(read.Overrides[0].first, 220);
    TSoundSettings defaults;
    TIniFile out(platform::Utf8ToWide(root_ + "/d.ini"), true);
    // Saving unchanged settings leaves the section empty, so the file records only what differs
    // from the defaults.
    defaults.Save(out);
    EXPECT_TRUE(out.SectionLines("Sounds\\General Settings").empty()) << "defaults are not written";
}

// Every table entry has to be found under its own name, which also rules out two entries sharing a
// name with different ids. Typewriter samples such as TW_1_KEY_01 are not events, and the lookup
// is case-sensitive, so "delete" is not found.
TEST(FindEventByNameTest, FindsEveryNameAndNothingElse)
{
    const auto table = EventNameTable();
    ASSERT_EQ(table.size(), 108u);
    for (const TEventName &entry : table)
        EXPECT_EQ(FindEventByName(entry.name), entry.id) << entry.name;
    // Settings files store events by number, so these ids have to stay as they are or saved
    // settings would point to other events.
    EXPECT_EQ(FindEventByName("TYPE_CAPSLOCK"), 12420);
    EXPECT_EQ(FindEventByName("TYPE_KEY_9"), 12209);
    for (const char *absent : {"TW_1_KEY_01", "delete", "", "ZZZ", "AAA"})
        EXPECT_EQ(FindEventByName(absent), -1) << absent;
}

// Only 68 of the 108 named events have a display text. The first and last ids pin down the two
// ends of the list.
TEST(EventDisplayTextsTest, ListsTheEventsWithTextsInIdOrder)
{
    const auto texts = EventDisplayTexts();
    ASSERT_EQ(texts.size(), 68u);
    EXPECT_EQ(texts.front(), (std::pair<AnsiString, int32_t>{"Program start", 200}));
    EXPECT_EQ(texts.back().second, 15000);
    const auto keystroke = std::find_if(texts.begin(), texts.end(),
                                        [](auto &t) { return t.second == evTypeDefaultKey; });
    // Stops the test when the entry is missing, because the next line dereferences the iterator.
    ASSERT_NE(keystroke, texts.end());
    EXPECT_EQ(keystroke->first, "Keystroke");
}

// Reads a scheme stored with the test data instead of one built by the helpers, so the reader is
// not checked only against files the tests write themselves. The set has 4 keys, and 'q' has code
// 113, so 113 mod 4 = 1 selects key 02.
TEST_F(SoundSchemeTest, StoredTypewriterSchemePlaysItsKeys)
{
    manager.Settings().SchemeFile = platform::Utf8ToWide(QM_TEST_DATA_DIR "/sounds/Typewriter.qsn");
    manager.LoadScheme();
    ASSERT_EQ(manager.Scheme().TypewriterSets(), 1);
    EXPECT_EQ(manager.Scheme().TypewriterKeys(1), 4);
    EXPECT_TRUE(manager.Scheme().HasEvent(evDelete));
    manager.SetLastTypedKey('q');
    EXPECT_TRUE(manager.PlayEvent(evTypeDefaultKey));
    EXPECT_TRUE(manager.PlayEvent(evTypeBreak));
    EXPECT_TRUE(manager.PlayEvent(evMarginBell));
    EXPECT_EQ(Started(), 3u);
}

// The exit sound lasts one second and the start sound ten. The clock moves only when told to, so
// the elapsed time measured here is the time PlayEventToEnd itself waited.
TEST_F(SoundSchemeTest, ExitSoundPlaysToItsEndWithinItsLimit)
{
    UseScheme({{"EXIT", TaggedWave('e', 8000)}, {"START", TaggedWave('s', 80000)}});
    const int64_t start = clock.NowMs();
    manager.PlayEventToEnd(evProgramExit, 5000);
    EXPECT_FALSE(output.sounds.back()->Playing());
    // The wait covers the whole second, and it may run over by less than two refill steps because
    // the end is noticed only at a step.
    EXPECT_GE(clock.NowMs() - start, 1000);
    EXPECT_LT(clock.NowMs() - start, 1000 + 2 * kAudioRefillMs);
    const int64_t longStart = clock.NowMs();
    manager.PlayEventToEnd(evProgramStart, 2000);
    // With a limit of 2000 ms, the ten-second sound must be given up within one refill step after
    // the limit, so a long sound cannot hold up the program.
    EXPECT_LT(clock.NowMs() - longStart, 2000 + kAudioRefillMs) << "a long sound is cut short";
}
