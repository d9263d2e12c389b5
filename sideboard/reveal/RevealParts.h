#pragma once
// The parts the formatting report is made of, each appending to the writer: the groups of
// the report proper and the comparison tool; and what they share about the scope.
#include "platform/StringTypes.h"
#include "sideboard/reveal/RevealWriter.h"

#include <utility>
#include <vector>

class TCompoundFragment;

using TStyleNames = std::vector<std::pair<WideString, int32_t>>; // name, style index

struct TRevealScopeFacts
{
    const TCompoundFragment &Fragment;
    bool Selection = false; // the document has one, whatever the scope
    TStyleNames UsedStyles; // by name
};

// The styles whose mark equals used: the styles of the fragment's paragraphs (row ends
// and merged cells left out), or the others. Sorted by name.
TStyleNames CollectStylesOfFragment(const TDoc &doc, const TCompoundFragment &fragment, bool used);
// The parts of the scope's paragraphs with the style, consecutive paragraphs joined.
TRangeList StyleParagraphs(const TDoc &doc, const TCompoundFragment &scope, int32_t style);
WideString StyleName(const TDoc &doc, int32_t style);

void AppendFormatGroup(TRevealWriter &writer, const TRevealScopeFacts &scope, bool paragraph);
void AppendStylesGroup(TRevealWriter &writer, const TRevealScopeFacts &scope);
void AppendLanguageGroup(TRevealWriter &writer);
void AppendObjectsGroup(TRevealWriter &writer, const TRevealScopeFacts &scope);
void AppendCompareTool(TRevealWriter &writer);
