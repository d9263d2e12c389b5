#pragma once
// What a document keeps of the searches run on it: the scope of the current series, the
// occurrence last selected by find, and the find panel's results.
#include "document/TTextPos.h"
#include "document/selection/TCompoundFragment.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

enum TSearchScopeMode : uint8_t
{
    smWholeDocument = 0,
    smSelection = 1,
    smRemainder = 2, // the document outside the selection searched before
};

struct TDocSearchState
{
    uint8_t ScopeMode = smWholeDocument;
    std::unique_ptr<TCompoundFragment> ScopeFragment = std::make_unique<TCompoundFragment>();
    bool MadeByFind = false;     // the selection is a found occurrence
    TTextRange LastWholeMatch{}; // context parts included
    bool Replacing = false;
    // Where the current series of searches began.
    bool FindStartSet = false;
    TTextPos FindStart{};
    // The find panel's hits: one range per found part, the whole matches, their texts and
    // the next paragraph to search (-1 when done).
    std::unique_ptr<TCompoundFragment> PanelHits = std::make_unique<TCompoundFragment>();
    std::vector<TTextRange> PanelHitRecords;
    std::vector<WideString> PanelHitTexts;
    int32_t PanelResumePar = 0;
    int32_t PanelCutOffSlices = 0; // slices an attempt in the resume paragraph was cut off
    // The edit the hits were collected after: a later edit has them collected again.
    uint32_t PanelHitsEdit = 0;
    bool ResultsCollapsed = false; // the document's block in a results list of several
    int32_t ResultsTop = 0;        // first line of the results while only it is searched
};
