#pragma once
// The two string kinds of the system: 8-bit strings hold UTF-8 text or raw bytes
// (UI texts, settings values), wide strings hold UTF-16 (paths, document text).
#include <string>

using AnsiString = std::string;
using WideString = std::u16string;
using WideChar = char16_t;
