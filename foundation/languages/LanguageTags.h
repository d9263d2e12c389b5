#pragma once
// Windows language ids (LCIDs), which documents and settings store, and the culture tags
// ("de-DE") of the XML document formats. The tables are the program's own: no system
// locale data decides what an id means.
#include "platform/StringTypes.h"

#include <cstdint>
#include <span>
#include <string_view>

struct CultureTag
{
    std::string_view tag;
    int32_t lcid;
};

struct PrimaryLanguageCode
{
    std::string_view code; // two lower-case letters
    int32_t primaryId;     // the low 10 bits of an LCID
};

// Sorted by byte comparison of the tags; every LCID appears once.
std::span<const CultureTag> CultureTagTable();
// Sorted by the two letters read as one 16-bit little-endian value (second letter first).
std::span<const PrimaryLanguageCode> PrimaryLanguageTable();

// A text starting with a digit is a decimal LCID (0 unless it is digits only and fits);
// a tag whose first "-" is at index 2 or later is looked up in the culture-tag table;
// failing that, with the "-" at index 2, its two-letter language gives that primary id +
// 1024 (the default sublanguage). Anything else gives 0.
int32_t LanguageIdFromTag(std::string_view text);

// The tag of the LCID in the culture-tag table, else the LCID in decimal.
AnsiString LanguageTagFromId(int32_t lcid);
