#pragma once
// The counts behind the status bar's count panels and the writing target: characters
// without and with spaces and words of each open document (of its selection while text
// is selected), recounted at idle once the user pauses, and the target's progress, which
// fires the "Writing target reached" event once.
#include <array>
#include <cstdint>
#include <map>

class TDoc;

class TStatusBarCounts
{
public:
    // The last counts of the document (zero before its first count).
    std::array<int64_t, 3> Counts(const TDoc &doc) const;
    // The count of the target's kind less the count when it was set; the largest 32-bit
    // value once the target was reached.
    int32_t TargetProgress(const TDoc &doc) const;
    // Counts the document again when due; true when a count changed.
    bool CountStep(TDoc &doc);
    // Counting starts afresh (a new target, a closed document).
    void Forget(const TDoc &doc);
    // The count of a kind now, for a target being set.
    static int64_t CountNow(TDoc &doc, int32_t kind);

private:
    struct Entry
    {
        std::array<int64_t, 3> counts{};
        int32_t lastCountTick = 0;
        bool counted = false;
        bool reached = false;
    };
    void UpdateTarget(const TDoc &doc, Entry &entry);

    std::map<const TDoc *, Entry> entries_;
};

TStatusBarCounts &StatusBarCounts();
