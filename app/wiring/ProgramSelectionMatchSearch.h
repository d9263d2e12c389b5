#pragma once
// The other occurrences of the selected text found with the find engine's literal search,
// so that they are the occurrences Find would stop at.
#include "editing/SelectionMatches.h"

class ProgramSelectionMatchSearch : public SelectionMatchSearch
{
public:
    void MarkSelectionMatches(TDoc &doc, int32_t par) override;
};
