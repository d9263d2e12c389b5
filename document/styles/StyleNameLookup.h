#pragma once
// Built-in style ids by name: by the names shown to the user and by the canonical names
// that files carry. Both lookups are case-blind.
#include "foundation/text/BuiltInStyleNames.h"

#include <string_view>

// -1 when the name is not a built-in style's.
TBuiltInStyleId StyleIdFromDisplayName(std::u16string_view name);
TBuiltInStyleId StyleIdFromCanonicalName(std::u16string_view name);
// Builds both lists again, after the UI texts are bound to the user's language.
void BuildStyleNameLookups();
