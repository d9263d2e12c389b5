// The Sounds dialog as a user meets it: its controls follow the model, and closing it
// with Cancel puts the settings back.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/GuiApp.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/SoundFixtures.h"

#include "forms/TDlgButtons.h"
#include "foundation/ProgramEventIds.h"
#include "services/sounds/TSoundManager.h"
#include "services/sounds/TSoundSettingsForm2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace sound_fixtures;

// Runs the real form against a manager whose sounds are recorded, so a test can compare widgets,
// settings and output.
class SoundsDialogViewTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because root_ is used below. Qt needs its application object
        // before a widget is created.
        ScratchFolders::SetUp();
        EnsureGuiApp();
        // Two typewriter sets are needed for the set list to be enabled.
        WriteFile(root_ + "/two.qsn", Scheme({{"TW_1_KEY_01", TaggedWave('a')},
                                              {"TW_2_KEY_01", TaggedWave('b')},
                                              {"COPY", TaggedWave('c')}}));
        manager.Settings().SchemeFile = W(root_ + "/two.qsn");
    }

    ManualClock clock;
    RecordingAudioOutput output;
    TSoundManager manager;
};

TEST_F(SoundsDialogViewTest, ControlsShowTheSettingsAndCancelPutsThemBack)
{
    TSoundSettingsForm2 form(manager);
    // A child widget reports itself visible only once its window is shown, so the isVisible check
    // depends on this call.
    form.show();
    EXPECT_EQ(form.SchemeEdt->text(), "two.qsn");
    EXPECT_EQ(form.EventLstBx->item(0)->text(), "Keystroke");
    EXPECT_TRUE(form.TWBox->isVisible()) << "in the Keystroke row";
    EXPECT_TRUE(form.TWBox->isEnabled());
    EXPECT_EQ(form.TWBox->count(), 2);

    QTest::mouseClick(form.DisableAllBtn, Qt::LeftButton);
    EXPECT_FALSE(form.EnableChkBx->isChecked());
    // Setting the value makes the slider emit its change signal, as dragging it would.
    form.VolBar->setValue(2);
    EXPECT_EQ(form.VolLbl->text(), "Sound volume: 20%");
    QTest::mouseClick(form.RmvBtn, Qt::LeftButton);
    EXPECT_EQ(form.SchemeEdt->text(), "(None)");
    EXPECT_FALSE(form.RmvBtn->isEnabled());

    form.DlgButtons()->Button(dbCancel)->click();
    EXPECT_EQ(manager.Settings().SchemeFile, W(root_ + "/two.qsn"));
    EXPECT_TRUE(manager.Settings().DisabledEvents.empty());
    EXPECT_EQ(manager.Settings().Volume, kDefaultSoundVolume);
}

TEST_F(SoundsDialogViewTest, TheTimerPlaysTheVolumePreview)
{
    TSoundSettingsForm2 form(manager);
    form.show();
    form.VolBar->setValue(3);
    // The preview is only noticed on a timer tick, so the wait is the delay plus one timer period.
    clock.Advance(kVolumePreviewDelayMs + kSoundsDialogTimerMs);
    ASSERT_EQ(output.sounds.size(), 1u);
    // The Copy sound is heard although the test never selects that row.
    EXPECT_EQ(output.sounds[0]->written[0], 'c');
}
