// The key messages THotKeyManager takes from the windows: plain key-downs, and the keys
// that come with Alt, which also carry Alt+numpad character entry and the Alt+X hand-off.
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/keys/KeyClasses.h"
#include "embedded/CommandIds.h"
#include "platform/keyboard/VirtualKeys.h"

using namespace platform;

namespace {

constexpr uint8_t kConsumed = 1;

bool IsNumpadDigit(uint8_t key)
{
    return key >= VK_NUMPAD0 && key <= VK_NUMPAD9;
}

// With NumLock off the keypad's digit keys send these codes.
bool IsNumpadDigitWithoutNumLock(uint8_t key)
{
    return key == VK_CLEAR || (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT;
}

} // namespace

bool THotKeyManager::CNKeyDown(uint8_t shift, uint8_t key)
{
    if (key == VK_ESCAPE && targets_ && targets_->IsFullScreen()) {
        if (commands_)
            commands_->ExecuteCommand(kCmdFullScreen);
        return true;
    }
    return HandleKey(shift, key);
}

bool THotKeyManager::WMSysKeyDown(uint8_t shift, uint8_t key, bool numLockOn)
{
    // Cleared on every system key-down, so the flag covers just the character message of an Alt+X
    // that was inserted below.
    Flags &= ~kConsumed;
    const bool altOnly = (shift & kShiftStateAlt) && !(shift & kShiftStateShift);
    NumpadAltKey = altOnly && (numLockOn ? IsNumpadDigit(key) : IsNumpadDigitWithoutNumLock(key));
    const bool inDocument = altOnly && targets_ && targets_->HasActiveDocument();
    if (key == 'X') {
        AltCodeActive = false;
        if (!inDocument)
            return false;
        // A command assigned to this key goes first; without one, X goes to the document.
        if (CommandOfKey(MakeHotKey(shift, key)) >= 0)
            return HandleKey(shift, key);
        // Makes WMSysChar return false for this stroke's character, which would otherwise reach
        // HandleKey as well.
        Flags |= kConsumed;
        targets_->InsertTextString("X");
        return true;
    }
    if (inDocument && numLockOn && IsNumpadDigit(key)) {
        // The first digit of an entry drops the digits of the last one. Alt with keypad 6 and 5
        // collects "65", which WMSysKeyUp hands over when Alt is released.
        if (!AltCodeActive)
            AltCodeDigits.clear();
        AltCodeActive = true;
        AltCodeDigits += static_cast<char>('0' + key - VK_NUMPAD0);
        return true;
    }
    // Another key abandons the entry, so releasing Alt then inserts nothing.
    AltCodeActive = false;
    return !IsModifierKey(key) && HandleKey(shift, key);
}

bool THotKeyManager::WMSysKeyUp(uint8_t key)
{
    // While digits are being collected, the release of each digit key counts as handled too.
    if (key != VK_MENU)
        return AltCodeActive;
    if (AltCodeActive && targets_)
        targets_->InsertTextString(AltCodeDigits);
    AltCodeActive = false;
    return false;
}

bool THotKeyManager::WMSysChar(uint8_t shift, char16_t ch)
{
    if (Flags & kConsumed)
        return false;
    // Digits and capital letters have their character code as virtual key; from 'a' upwards the
    // codes differ and need the lookup.
    const uint8_t key = ch >= u'a' ? VirtualKeyOfCharacter(ch) : static_cast<uint8_t>(ch);
    return HandleKey(shift, key);
}
