#pragma once
// The document state flags that passes over a whole document set: the spelling hooks held
// off while the pass edits, and the pass itself, which page fields wait for.
#include "document/DocStateFlags.h"

enum : TStateFlag
{
    sfSpellingHooksSuspended = 98, // edits schedule no spelling recheck
    sfBackgroundPass = 116,
};
