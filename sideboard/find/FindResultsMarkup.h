#pragma once
// One document's block of the find panel's result list, in hyper-box mark-up: with
// several documents a header that expands or collapses the block, then one numbered row
// per hit that selects it (and, while the replace part shows, a glyph that replaces it).
#include "platform/StringTypes.h"

#include <QString>

#include <cstdint>

class TDoc;

// Result-list links.
constexpr int32_t kLinkToggleDocument = 50;
constexpr int32_t kLinkSelectHit = 1000;   // + the document's index among the open ones
constexpr int32_t kLinkReplaceHit = 10000; // + the same index
constexpr int32_t kLinkSelectCollapsed = 12000;
constexpr int32_t kLinkExpandCollapsed = 12001;
// Documents with more hits neither list nor select them.
constexpr int32_t kMostListedHits = 32767;
constexpr int32_t kReplaceGlyph = 21;

struct TFindResultsLook
{
    uint32_t ShadeColor = 0; // odd rows
    uint32_t PanelColor = 0; // even rows
    uint32_t SecondaryTextColor = 0;
    bool SeveralDocuments = false;
    bool ReplaceLinks = false;
};

// Appends nothing before the document's hits are collected. True when its hits can be
// selected together (1 to kMostListedHits of them).
bool AppendFindResults(TDoc &doc, int32_t docIndex, const WideString &fileName,
                       const TFindResultsLook &look, QString &out);
