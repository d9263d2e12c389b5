/*
 * Checks the caret options from the stored record up to the dialog. The model turns control values
 * into a TCaretSettings record, two functions carry that record to and from the edit options, and
 * the form shows the model and writes changes through it. ShowCaretOptions runs the form modally
 * and changes the caller's record only on OK. The form tests run on a manual clock, so blinking is
 * stepped without waiting.
 */
#include "docwindow/dialogs/CaretOptions.h"
#include "docwindow/dialogs/TCaretOptForm.h"
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/OptionRecords.h"
#include "tests/support/GuiApp.h"
#include "tests/support/ManualClock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Every colour here is neither black nor white and the three widths and sizes differ, so a change
// that lands in the wrong field, or does nothing, shows up in the comparisons.
TCaretSettings Settings()
{
    TCaretSettings settings;
    settings.Flags = 0;
    settings.InsertWidth = 3;
    settings.InsertColor = 0x0000FF;
    settings.OverwriteWidth = 5;
    settings.OverwriteColor = 0x00FF00;
    settings.IndicatorSize = 4;
    settings.IndicatorColor = 0xFF0000;
    return settings;
}

TEST(CaretOptions, ControlChangesAsTheRecordStoresThem)
{
    // Each case makes one change through the model and writes the expected result straight into a
    // plain record. All the fields are then compared, so a setter that also disturbs a
    // neighbouring field fails too.
    const struct
    {
        const char *what;
        // Plain function pointers are enough because the lambdas capture nothing.
        void (*change)(TCaretOptModel &);
        void (*expect)(TCaretSettings &);
    } cases[] = {
        {"Auto width", [](TCaretOptModel &m) { m.SetInsertWidthIndex(0); },
         [](TCaretSettings &s) { s.InsertWidth = 0; }},
        {"20 pixels", [](TCaretOptModel &m) { m.SetOverwriteWidthIndex(20); },
         [](TCaretSettings &s) { s.OverwriteWidth = 20; }},
        {"white insert caret", [](TCaretOptModel &m) { m.SetInsertColor(0xFFFFFF); },
         [](TCaretSettings &s) { s.InsertColor = 0; }},
        {"white overwrite caret", [](TCaretOptModel &m) { m.SetOverwriteColor(0xFFFFFF); },
         [](TCaretSettings &s) { s.OverwriteColor = 0; }},
        {"white indicator stays white", [](TCaretOptModel &m) { m.SetIndicatorColor(0xFFFFFF); },
         [](TCaretSettings &s) { s.IndicatorColor = 0xFFFFFF; }},
        {"indicator on", [](TCaretOptModel &m) { m.SetIndicatorOn(true); },
         [](TCaretSettings &s) { s.Flags = kCaretIndicatorOn; }},
        {"indicator size kept in 1-9", [](TCaretOptModel &m) { m.SetIndicatorSize(12); },
         [](TCaretSettings &s) { s.IndicatorSize = 9; }},
    };
    for (const auto &c : cases) {
        // A fresh model for each case keeps one change from leaking into the next.
        TCaretOptModel model(Settings());
        c.change(model);
        TCaretSettings expected = Settings();
        c.expect(expected);
        const TCaretSettings &got = model.Settings();
        EXPECT_EQ(got.Flags, expected.Flags) << c.what;
        EXPECT_EQ(got.InsertWidth, expected.InsertWidth) << c.what;
        EXPECT_EQ(got.InsertColor, expected.InsertColor) << c.what;
        EXPECT_EQ(got.OverwriteWidth, expected.OverwriteWidth) << c.what;
        EXPECT_EQ(got.OverwriteColor, expected.OverwriteColor) << c.what;
        EXPECT_EQ(got.IndicatorSize, expected.IndicatorSize) << c.what;
        EXPECT_EQ(got.IndicatorColor, expected.IndicatorColor) << c.what;
    }
}

