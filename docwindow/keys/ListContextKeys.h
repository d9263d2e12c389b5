#pragma once
// Backspace and Tab at the start of a list item: with the editing option that lets them
// change levels they promote and demote the item; otherwise Backspace takes the item out
// of its list.
#include <cstdint>

class TDoc;

// The editing option bit that gives Backspace and Tab the level commands.
constexpr uint32_t kEditFlagListLevelKeys = 0x400;

// True when the key was handled.
bool HandleListContextKey(TDoc &doc, uint8_t shift, uint8_t key);
