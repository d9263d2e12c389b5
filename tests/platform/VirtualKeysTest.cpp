/*
 * Checks how Qt key events become Windows virtual key codes with a shift state, and how such a
 * code gets a display name. Events are built by hand and passed straight to the conversion, so no
 * window or focus is needed, but the GUI application must exist first.
 */
#include "platform/keyboard/VirtualKeys.h"

#include "GuiAppFixture.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds a key press without text, so the result comes from the Qt key and the modifiers alone.
KeyStroke StrokeOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers);
    return KeyStrokeFromEvent(event);
}

} // namespace

TEST(VirtualKeys, QtKeyEventsMapToVirtualKeysAndShiftState)
{
    struct Case
    {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        uint8_t shift;
        uint8_t key;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Qt reports the character typed, while a virtual key names the key itself, so shifted signs
    // go back to their key: ! gives '1' and ) gives '0'. The keypad modifier chooses between keys
    // but never shows in the shift state: an asterisk is VK_MULTIPLY with it and Shift+8 without.
    // The 7 is Shift, Ctrl and Alt together. A key with no counterpart gives 0.
    const Case cases[] = {
        {Qt::Key_S, Qt::ControlModifier, kShiftStateCtrl, 'S'},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 7, 'K'},
        {Qt::Key_7, none, 0, '7'},
        {Qt::Key_Exclam, Qt::ShiftModifier, kShiftStateShift, '1'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, kShiftStateShift, '0'},
        {Qt::Key_Underscore, Qt::ShiftModifier, kShiftStateShift, VK_OEM_MINUS},
        {Qt::Key_Minus, none, 0, VK_OEM_MINUS},
        {Qt::Key_Plus, Qt::ShiftModifier, kShiftStateShift, VK_OEM_PLUS},
        {Qt::Key_Equal, none, 0, VK_OEM_PLUS},
        {Qt::Key_BraceLeft, Qt::ShiftModifier, kShiftStateShift, VK_OEM_4},
        {Qt::Key_Greater, Qt::ShiftModifier, kShiftStateShift, VK_OEM_PERIOD},
        {Qt::Key_Backtab, Qt::ShiftModifier, kShiftStateShift, VK_TAB},
        {Qt::Key_Enter, keypad, 0, VK_RETURN},
        {Qt::Key_F1, none, 0, VK_F1},
        {Qt::Key_F24, none, 0, VK_F24},
        {Qt::Key_5, keypad, 0, VK_NUMPAD5},
        {Qt::Key_0, keypad | Qt::AltModifier, kShiftStateAlt, VK_NUMPAD0},
        {Qt::Key_Asterisk, keypad, 0, VK_MULTIPLY},
        {Qt::Key_Asterisk, Qt::ShiftModifier, kShiftStateShift, '8'},
        {Qt::Key_Slash, keypad, 0, VK_DIVIDE},
        {Qt::Key_Minus, keypad, 0, VK_SUBTRACT},
        {Qt::Key_Period, keypad, 0, VK_DECIMAL},
        {Qt::Key_Home, keypad, 0, VK_HOME},
        {Qt::Key_Clear, keypad, 0, VK_CLEAR},
        {Qt::Key_AltGr, none, 0, VK_RMENU},
        {Qt::Key_unknown, none, 0, 0},
    };
    EnsureGuiApp(); // key events refer to the application's keyboard device
    for (const Case &c : cases) {
        const KeyStroke stroke = StrokeOf(c.qtKey, c.modifiers);
        EXPECT_EQ(stroke.shift, c.shift) << std::hex << c.qtKey;
        EXPECT_EQ(stroke.key, c.key) << std::hex << c.qtKey;
    }
    // Modifier keys pressed by themselves have codes too.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Control, false), VK_CONTROL);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Alt, false), VK_MENU);
}

TEST(VirtualKeys, NamesComeFromTheKeyOrItsCharacter)
{
    EnsureGuiApp();
    EXPECT_EQ(VirtualKeyName('Q'), "Q");
    EXPECT_EQ(VirtualKeyName('4'), "4");
    // Function keys are numbered in a row, so nine past F1 is F10.
    EXPECT_EQ(VirtualKeyName(VK_F1 + 9), "F10");
    EXPECT_EQ(VirtualKeyName(VK_OEM_COMMA), ",");
    EXPECT_EQ(VirtualKeyName(VK_OEM_7), "'");
    EXPECT_EQ(VirtualKeyName(VK_DECIMAL), ".");
    // Not a named key code here but the ASCII code of the equals sign, which is named by its
    // character.
    EXPECT_EQ(VirtualKeyName(0x3D), "=");
    // Only some name is required, as its wording is not fixed here.
    EXPECT_FALSE(VirtualKeyName(VK_CAPITAL).empty());
    // A code without a name gives an empty string, not a placeholder.
    EXPECT_EQ(VirtualKeyName(0xFF), "");
}
