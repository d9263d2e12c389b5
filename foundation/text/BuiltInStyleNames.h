#pragma once
// The canonical English names of the built-in styles, written as they stand into files.
#include <cstdint>

// -1 for a user style, otherwise an index into the built-in name table.
using TBuiltInStyleId = int32_t;
constexpr int kBuiltInStyleCount = 92;
// The display names are UI texts in id order, from kTextNormal on.

// The canonical name of a built-in id; "" for any other number.
const char *BuiltInStyleName(TBuiltInStyleId id);
