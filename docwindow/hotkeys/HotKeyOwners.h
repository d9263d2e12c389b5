#pragma once
// Taking a hot key from the item that has it, so that another item can have it: a command,
// then a complex command (font, size, colour), then a Format Palette item, then a symbol.
// The user is asked first, with a description of the owner.
#include "docwindow/hotkeys/THotKeyManager.h"
#include "platform/StringTypes.h"

#include <functional>

// ask gets the owner's description and answers Yes (true) or No. False when the user
// said No; true when the key was free or has been taken.
bool TakeHotKeyFromOwner(THotKeyManager &manager, THotKeyValue key,
                         const std::function<bool(const AnsiString &owner)> &ask);
