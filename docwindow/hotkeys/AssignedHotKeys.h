#pragma once
// The lines of the Assigned Hot Keys window: every key that does something and what it
// does, as the tables stand now (changes of an open Hot Keys dialog included).
#include "platform/StringTypes.h"

#include <vector>

class THotKeyManager;

struct TAssignedHotKeyLine
{
    AnsiString Text;   // the key text, a TAB, the name
    bool User = false; // not one of the command's default keys: shown in bold
};

// Commands by category, complex-command keys, symbol keys and Format Palette items (the
// first never), each line once, sorted by text without regard to case.
std::vector<TAssignedHotKeyLine> ListAssignedHotKeys(const THotKeyManager &manager);
// All lines joined by CR LF, as they go to the clipboard.
AnsiString AssignedHotKeysText(const std::vector<TAssignedHotKeyLine> &lines);
// Case-blind order of two UTF-8 texts, as sorted lists show names.
bool TextLessIgnoringCase(const AnsiString &a, const AnsiString &b);
