/*
 * Keeps the last character and word counts of each document and renews them as idle time allows.
 * CountStep drives it: it counts, stores the result in the document's entry and then lets
 * UpdateTarget compare it with the writing target. Counts and TargetProgress read the stored
 * entries, so their values are as old as the last step, while CountNow counts on the spot and
 * stores nothing.
 */
#include "app/shell/statusbar/StatusBarCounts.h"

#include "app/core/ActivityClock.h"
#include "app/shell/statusbar/StatusPanelTexts.h"
#include "document/DocumentStatistics.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/fields/FieldEvaluation.h"
#include "foundation/ProgramEvents.h"

#include <algorithm>

namespace {

// Counting waits for this pause in typing and runs at most this often.
constexpr int32_t kCountPauseMs = 300;
constexpr int32_t kCountIntervalMs = 1000;
constexpr int32_t kWritingTargetReachedEvent = 15000;

// In the order of the target's kinds.
std::array<int64_t, 3> CountsOf(const TDocStatistics &statistics)
{
    return {statistics.CharsWithoutSpaces, statistics.CharsWithSpaces, statistics.Words};
}

// The selection while text is selected, else the main text.
std::array<int64_t, 3> CountDocument(TDoc &doc)
{
    TDocStatistics statistics;
    {
        StateFlagScope wordsOnly(doc, {sfCountWordsOnly});
        ComputeStatistics(doc, false, statistics);
    }
    return CountsOf(statistics);
}

} // namespace

std::array<int64_t, 3> TStatusBarCounts::Counts(const TDoc &doc) const
{
    auto found = entries_.find(&doc);
    return found == entries_.end() ? std::array<int64_t, 3>{} : found->second.counts;
}

int32_t TStatusBarCounts::TargetProgress(const TDoc &doc) const
{
    auto found = entries_.find(&doc);
    if (found == entries_.end() || doc.WritingTarget <= 0)
        return 0;
    if (found->second.reached)
        return kWritingTargetReached;
    const int32_t kind = std::clamp(doc.WritingTargetType, 0, 2);
    const int64_t progress = found->second.counts[kind] - doc.WritingTargetRelTo;
    // A real count stops one below INT32_MAX, so it can't be mistaken for the reached value.
    return static_cast<int32_t>(std::clamp<int64_t>(progress, INT32_MIN, INT32_MAX - 1));
}

void TStatusBarCounts::UpdateTarget(const TDoc &doc, Entry &entry)
{
    // While text is selected the stored counts are the selection's and say nothing about the
    // target.
    if (doc.WritingTarget <= 0 || entry.reached || !IsFragmentEmpty(&doc.Selection()))
        return;
    if (TargetProgress(doc) >= doc.WritingTarget) {
        entry.reached = true;
        FireProgramEvent(kWritingTargetReachedEvent);
    }
}

bool TStatusBarCounts::CountStep(TDoc &doc)
{
    Entry &entry = entries_[&doc];
    // The first count of a document runs at once; later ones need both the pause and the interval.
    if (entry.counted &&
        (!IdleFor(kCountPauseMs) || TicksSince(entry.lastCountTick) < kCountIntervalMs))
        return false;
    const std::array<int64_t, 3> counts = CountDocument(doc);
    entry.lastCountTick = CurrentTick();
    const bool changed = !entry.counted || counts != entry.counts;
    // Must be stored before UpdateTarget, because TargetProgress reads the counts back through
    // entries_.
    entry.counts = counts;
    entry.counted = true;
    UpdateTarget(doc, entry);
    return changed;
}

void TStatusBarCounts::Forget(const TDoc &doc)
{
    // Entries are keyed by address, so one left behind would pass to a later document at the same
    // address.
    entries_.erase(&doc);
}

int64_t TStatusBarCounts::CountNow(TDoc &doc, int32_t kind)
{
    return CountsOf(CountMainText(doc))[std::clamp(kind, 0, 2)];
}

TStatusBarCounts &StatusBarCounts()
{
    static TStatusBarCounts counts;
    return counts;
}
