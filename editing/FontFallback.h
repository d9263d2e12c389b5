#pragma once
// Fonts for characters the current font cannot show. A font's code points come
// from its character map, read once per font; a font that is not installed
// covers nothing.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

// Whether there is a font manager to ask (documents edited without one skip the
// checks).
bool FontCoverageKnown();
bool FontCovers(int32_t font, uint32_t ch);
// The face name of the first font that has ch, tried in this order and each
// once: font; the fonts the document's paragraphs use (last paragraph first, in
// text order); the common fallback faces that are installed; every installed
// font. A symbol font matches ch from U+F000 on when ch - 0xF000 is in its map,
// and ch is then lowered by 0xF000. Empty when no font has it.
WideString FindFontForCharacter(TDoc &doc, uint32_t &ch, int32_t font);
// The registry handle of a face found above (registered as a font of kind 1).
int32_t RegisterFallbackFont(const WideString &face);
