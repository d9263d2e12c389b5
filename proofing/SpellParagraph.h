#pragma once
// A paragraph as the spell checker reads it: one unit per character position (inline
// objects and special characters as a control unit that ends words) and the language of
// every position.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TPar;

struct SpellParagraph
{
    WideString Text;
    std::vector<int32_t> Languages;
};

// The paragraph's characters without its mark.
SpellParagraph ReadSpellParagraph(const TPar &par);

// A character that belongs to a word for the spell checker (letters, digits, marks,
// apostrophes, hyphens and periods).
bool IsSpellWordChar(char16_t c);
