#pragma once
// Classes of virtual keys that the document window's key handlers tell apart.
#include "platform/keyboard/VirtualKeys.h"

#include <cstdint>

// Shift, Ctrl and Alt.
inline bool IsModifierKey(uint8_t key)
{
    return key >= platform::VK_SHIFT && key <= platform::VK_MENU;
}

// PgUp, PgDn, End, Home and the arrows.
inline bool IsCaretKey(uint8_t key)
{
    return key >= platform::VK_PRIOR && key <= platform::VK_DOWN;
}
