#pragma once
// A character and a paragraph format as one readable line ("font: Arial, bold, left
// indent: 1""), as style descriptions and the formatting report show them. Only the set
// attributes are described, each by a phrase of the UI text catalogue.
#include "platform/StringTypes.h"

#include <cstdint>

struct TCharAttrs;
struct TParAttrs;
class TDoc;

enum TDescribeFormattingOption : uint32_t
{
    dfDefaultFontAndSize = 1, // an unset font or size describes the program's default
    dfNegativeStates = 2,     // also "not strike", "not double strike", "no tab stops"
    dfColorValues = 4,        // colour names follow their value between two characters 19
    dfNonBreakingBlanks = 8,  // blanks inside values become non-breaking spaces
};

// Either format may be missing; lists are looked up in the document when one is given.
// The phrases are joined by the separator; the result is UTF-8.
AnsiString DescribeFormatting(const TCharAttrs *chars, const TParAttrs *pars,
                              const AnsiString &separator, uint32_t options,
                              const TDoc *document = nullptr);
