#pragma once
// French names of the built-in styles, as French documents and field codes carry them.
#include "platform/StringTypes.h"

// The built-in style name for a French built-in style name (case-blind); empty when the
// name is none of them.
WideString FrenchStyleNameToBuiltIn(std::u16string_view name);
