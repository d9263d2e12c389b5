#pragma once
// The string tables of a DOC file (bookmark names, association strings): the extended
// form of a Word 97-2003 file (0xFFFF, then UTF-16 strings), else strings of a length
// byte and 8-bit characters in code page 1252. Each string's extra data are skipped.
#include "platform/StringTypes.h"

#include <cstddef>
#include <string_view>
#include <vector>

// At most maxCount strings, never past the table's end.
std::vector<WideString> DocReadStringTable(std::string_view table, bool word97, size_t maxCount);
