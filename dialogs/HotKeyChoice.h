#pragma once
// The check behind OK of the "Hot Key" dialog: a reserved key is refused, a key that
// already does something (a command, a complex command, a Format Palette item, a symbol,
// asked in that order) is taken from its owner only when the user agrees.
#include "docwindow/hotkeys/THotKeyValue.h"
#include "platform/StringTypes.h"

class THotKeyManager;

// True when the dialog may close with the key. An unchanged or cleared key asks nothing.
bool AcceptHotKeyChoice(THotKeyManager &keys, THotKeyValue opened, THotKeyValue chosen,
                        const AnsiString &itemName);
