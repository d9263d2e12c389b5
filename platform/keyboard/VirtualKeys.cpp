/*
 * Translates Qt key events into virtual-key codes with a shift state, characters into codes alone,
 * and codes back into names. An event's modifiers supply both the shift bits and the keypad flag;
 * its key is then tried as a keypad key, a letter or digit, a function key and last in the table.
 * Both directions search that one table and take the first matching pair, so moving a row can
 * change a result. A key without a code gives 0, a code without a name an empty string.
 */
#include "platform/keyboard/VirtualKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <array>
#include <utility>

namespace platform {

namespace {

// Qt keys with a virtual key of their own (letters and digits share their codes and are
// not listed). The first pair of a virtual key names it; the shifted symbols that follow
// map back to the key that types them on the US layout.
constexpr auto kQtKeys = std::to_array<std::pair<int, uint8_t>>({
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_AltGr, VK_RMENU},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    // Keypad keys reach this table only for the names of their own codes.
    {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Comma, VK_SEPARATOR},
    {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},
    {Qt::Key_Slash, VK_DIVIDE},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Sleep, 0x5F},
});

// The keypad's own codes for the keys that only the keypad has.
uint8_t KeypadVirtualKey(int qtKey)
{
    // Qt reports the same key for both rows of digits, so only the caller's keypad flag tells them
    // apart: Key_7 gives 0x60 + 7 = 0x67 here.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<uint8_t>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    // Both decimal signs give one code, so VK_SEPARATOR never comes out of a key event.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    default:
        // 0 sends the caller on to the ordinary lookup, as for Home or Enter on the keypad.
        return 0;
    }
}

bool IsLetterOrDigit(int qtKey)
{
    return (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9);
}

int QtKeyOfVirtualKey(uint8_t key)
{
    // The first pair wins: VK_TAB gives Key_Tab, not Key_Backtab.
    for (const auto &[qtKey, vk] : kQtKeys)
        if (vk == key)
            return qtKey;
    return 0;
}

} // namespace

uint8_t VirtualKeyFromQtKey(int qtKey, bool keypad)
{
    // This has to come before the digit test and the table, which would turn a keypad 7 into '7'
    // and a keypad plus into VK_OEM_PLUS.
    if (keypad) {
        if (uint8_t vk = KeypadVirtualKey(qtKey))
            return vk;
    }
    if (IsLetterOrDigit(qtKey))
        return static_cast<uint8_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<uint8_t>(VK_F1 + (qtKey - Qt::Key_F1));
    // A plain asterisk finds its '8' row before the VK_MULTIPLY one, so the keypad rows must stay
    // below the others.
    for (const auto &[q, vk] : kQtKeys)
        if (q == qtKey)
            return vk;
    return 0;
}

uint8_t ShiftStateFromQtModifiers(int modifiers)
{
    // Modifiers other than these three are dropped; Ctrl+Shift gives 4 + 1 = 5.
    uint8_t shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= kShiftStateShift;
    if (modifiers & Qt::AltModifier)
        shift |= kShiftStateAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= kShiftStateCtrl;
    return shift;
}

KeyStroke KeyStrokeFromEvent(const QKeyEvent &event)
{
    const int modifiers = event.modifiers().toInt();
    return {ShiftStateFromQtModifiers(modifiers),
            VirtualKeyFromQtKey(event.key(), (modifiers & Qt::KeypadModifier) != 0)};
}

bool IsSystemKeyStroke(const KeyStroke &stroke)
{
    // Alt alone (2) makes a system key, Ctrl+Alt (6) does not; the Alt key itself counts whatever
    // the shift bits.
    return stroke.key == VK_MENU ||
           ((stroke.shift & kShiftStateAlt) && !(stroke.shift & kShiftStateCtrl));
}

uint8_t VirtualKeyOfCharacter(char16_t ch)
{
    // Qt's letter keys have upper-case codes only, so an unfolded 'a' (0x61) would find nothing
    // and give 0. Both cases share a code, and whether Shift is needed is not reported.
    if (ch >= u'a' && ch <= u'z')
        return static_cast<uint8_t>(ch - u'a' + 'A');
    // Qt's codes of the printable ASCII keys are their characters.
    return ch >= 0x20 && ch < 0x7F ? VirtualKeyFromQtKey(ch, false) : 0;
}

std::string VirtualKeyName(uint8_t key)
{
    // Digits must be answered before the table, where '1' would be found as Key_Exclam and named
    // "!".
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return QKeySequence(Qt::Key_F1 + (key - VK_F1)).toString().toStdString();
    if (int qtKey = QtKeyOfVirtualKey(key))
        return QKeySequence(qtKey).toString(QKeySequence::NativeText).toStdString();
    // A code without a key of its own stands for the character it is the code of.
    if (key > 0x20 && key < 0x7F)
        return std::string(1, static_cast<char>(key));
    return {};
}

} // namespace platform
