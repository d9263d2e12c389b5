#include "forms/GuiPalette.h"
#include "forms/TGUIColorPal.h"
#include "forms/TGUIColorPalComboBox.h"
#include "forms/TUpDownEdit.h"
#include "forms/TValEdit.h"
#include "foundation/MessageBox.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/TOptionsHolder.h"
#include "tests/forms/TestApplication.h"
#include "tests/support/ManualClock.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Takes the place of the message window: it keeps the text and answers 1 at once, so a failed
// validation doesn't wait for a user.
class RecordingMessages : public MessageBoxPresenter
{
public:
    std::optional<int32_t> Show(TMessageBoxModel &model) override
    {
        texts.push_back(model.Text());
        return 1;
    }
    std::vector<AnsiString> texts;
};

// Counts the colour modes applied to the windows.
class CountedRecolors : public ColorModeWindows
{
public:
    void Recolor() override { ++count; }
    int count = 0;
};

// The application's palette follows the colour mode, as in the program.
class PaletteRecolor : public ColorModeWindows
{
public:
    void Recolor() override { ApplyGuiColorsToApplication(); }
};

class SmallControlsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApplication();
        // The expected texts, such as \"1.5\", have a decimal point, which a system locale with a
        // decimal comma would not give.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        savedColor = CurrentGuiBaseColor();
    }
    void TearDown() override
    {
        SetCurrentGuiBaseColor(savedColor);
        QLocale::setDefault(QLocale::system());
    }

    uint32_t savedColor = 0;
};

TEST_F(SmallControlsTest, ValEditKeepsTextAndValueInStep)
{
    TValEdit edit;
    // Values are whole hundredths of the number shown, so this allows up to 10 and the 150 set
    // below reads 1.5.
    edit.Rules().Max = 1000;
    int changes = 0;
    edit.OnValChange = [&changes] { ++changes; };
    edit.SetValue(150);
    EXPECT_EQ(edit.text(), "1.5");
    EXPECT_EQ(changes, 1);
    edit.SetValue(1001); // outside the range: ignored
    EXPECT_EQ(edit.Value(), 150);

    edit.setText("0.25");
    EXPECT_EQ(edit.Value(), 25);
    edit.setText("junk"); // an invalid text leaves the value
    EXPECT_EQ(edit.Value(), 25);

    // Blank empties only the text. The value of 25 stays behind it, which is how SetBlank(false)
    // can write 0.25 again.
    edit.SetBlank(true);
    EXPECT_TRUE(edit.Blank());
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.Value(), 25);
    EXPECT_TRUE(edit.ValidateOrBlank());
    edit.SetBlank(false);
    EXPECT_EQ(edit.text(), "0.25");
}

TEST_F(SmallControlsTest, ValEditValidationWarnsWithTheRange)
{
    RecordingMessages messages;
    // Declared after messages, so it is destroyed first and the slot doesn't keep a presenter that
    // is gone.
    ScopedService<MessageBoxPresenter> installed(MessageBoxSlot(), messages);
    TValEdit edit;
    const struct
    {
        const char *text;
        bool valid;
        const char *message;
    } cases[] = {
        {"1", true, nullptr},
        {"101", false, "The number must be between 0 and 1."},
        {"x", false, "The specified number is invalid."},
    };
    for (const auto &c : cases) {
        messages.texts.clear();
        edit.setText(c.text);
        EXPECT_EQ(edit.Validate(), c.valid) << c.text;
        if (c.message)
            EXPECT_EQ(messages.texts, std::vector<AnsiString>{c.message}) << c.text;
        else
            EXPECT_TRUE(messages.texts.empty()) << c.text;
    }
}

TEST_F(SmallControlsTest, UpDownEditStepsByKeysAndButtons)
{
    QWidget form;
    auto *edit = new TUpDownEdit(&form);
    edit->Rules().Max = 1000;
    edit->setGeometry(10, 20, 70, 22);
    form.show();
    // right() is the last pixel inside the edit, 10 + 70 - 1 = 79, so the buttons start at 81 and
    // one pixel stays free between them.
    EXPECT_EQ(edit->UpDown()->geometry().left(), edit->geometry().right() + 2);
    EXPECT_EQ(edit->UpDown()->geometry().top(), 20);
    EXPECT_EQ(edit->UpDown()->height(), 22);

    // Arrow keys step by 10 and page keys by 100, counted from the value cut down to a whole step.
    // Up from 25 gives 20 + 10 = 30, but Down gives 20 - 10 = 10. Page Down from 150 gives 100 -
    // 100 = 0. Down from 5 would give -10 and is held at 0.
    const struct
    {
        int key;
        int32_t from;
        int32_t to;
    } cases[] = {
        {Qt::Key_Up, 25, 30},       {Qt::Key_Down, 25, 10},     {Qt::Key_PageUp, 25, 100},
        {Qt::Key_PageUp, 150, 200}, {Qt::Key_PageDown, 150, 0}, {Qt::Key_Up, 995, 1000},
        {Qt::Key_Down, 5, 0},
    };
    for (const auto &c : cases) {
        edit->SetValue(c.from);
        QTest::keyClick(edit, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(edit->Value(), c.to) << c.key << " from " << c.from;
    }

    edit->setText("+0.3");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "+0.4"); // the sign typed stays

    edit->setEnabled(false);
    EXPECT_FALSE(edit->UpDown()->isEnabled());
}

