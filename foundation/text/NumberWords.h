#pragma once
// Numbers written out in words (English, German, Spanish, French), for numbered fields
// and list labels. The language is a Windows primary language id: 7 German, 10 Spanish,
// 12 French, any other English. Results are UTF-8 with the first letter capitalised;
// negative numbers give an empty text.
#include "platform/StringTypes.h"

#include <cstdint>

// English covers the whole 32-bit range; German, Spanish and French write words below
// one million and the decimal digits from there on.
AnsiString NumberToWords(int32_t n, int32_t primaryLanguage);

// Ordinal words; beyond the words range the digits with the language's ordinal suffix.
AnsiString OrdinalToWords(int32_t n, int32_t primaryLanguage);
