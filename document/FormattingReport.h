#pragma once
// The formatting report of a fragment: for every character attribute value, paragraph
// attribute value and special character found in it, the ranges where it applies; and
// the tables, fields, anchored shapes and broken references in it. Kept beside the
// document so the same fragment is not analysed twice; read by the similar-formatting
// commands and the Control Board's selection page.
#include "document/selection/TCompoundFragment.h"
#include "foundation/HandleTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TDoc;

enum TRevealedKind : uint8_t
{
    rkCharacter = 0, // attribute: the TCharAttr number
    rkParagraph = 1, // attribute: the TParAttrsField number
    rkSpecial = 2,   // attribute: the kind of special character
};
constexpr int kRevealedKindCount = 3;

// Kinds of special characters beside the TSpecialChar kinds and text units.
constexpr int32_t kRevealedSectionBreak = 3;
constexpr int32_t kRevealedObject = 10;
constexpr int32_t kRevealedHorizontalRule = 1000;

// No companion value or style.
constexpr int32_t kNoRevealedValue = INT32_MIN;

struct TRevealedEntry
{
    int32_t Attribute = 0;
    int32_t Value = 0;
    // The first-line indent beside the left indent, the multiple flag beside the line
    // spacing; and the paragraph style in the style-differences mode.
    int32_t Companion = kNoRevealedValue;
    int32_t Style = kNoRevealedValue;
    std::unique_ptr<TCompoundFragment> Ranges; // in text order
};

struct TRevealedFormatting
{
    std::vector<TRevealedEntry> Entries;
};

struct TFormattingReport
{
    std::unique_ptr<TCompoundFragment> LastFragment; // nullptr: nothing reported yet
    std::array<TRevealedFormatting, kRevealedKindCount> Records;
    std::unique_ptr<TCompoundFragment> Tables; // one range per whole table; nullptr: none
    std::vector<ObjectHandle> Fields;
    std::vector<ObjectHandle> Shapes;
    std::vector<ObjectHandle> BrokenReferences;

    // Everything but the remembered fragment returned to the pool.
    void Clear();
};

// The document's report, made on first use; it goes with the document.
TFormattingReport &FormattingReportOf(const TDoc &doc);
const TFormattingReport *FindFormattingReport(const TDoc &doc);
void FreeFormattingReport(const TDoc &doc);
