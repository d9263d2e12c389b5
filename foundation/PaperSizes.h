#pragma once
// The standard paper sizes the page dialog offers and printing matches against: 36 entries
// and a last "custom" one. A name carries its two dimensions between "^" marks so that a
// landscape page can show them the other way round; all names but one are catalogue texts,
// so a language pack may replace them.
#include "platform/StringTypes.h"

#include <cstdint>

struct TPaperSizeInfo
{
    int32_t Width;      // twips, the shorter side
    int32_t Height;     // twips
    uint32_t PaperCode; // the printer's number for the paper; 0 when it has none
    int32_t NameTextId; // catalogue text of the name; 0 for a name stored here
    const char *StoredName;
};

constexpr int32_t kStandardPaperCount = 36;
constexpr int32_t kCustomPaperIndex = 36; // "custom": width and height -1
constexpr int32_t kPaperSizeCount = 37;
constexpr int32_t kFirstEnvelopePaper = 14;
constexpr int32_t kLastEnvelopePaper = 35;
// How far a size may lie from a table entry and still be that entry.
constexpr int32_t kPaperSizeTolerance = 20;

const TPaperSizeInfo &PaperSizeInfo(int32_t index);

// The entry's name without the "^" marks; with swap the marked dimensions change places.
AnsiString GetPaperSizeName(int32_t index, bool swap);
// The first standard entry that both sides match within the tolerance, in either
// orientation; kCustomPaperIndex when none does.
int32_t FindPaperSize(int32_t width, int32_t height);
// The same search over the envelopes only; -1 when none matches.
int32_t FindEnvelopeSize(int32_t width, int32_t height);
// The printer paper code of FindPaperSize's entry; 0 for a custom size.
uint32_t GetPaperCode(int32_t width, int32_t height);
