// The Sounds dialog's model on the recording sound output: edits apply at once, Cancel
// restores the settings the dialog opened with.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/SoundFixtures.h"

#include "foundation/ProgramEventIds.h"
#include "services/dialogs/SoundSettingsModel.h"
#include "services/sounds/TSoundManager.h"

#include <gtest/gtest.h>

using namespace sound_fixtures;

// Members are built from top to bottom and destroyed in reverse, so the clock and the output exist
// before the manager and outlive it. Keep the manager last.
class SoundsDialogModelTest : public ScratchFolders
{
protected:
    WideString Write(const std::string &name, const std::string &bytes)
    {
        WriteFile(root_ + "/" + name, bytes);
        return W(root_ + "/" + name);
    }
    // Searches the model's own event list, so a returned index is a row number fit for Select and
    // RowGlyph. It gives -1 when the event is not listed.
    int32_t RowOf(int32_t event, const SoundSettingsModel &model)
    {
        const auto &events = model.Events();
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].second == event)
                return static_cast<int32_t>(i);
        return -1;
    }
    // The tag is the first byte written to the newest sound, which tells the tests which
    // TaggedWave was played. It is 0 while nothing has been played.
    char LastTag() const { return output.sounds.empty() ? 0 : output.sounds.back()->written[0]; }

    ManualClock clock;
    RecordingAudioOutput output;
    TSoundManager manager;
};

TEST_F(SoundsDialogModelTest, CancelRestoresSchemeVolumeAndOverrides)
{
    // Both schemes define the same event with different tags, so the byte heard shows which scheme
    // is in force.
    const WideString first = Write("first.qsn", Scheme({{"COPY", TaggedWave('1')}}));
    const WideString second = Write("second.qsn", Scheme({{"COPY", TaggedWave('2')}}));
    const WideString wav = Write("paste.wav", TaggedWave('p'));
    // The scheme and the override must be in place before the model is built, because that is the
    // state Cancel is checked against.
    manager.Settings().SchemeFile = first;
    manager.Settings().SetOverride(evCut, wav);
    SoundSettingsModel model(manager);
    EXPECT_EQ(model.Events().front().second, evTypeDefaultKey) << "Keystroke comes first";
    EXPECT_EQ(model.SchemeText(), u"first.qsn");

    model.SetScheme(second);
    model.SetVolume(3);
    // SetCustomSound and ClearCustomSound act on the selected row, so Select has to come first.
    // Paste gains an override here and Cut loses one, which makes Cancel undo a change in both
    // directions.
    model.Select(RowOf(evPaste, model));
    model.SetCustomSound(wav);
    model.Select(RowOf(evCut, model));
    model.ClearCustomSound();
    EXPECT_EQ(model.SchemeText(), u"second.qsn");
    // Played through the manager and not the model, to show that the edits reach the settings the
    // rest of the program uses.
    EXPECT_TRUE(manager.PlayEvent(evCopy));
    EXPECT_EQ(LastTag(), '2') << "changes apply while the dialog is open";

    model.Cancel();
    EXPECT_EQ(manager.Settings().SchemeFile, first);
    EXPECT_EQ(manager.Settings().Volume, kDefaultSoundVolume);
    EXPECT_EQ(manager.Settings().GetOverride(evCut), wav);
    EXPECT_TRUE(manager.Settings().GetOverride(evPaste).empty());
    clock.Advance(100);
    EXPECT_TRUE(manager.PlayEvent(evCopy));
    EXPECT_EQ(LastTag(), '1');
}

TEST_F(SoundsDialogModelTest, PlayAfterDisableAllStillPlaysAndStateShowsIt)
{
    manager.Settings().SchemeFile = Write("s.qsn", Scheme({{"COPY", TaggedWave('c')}}));
    SoundSettingsModel model(manager);
    const int32_t copy = RowOf(evCopy, model);
    // The glyph combines two facts, whether the event has a sound and whether it is enabled. The
    // scheme only covers Copy, so Paste shows the row without a sound in both states.
    EXPECT_EQ(model.RowGlyph(copy), sgScheme);
    EXPECT_EQ(model.RowGlyph(RowOf(evPaste, model)), sgNone);
    model.DisableAll();
    EXPECT_EQ(model.RowGlyph(copy), sgSchemeDisabled);
    EXPECT_EQ(model.RowGlyph(RowOf(evPaste, model)), sgDisabledWithoutSound);
    model.Select(copy);
    EXPECT_FALSE(model.EventEnabled());
    EXPECT_TRUE(model.PlayEnabled());
    // Play returns an empty optional on success and the error text on failure.
    EXPECT_EQ(model.Play(), std::nullopt);
    EXPECT_EQ(LastTag(), 'c');
    EXPECT_FALSE(manager.PlayEvent(evCopy)) << "still disabled outside the Play button";
    model.ToggleEnabled();
    EXPECT_TRUE(model.EventEnabled());
    model.EnableAll();
    EXPECT_TRUE(manager.Settings().DisabledEvents.empty());
}

