/*
 * Holds the one state object of the search series and keeps its find and replace histories. Both
 * member functions take the text and the Exact match option from the current settings and share
 * AddToHistory.
 */
#include "sideboard/find/FindSeries.h"

#include "document/DocSearchStates.h"
#include "platform/StringCompare.h"
#include "sideboard/find/SearchSettings.h"

#include "document/TDoc.h"

#include <algorithm>

TSeriesState &SeriesState()
{
    static TSeriesState state;
    return state;
}

void AddToHistory(std::vector<WideString> &history, const WideString &text, bool exact,
                  int32_t limit)
{
    if (text.empty())
        return;
    // Erasing before inserting keeps the list free of duplicates and gives the entry its newest
    // spelling.
    std::erase_if(history, [&](const WideString &item) {
        return exact ? item == text : platform::EqualIgnoreCase(item, text);
    });
    history.insert(history.begin(), text);
    // A negative limit means no cutting; the callers pass -1 until ProgramStarted is set.
    if (limit >= 0 && static_cast<int32_t>(history.size()) > limit)
        history.resize(limit);
}

void TSeriesState::AddFindTextToHistory()
{
    const TSearchSettings &settings = SearchSettings();
    AddToHistory(FindHistory, settings.FindText, settings.Has(kFindExactMatch),
                 ProgramStarted ? HistoryLimit : -1);
}

void TSeriesState::AddReplaceTextToHistory()
{
    const TSearchSettings &settings = SearchSettings();
    AddToHistory(ReplaceHistory, settings.ReplaceText, settings.Has(kFindExactMatch),
                 ProgramStarted ? HistoryLimit : -1);
}