TEST(CaretOptions, TheRecordRoundTripsThroughTheEditOptions)
{
    TEditOptions options;
    // The caret's flags and sizes are packed into these four bytes: 0x00 comes back as the insert
    // width and 0x05 as the overwrite width, while the colours have fields of their own.
    options.CaretFlags = {0x01, 0x00, 0x05, 0x01};
    options.CaretCol = 0;
    options.CaretOvrCol = 0xFF;
    options.CaretIndCol = 0xFF00;
    const TCaretSettings settings = CaretSettingsFrom(options);
    EXPECT_EQ(settings.Flags, kCaretIndicatorOn);
    EXPECT_EQ(settings.InsertWidth, 0);
    EXPECT_EQ(settings.OverwriteWidth, 5);
    EXPECT_EQ(settings.IndicatorSize, 1);
    EXPECT_EQ(settings.OverwriteColor, 0xFFu);
    TEditOptions back;
    StoreCaretSettings(settings, back);
    // The whole options are compared, and back began with default values, so storing must restore
    // the caret fields without altering any other option.
    EXPECT_EQ(back, options);
}

class CaretOptFormTest : public testing::Test
{
protected:
    // Qt widgets need an application object before the first one is constructed, and SetUp runs
    // ahead of each test body that builds a form.
    void SetUp() override { EnsureGuiApp(); }
    ManualClock clock;
};

TEST_F(CaretOptFormTest, IndicatorControlsWaitDisabledWithTheirValues)
{
    TCaretOptForm form(Settings());
    // The list index is the width in pixels, because item 0 is Auto. Width 3 therefore selects
    // index 3, and Auto plus 1 to 20 makes 21 items.
    EXPECT_EQ(form.InsCXCmbBx->currentIndex(), 3);
    EXPECT_EQ(form.InsCXCmbBx->itemText(0), "Auto");
    EXPECT_EQ(form.InsCXCmbBx->count(), 21);
    EXPECT_FALSE(form.IndTrackBar->isEnabled());
    EXPECT_FALSE(form.IndColCmbBx->isEnabled());
    EXPECT_EQ(form.IndTrackBar->value(), 4);

    form.IndChkBx->setChecked(true);
    EXPECT_TRUE(form.IndTrackBar->isEnabled());
    form.IndTrackBar->setValue(7);
    // Switching the indicator off only disables its controls. The size of 7 stays in both the
    // slider and the model, so switching it on again would find the last choice.
    form.IndChkBx->setChecked(false);
    EXPECT_FALSE(form.IndTrackBar->isEnabled());
    EXPECT_EQ(form.IndTrackBar->value(), 7);
    EXPECT_EQ(form.Model().Settings().IndicatorSize, 7);
    EXPECT_EQ(form.Model().Settings().IndicatorColor, 0xFF0000u);

    // The colours are picked on the palette; white is stored as the default colour.
    form.InsColCmbBx->Palette()->Choose(0xFFFFFF);
    EXPECT_EQ(form.Model().Settings().InsertColor, 0u);
    EXPECT_EQ(form.InsColCmbBx->Palette()->CurrentColor, 0u); // shown as stored

    // The preview blinks at the desktop's caret blink time (half of a 1 s cycle here).
    const bool phase = form.BlinkPhase();
    // Half a cycle flips the phase and the second half brings it back, so a full second ends where
    // it started.
    clock.Advance(500);
    EXPECT_NE(form.BlinkPhase(), phase);
    clock.Advance(500);
    EXPECT_EQ(form.BlinkPhase(), phase);
}

TEST_F(CaretOptFormTest, OkWritesTheRecordBackAndCancelDoesNot)
{
    for (const int32_t result : {mrOk, mrCancel}) {
        TCaretSettings settings = Settings();
        // The timer must be set before the call, since ShowCaretOptions does not return until the
        // dialog closes. The callback fires inside the dialog's own event loop, where it can
        // operate the controls.
        QTimer::singleShot(0, [result] {
            // The test holds no pointer to the form, so it finds it by type among the open
            // top-level windows.
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *form = dynamic_cast<TCaretOptForm *>(window)) {
                    // The same edit is made before either button, so only the modal result decides
                    // whether width 0 reaches the record or the old 3 remains.
                    form->InsCXCmbBx->setCurrentIndex(0);
                    form->SetModalResult(result);
                }
        });
        EXPECT_EQ(ShowCaretOptions(settings), result == mrOk);
        EXPECT_EQ(settings.InsertWidth, result == mrOk ? 0 : 3);
    }
}

} // namespace
