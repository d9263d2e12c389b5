#pragma once
// The 8-bit character sets of the document formats: which Windows code page the writers
// put a character in, and the Mac Roman bytes of old RTF files.
#include "platform/StringTypes.h"

#include <cstdint>

// Index i of the Windows code page 1249 + i that the document writers use for c:
// 1 Central European, 2 Cyrillic, 3 Western, 4 Greek, 5 Turkish, 6 Hebrew, 7 Arabic,
// 8 Baltic; 0 when none of them is used for it.
int32_t CodePageIndexOfChar(WideChar c);

// Maps count bytes of the Mac Roman set to Windows-1252: a character that code page holds
// gets its byte there, any other byte stays as it is. source and target may be the same.
void MacRomanToAnsi(const uint8_t *source, uint8_t *target, int32_t count);
