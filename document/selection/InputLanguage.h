#pragma once
// The language that typed and inserted text takes: the clipboard's locale for pasted text,
// else the format's language unless the keyboard layout says otherwise, and over all of it
// the document's default language.
#include "document/DocStateFlags.h"

#include <cstdint>

class TDoc;

enum : TStateFlag
{
    sfTextFromClipboard = 45,  // inserted text comes from the clipboard: its locale counts
    sfKeepCallerLanguage = 47, // inserted text keeps the language the caller gave
};

// -1 when sfKeepCallerLanguage leaves the caller's value; kUnsetCharAttr when neither the
// format nor the keyboard layout tells one.
int32_t GetInputLanguage(TDoc &doc);
