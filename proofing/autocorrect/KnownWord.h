#pragma once
// The AutoCorrect rules' known-word test: the spell checker of the language (loaded when
// needed) finds the word correct as written, whatever its skip options say about
// capitalised, upper-case and digit words. Without a spell checker no word is known.
#include "platform/StringTypes.h"

#include <cstdint>

bool IsKnownWord(const WideString &word, int32_t language);
