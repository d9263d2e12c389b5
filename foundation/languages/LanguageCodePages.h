#pragma once
// The Windows ANSI code page that goes with a language (LCID), for texts stored in the
// 8-bit encoding of their language.
#include <cstdint>

int32_t AnsiCodePageOfLanguage(int32_t lcid);
// The DOS (OEM) code page of a language among those converted here: 866 for the Cyrillic
// languages, 850 for the western ones but US English, 437 for US English and the rest.
int32_t OemCodePageOfLanguage(int32_t lcid);