TEST_F(SoundsDialogModelTest, PlayReportsMissingAndUnplayableSounds)
{
    SoundSettingsModel model(manager);
    model.Select(RowOf(evCopy, model));
    EXPECT_EQ(model.Play(), "Unable to play sound.");
    model.SetCustomSound(u"/nonexistent/copy.wav");
    // The glyph follows the presence of an override, not whether its file can be opened.
    EXPECT_EQ(model.RowGlyph(RowOf(evCopy, model)), sgOverride);
    EXPECT_EQ(model.Play(), "Cannot open file \"/nonexistent/copy.wav\".");
    // This file exists but ends after its twelve header bytes, so it fails as unplayable and not
    // as missing.
    model.SetCustomSound(Write("bad.wav", "RIFF????WAVE"));
    EXPECT_EQ(model.Play(), "Unable to play sound.");
}

using Sounds = std::vector<std::pair<std::string, std::optional<std::string>>>;

TEST_F(SoundsDialogModelTest, TypewriterListNeedsTwoSets)
{
    // Two keys of the same set still count as one set. It takes a TW_2 name to bring the count to
    // two.
    Sounds oneSet = {{"TW_1_KEY_01", TaggedWave('a')}, {"TW_1_KEY_02", TaggedWave('b')}};
    manager.Settings().SchemeFile = Write("one.qsn", Scheme(oneSet));
    SoundSettingsModel model(manager);
    EXPECT_EQ(model.TypewriterCount(), 1);
    EXPECT_FALSE(model.TypewriterEnabled());
    Sounds twoSets = oneSet;
    twoSets.emplace_back("TW_2_KEY_01", TaggedWave('x'));
    model.SetScheme(Write("two.qsn", Scheme(twoSets)));
    EXPECT_EQ(model.TypewriterCount(), 2);
    EXPECT_TRUE(model.TypewriterEnabled());
    // Starts away from the first row, so that the jump back to row 0 on choosing a set can be
    // seen.
    model.Select(3);
    model.ChooseTypewriter(1);
    EXPECT_EQ(model.Selected(), 0);
    // The list index counts from 0 and the stored set number from 1, so index 1 is stored as set
    // 2.
    EXPECT_EQ(manager.Settings().TypewriterSet, 2);
    EXPECT_EQ(model.TypewriterIndex(), 1);
    EXPECT_EQ(LastTag(), 'x') << "the set's key sample for \"A\" is heard";
    model.RemoveScheme();
    EXPECT_EQ(model.SchemeText(), u"(None)");
    EXPECT_FALSE(model.RemoveEnabled());
    // Without a scheme the list still has one entry, the same count as with a single set.
    EXPECT_EQ(model.TypewriterCount(), 1);
}

TEST_F(SoundsDialogModelTest, VolumePreviewPlays200MsAfterTheLastChange)
{
    manager.Settings().SchemeFile = Write("s.qsn", Scheme({{"UNDO", TaggedWave('u')}}));
    SoundSettingsModel model(manager);
    model.Select(RowOf(evCopy, model)); // no sound: the first listed event with one plays
    model.SetVolume(4);
    EXPECT_EQ(model.VolumeText(), "Sound volume: 40%");
    // The second change restarts the wait. Changes fall at 0 and 150 ms; the tick at 300 ms is 150
    // ms after the last one and stays silent, and the tick at 350 ms completes the 200 ms.
    clock.Advance(150);
    model.Tick();
    model.SetVolume(5);
    clock.Advance(150);
    model.Tick();
    EXPECT_TRUE(output.sounds.empty());
    clock.Advance(50);
    model.Tick();
    ASSERT_EQ(output.sounds.size(), 1u);
    EXPECT_EQ(LastTag(), 'u');
    // The preview uses the volume of the last change, 5, and not the 4 that was set first.
    EXPECT_NEAR(output.sounds[0]->volume, VolumeFactor(5), 1e-9);
    clock.Advance(500);
    model.Tick();
    EXPECT_EQ(output.sounds.size(), 1u) << "one preview per change";
}
