#pragma once
// The Windows ANSI code page that goes with a language (LCID), for texts stored in the
// 8-bit encoding of their language.
#include <cstdint>

int32_t AnsiCodePageOfLanguage(int32_t lcid);