TEST_F(SmallControlsTest, TrackBarDragAppliesOnce200MsAfterTheLastMove)
{
    ManualClock clock;
    clock.Advance(1000);
    SetCurrentGuiBaseColor(0xFFFFFF);
    CountedRecolors recolors;
    const ScopedService<ColorModeWindows> installed(ColorModeWindowsSlot(), recolors);
    // A reference, so each check below reads the current count.
    const int &applied = recolors.count;
    TGUIColorPal pal;
    QSlider *red = pal.TrackBars[0];
    // The sliders hold the negated channel: -255 to -160 stands for 255 down to 160, the range
    // open to a light colour.
    EXPECT_EQ(red->minimum(), -255);
    EXPECT_EQ(red->maximum(), -160);
    // Each move comes 50 ms after the last and starts the wait again, so the first move's 200 ms
    // run out without a recolouring.
    for (int position : {-250, -240, -230, -220}) {
        red->setValue(position);
        clock.Advance(50);
    }
    // Red is the lowest byte: 220 is 0xDC, with green and blue still at 0xFF.
    EXPECT_EQ(CurrentGuiBaseColor(), 0xFFFFDCu); // red 220 at once, recolouring waits
    clock.Advance(140);                          // 190 ms after the last move
    EXPECT_EQ(applied, 0);
    clock.Advance(20);
    EXPECT_EQ(applied, 1);
    clock.Advance(500);
    EXPECT_EQ(applied, 1);

    // A swatch and the Dark button apply on the next tick.
    pal.DarkSwatches[3]->OnClick();
    clock.Advance(10);
    EXPECT_EQ(applied, 2);
    EXPECT_TRUE(pal.DarkBtn->isChecked());
    // The slider ranges change with the mode, so a dark colour's channel goes no higher than 80.
    EXPECT_EQ(pal.TrackBars[2]->minimum(), -80);
    pal.LightBtn->click();
    clock.Advance(10);
    EXPECT_EQ(CurrentGuiBaseColor(), 0xFFFFDCu); // back to the last light colour
    EXPECT_EQ(applied, 3);
}

// The page colour a light mode leaves to the system is read after the program's palette
// is light again; read before, it kept the dark mode's black.
TEST_F(SmallControlsTest, LeavingTheDarkModeGivesThePageBackItsLightColour)
{
    PaletteRecolor recolor;
    const ScopedService<ColorModeWindows> installed(ColorModeWindowsSlot(), recolor);
    TColorModeState &modes = GetOptionsHolder().ColorScheme.ColorModes;
    const uint8_t saved = modes.Current;
    // A reference to the live palette, so the same name shows the new colour after each
    // ApplyColorModeToUI.
    const TColorPalette &palette = ColorManager().CurrentPalette();
    modes.Current = kDarkColorMode;
    ApplyColorModeToUI();
    EXPECT_NE(palette.Color(csPageBackground), 0xFFFFFFu);
    modes.Current = kLightColorMode;
    ApplyColorModeToUI();
    EXPECT_EQ(palette.Color(csPageBackground), 0xFFFFFFu);
    // The mode belongs to the shared options. Setting it back is not enough: it must be applied
    // too, or later tests would find the palette of another mode.
    modes.Current = saved;
    ApplyColorModeToUI();
}

TEST_F(SmallControlsTest, ClosingThePanelAppliesAWaitingChange)
{
    ManualClock clock;
    CountedRecolors recolors;
    const ScopedService<ColorModeWindows> installed(ColorModeWindowsSlot(), recolors);
    const int &applied = recolors.count;
    {
        TGUIColorPal pal;
        // The clock is never advanced in this test, so the wait can't run out and only the panel's
        // destructor can apply the change.
        pal.TrackBars[1]->setValue(-200);
        EXPECT_EQ(applied, 0);
    }
    EXPECT_EQ(applied, 1);
}

TEST_F(SmallControlsTest, ColourPopupHidesOnEscAndOnAClickOutside)
{
    ManualClock clock;
    QWidget window;
    window.resize(400, 400);
    auto *combo = new TGUIColorPalComboBox(&window);
    combo->setGeometry(10, 10, 120, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    combo->showPopup();
    ASSERT_TRUE(combo->Form()->isVisible());
    // The combo box is 24 pixels high, so its point (0, 24) is where the popup has to begin,
    // directly below it.
    EXPECT_EQ(combo->Form()->geometry().topLeft(), combo->mapToGlobal(QPoint(0, 24)));
    // The key goes to a button inside the panel, not to the popup itself, so Esc has to work
    // wherever the focus is in it.
    QTest::keyClick(combo->Form()->Pal()->LightBtn, Qt::Key_Escape);
    EXPECT_FALSE(combo->Form()->isVisible());

    combo->showPopup();
    ASSERT_TRUE(combo->Form()->isVisible());
    // Sent to the native window rather than to a widget, so the click takes Qt's usual way through
    // an open popup.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(390, 390));
    EXPECT_FALSE(combo->Form()->isVisible());
}

} // namespace
