#pragma once
// The texts that show a hot key in menus, hints and dialogs, from the UI text catalogue.
#include "docwindow/hotkeys/THotKeyValue.h"
#include "platform/StringTypes.h"

// "Ctrl+Alt+Shift+K", "Ctrl+K, Y"; empty for 0.
AnsiString HotKeyToText(THotKeyValue value);
// "text (key)", or whichever of the two is not empty.
AnsiString AppendHotKeyText(const AnsiString &text, THotKeyValue value);
