#pragma once
// The state of the current series of searches that the dialog keeps (last action, the
// searched and replaced flags, the wrap counter, the histories), and the steps Find Next,
// Replace and Replace All share.
#include "document/TTextPos.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/ViewRanges.h" // the find start the caret keys and clicks forget
#include "foundation/Geometry.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDoc;
class FindUi;

enum TLastAction : uint8_t
{
    laFindNext = 0,
    laReplace = 1,
    laReplaceAll = 3,
    laNone = 4,
};

struct TSeriesState
{
    int32_t WrapCounter = 0;
    uint8_t LastAction = laNone;
    bool Searched = false;
    bool Replaced = false;
    bool Busy = false; // a search pumps messages: the action buttons do nothing
    bool DialogVisible = false;
    // Newest first; cut to HistoryLimit once the program has started.
    std::vector<WideString> FindHistory;
    std::vector<WideString> ReplaceHistory;
    int32_t HistoryLimit = 10;
    bool ProgramStarted = false;

    void AddFindTextToHistory();
    void AddReplaceTextToHistory();
};

TSeriesState &SeriesState();
// An empty text is not added; an equal item (case-blind unless Exact match) moves to the top.
void AddToHistory(std::vector<WideString> &history, const WideString &text, bool exact,
                  int32_t limit);

struct TKeptSelection
{
    std::unique_ptr<TCompoundFragment> Selection;
    TTextPos Caret;
    bool MadeByFind = false;
    TPoint Scroll;
};

TKeptSelection KeepSelection(TDoc &doc);
void RestoreSelection(TDoc &doc, const TKeptSelection &kept);
void RestoreFindStart(TDoc &doc, bool dialogVisible);
bool AskToContinueSearch(TDoc &doc, FindUi &ui, TSeriesState &series);
bool IsAtScopeStart(TDoc &doc, const TTextPos &pos, bool forward);
