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

// The Windows-1252 byte of c, or -1 when the code page has none. The five code points
// the code page leaves undefined (U+0081, U+008D, U+008F, U+0090, U+009D) are their own
// bytes, so text read through them comes back unchanged.
int32_t Windows1252Byte(WideChar c);
