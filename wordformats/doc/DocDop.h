#pragma once
// The document properties block (DOP) of a DOC file: facing pages, note options,
// hyphenation, the default tab, the language, dates, counts and the zoom.
#include "wordformats/doc/DocReadState.h"

#include <cstdint>
#include <string_view>

// Nothing for an empty block; only the first 500 bytes are read.
void DocReadDop(DocReadState &state, std::string_view dop);
// The byte that tells a Word 6 file's note separator stories (grpfIhdt).
int32_t DocDopHeaderBits(std::string_view dop);
