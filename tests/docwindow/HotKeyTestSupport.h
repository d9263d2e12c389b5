#pragma once
// Key values for the hot key tests, written the way people read them, and a look into the
// override buffer.
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/hotkeys/THotKeyValue.h"
#include "foundation/TMemory.h"
#include "platform/keyboard/VirtualKeys.h"

inline constexpr uint8_t kCtrl = platform::kShiftStateCtrl;
inline constexpr uint8_t kAlt = platform::kShiftStateAlt;
inline constexpr uint8_t kShift = platform::kShiftStateShift;

inline THotKeyValue Key(uint8_t shift, uint8_t key)
{
    return MakeHotKey(shift, key);
}

// Ctrl+K followed by a key.
inline THotKeyValue CtrlK(uint8_t second)
{
    return MakeHotKey(kCtrl, 'K', second);
}

// The override buffer as int32 values, trailer included.
inline std::vector<int32_t> OverrideWords(const THotKeyManager &m)
{
    std::vector<int32_t> words;
    for (int32_t o = 0; o < m.Overrides->Size(); o += 4)
        words.push_back(m.Overrides->Int32At(o));
    return words;
}
