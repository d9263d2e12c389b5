#pragma once
// The character tables of the Wingdings faces (Wingdings, Wingdings 2 and 3) and
// Webdings: which Unicode character each 8-bit code of the face shows.
#include "platform/fonts/SymbolFaces.h"

#include <cstdint>

namespace platform {

// The character of a code 0x20-0xFF in one of those sets; 0 for an undefined code and
// for other sets.
char32_t WingdingsCharacter(SymbolSet set, uint8_t code);

} // namespace platform
