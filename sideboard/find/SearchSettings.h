#pragma once
// The search settings every search reads: the option bits, the two texts and the two
// formats. The Find/Replace dialog's model holds them (TFindReplaceModel), the find panel
// mirrors them; the engine reads them here and never the widgets.
#include "platform/StringTypes.h"
#include "sideboard/find/TFindFormat.h"

#include <cstdint>

// Bits of TSearchSettings::Options, stored as "FindTextFlags".
constexpr uint8_t kFindExactMatch = 0x1;
constexpr uint8_t kFindWholeWords = 0x2;
constexpr uint8_t kFindBackward = 0x4;
constexpr uint8_t kFindWildcards = 0x8;

struct TSearchSettings
{
    uint8_t Options = 0;
    WideString FindText;
    WideString ReplaceText;
    // Each applies only while its "Format" box is checked; unchecking clears it.
    TFindFormat FindFormat;
    TFindFormat ReplaceFormat;
    bool FindFormatOn = false;
    bool ReplaceFormatOn = false;
    bool MoreOptions = false;

    bool Has(uint8_t bit) const { return (Options & bit) != 0; }
    void Set(uint8_t bit, bool on) { Options = on ? (Options | bit) : (Options & ~bit); }
    // Whole words applies only without wildcards.
    bool WholeWordsInEffect() const { return Has(kFindWholeWords) && !Has(kFindWildcards); }
};

// The program's settings.
TSearchSettings &SearchSettings();
