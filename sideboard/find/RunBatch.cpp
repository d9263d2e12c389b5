/*
 * Looks up the saved searches a batch item names, then replays them over the documents and sums
 * the replacements. RunBatch does the lookup and the loop, RunOnDocument handles one document, and
 * ChainOperationsAfter ties together the undo operations that document gained. The searches work
 * through the shared SearchSettings, so RunBatch copies it first and puts it back at the end.
 */
#include "sideboard/find/RunBatch.h"

#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/undo/TOperation.h"
#include "sideboard/find/CurrentSearch.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/SearchSettings.h"

namespace {

// The operations after lastBefore are chained to the first of them.
void ChainOperationsAfter(TDoc &doc, uint32_t lastBefore)
{
    TOperationHistory &history = doc.History();
    const int32_t added = history.CountOperationsAfter(lastBefore);
    // Walks back from the newest operation and stops before the oldest added one, which stays
    // unflagged as the head. With 3 added and Index() at 7, operations 7 and 6 get the flag and 5
    // does not.
    for (int32_t k = 0; k + 1 < added; ++k)
        if (TOperation *operation = history.At(history.Index() - k))
            operation->Flags |= ofChained;
}

// false when the run was cancelled.
bool RunOnDocument(TDoc &doc, const std::vector<TSavedSearch> &searches, FindUi &ui,
                   int32_t &replaced)
{
    const uint32_t lastBefore = doc.History().LastOperationId();
    for (const TSavedSearch &search : searches) {
        ApplySavedSearch(search);
        // The run starts at the very beginning of the document, so the direction has to be forward
        // whatever the settings held.
        SearchSettings().Set(kFindBackward, false);
        doc.Caret = {0, 0};
        DocSelection(doc).SetSelection(0, 0, 0, 0, 0);
        int32_t count = 0;
        const bool finished = FindOrReplaceAll(doc, ui, true, true, count);
        // Added before the cancel check, so that replacements made up to a cancel are counted too.
        replaced += count;
        if (!finished)
            return false;
    }
    ChainOperationsAfter(doc, lastBefore);
    return true;
}

} // namespace

TBatchRun RunBatch(const WideString &item, const std::vector<TDoc *> &documents, FindUi &ui,
                   const std::function<void(TDoc &)> &activate)
{
    TBatchRun run;
    const std::vector<WideString> parts = SplitBatchItem(item);
    std::vector<TSavedSearch> searches;
    // Part 0 is not looked up; search names start at part 1. They are resolved before the first
    // document is activated, so a missing name leaves the documents untouched.
    for (size_t i = 1; i < parts.size(); ++i) {
        const TSavedSearch *search = FindSavedSearch(parts[i]);
        if (!search) {
            run.MissingSearch = parts[i];
            return run;
        }
        searches.push_back(*search);
    }
    const TSearchSettings kept = SearchSettings();
    for (auto doc = documents.rbegin(); doc != documents.rend() && !run.Cancelled; ++doc) {
        activate(**doc);
        run.Cancelled = !RunOnDocument(**doc, searches, ui, run.Replaced);
    }
    SearchSettings() = kept;
    return run;
}
