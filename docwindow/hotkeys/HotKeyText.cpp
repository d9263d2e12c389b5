/*
 * Spells out a hot key value as text: modifiers, main key, then an optional second key. A key's
 * name is looked for in a fixed table, then in the keypad and function key ranges, and last
 * through VirtualKeyName. Labels with an appended key build on the same text, so a value of 0
 * leaves a label as it is.
 */
#include "docwindow/hotkeys/HotKeyText.h"

#include "embedded/UITextIds.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/keyboard/VirtualKeys.h"

#include <array>
#include <utility>

using namespace platform;

namespace {

// Catalogue texts of the keys with a fixed name.
constexpr std::array<std::pair<uint8_t, int32_t>, 16> kKeyNameTexts{{
    {VK_BACK, 2443},
    {VK_TAB, 2444},
    {VK_RETURN, 2445},
    {VK_ESCAPE, 2446},
    {VK_SPACE, 2447},
    {VK_PRIOR, 2448},
    {VK_NEXT, 2449},
    {VK_END, 2450},
    {VK_HOME, 2451},
    {VK_LEFT, 2452},
    {VK_UP, 2453},
    {VK_RIGHT, 2454},
    {VK_DOWN, 2455},
    {VK_INSERT, 2456},
    {VK_DELETE, 2457},
    {VK_PAUSE, 2458},
}};

AnsiString KeypadKeyName(uint8_t key)
{
    // The caller has checked that key is at least VK_NUMPAD0, so this is a digit: VK_NUMPAD7 gives
    // '0' + 7, which is "7".
    if (key <= VK_NUMPAD9)
        return AnsiString(1, static_cast<char>('0' + key - VK_NUMPAD0));
    switch (key) {
    case VK_MULTIPLY:
        return "*";
    case VK_ADD:
        return "+";
    case VK_SUBTRACT:
        return "-";
    case VK_DIVIDE:
        return "/";
    default:
        // Reached for the separator and decimal keys, whose codes lie among those of the
        // operators.
        return VirtualKeyName(key);
    }
}

AnsiString KeyName(uint8_t key)
{
    for (const auto &[vk, textId] : kKeyNameTexts)
        if (vk == key)
            return GetUIText(textId);
    if (key >= VK_NUMPAD0 && key <= VK_DIVIDE)
        return FormatUIText(kTextNumPad, {KeypadKeyName(key)});
    // The keypad's 5 sends VK_CLEAR while Num Lock is off.
    if (key == VK_CLEAR)
        return FormatUIText(kTextNumPad, {"5"});
    // VK_F5 lies 4 above VK_F1, so its number is 4 + 1.
    if (key >= VK_F1 && key <= VK_F24)
        return "F" + std::to_string(key - VK_F1 + 1);
    return VirtualKeyName(key);
}

} // namespace

AnsiString HotKeyToText(THotKeyValue value)
{
    if (value == 0)
        return {};
    const uint8_t shift = HotKeyShift(value);
    AnsiString text;
    // The order is Ctrl, Alt, Shift whatever the bit values. No plus sign is added here, so the
    // catalogue texts must bring their own.
    if (shift & kShiftStateCtrl)
        text += GetUIText(kTextCtrl);
    if (shift & kShiftStateAlt)
        text += GetUIText(kTextAlt);
    if (shift & kShiftStateShift)
        text += GetUIText(kTextShift);
    text += KeyName(HotKeyKey(value));
    // The second key is named without modifiers; 0 means that the hot key has only one key.
    if (uint8_t second = HotKeySecondKey(value))
        text += ", " + KeyName(second);
    return text;
}

AnsiString AppendHotKeyText(const AnsiString &text, THotKeyValue value)
{
    const AnsiString keyText = HotKeyToText(value);
    if (keyText.empty())
        return text;
    if (text.empty())
        return keyText;
    return text + " (" + keyText + ")";
}
