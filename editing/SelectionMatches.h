#pragma once
// The other occurrences of the selected word ("Highlight instances of selected text"):
// a selection change picks the text to look for, the main window's idle step searches
// paragraph by paragraph within a time budget, and painting marks what was found. The
// search of one paragraph belongs to the find engine, which installs itself; until then
// a literal whole-word comparison stands in.
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;

// The longest selection whose other occurrences are looked for.
constexpr int32_t kMaxMatchTextLength = 1024;
// Milliseconds of searching per idle call, and of pause before the next call searches.
constexpr int32_t kMatchSearchBudgetMs = 100;
// Milliseconds between progress notes while paragraphs remain.
constexpr int32_t kMatchProgressMs = 300;

// The per-paragraph search: appends each occurrence of the document's match text in the
// paragraph to its matches. Optional: the null object compares literally, whole words
// only, and ignores case unless the edit option asks for exact matches.
class SelectionMatchSearch
{
public:
    virtual ~SelectionMatchSearch() = default;
    virtual void MarkSelectionMatches(TDoc &doc, int32_t par);
};

ServiceSlot<SelectionMatchSearch> &SelectionMatchSearchSlot();
SelectionMatchSearch &GetSelectionMatchSearch();

void UpdateSelectionMatches(TDoc &doc);
// One idle call of the background search; true when it searched any paragraph.
bool SearchSelectionMatches(TDoc &doc);
void SelectAllMatches(TDoc &doc);
// Whether Enter selects the marked occurrences: the search found them and the option
// asks so.
bool EnterSelectsMatches(const TDoc &doc);
void CancelSelectionMatches(TDoc &doc);
