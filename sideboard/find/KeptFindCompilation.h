#pragma once
// The idle-time searches (the find panel's hits, the marks on the other occurrences of
// the selected text) run slice after slice on the same text: the find token keeps its
// compilation while nothing else compiles a find pattern.
#include "platform/StringTypes.h"

// Compiles text into the find token as a find pattern, with wildcards and whole words as
// given, unless the token already holds that compilation; the answer is the compilation's.
bool CompileFindKept(const WideString &text, bool wildcards, bool wholeWords);
