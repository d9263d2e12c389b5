#pragma once
// The character classes around a position, and the adjustment of spaces where
// text was inserted or removed, so that words end up separated by exactly one
// space.
#include "document/TTextPos.h"

#include <cstdint>

class TDoc;

enum TSpacingClass : uint8_t
{
    csSeparator = 0,
    csOpening = 1, // also the start of a paragraph
    csClosing = 2, // also the paragraph end
    csPunctuation = 3,
    csWord = 4,
};

struct TSpacingClasses
{
    uint8_t Before = csOpening;
    uint8_t At = csClosing;
    uint8_t AtIsOpening = 0;
    uint8_t AtEndOrClosing = 0;
    uint8_t AtIsNeither = 0;
};

// plain: the paragraph's plain text; language: the language whose opening and
// closing lists apply, -1 for the language at the position.
TSpacingClasses GetSpacingClasses(TDoc &doc, int32_t par, int32_t offset, const char16_t *plain,
                                  int32_t language);

struct TSpaceAdjustment
{
    int32_t RemovedBefore = 0;
    int32_t RemovedAfter = 0;
    int32_t Inserted = 0; // 1 when one space was inserted
};

// Inserts the missing space between two touching words at pos, or removes the
// spaces around pos that are too many.
TSpaceAdjustment NormalizeSpacesAt(TDoc &doc, const TTextPos &pos);
