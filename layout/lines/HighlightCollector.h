#pragma once
// The highlight ranges line painting collects rectangles of, and where they go. Callers:
// line painting and its list labels. Optional: the null object is HighlightCollector
// itself, which shows no highlights and drops the rectangles.
#include "platform/PixelGeometry.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class ParagraphOwner;
class TCompoundFragment;
class TLine;

// Highlight kinds, collected as regions while lines are painted.
enum THighlightKind : int32_t
{
    hkSelection = 0,
    hkLocked = 1,
    hkOccurrences = 2,
    hkFindHits = 3,
};
constexpr int32_t kHighlightKindCount = 4;

class HighlightCollector
{
public:
    virtual ~HighlightCollector() = default;

    // The ranges of a highlight kind; nullptr when the kind shows nothing now.
    virtual const TCompoundFragment *HighlightRanges(const ParagraphOwner &, int32_t) const
    {
        return nullptr;
    }
    // Whether the selection (hkSelection) leaves this line to others: selected list labels, a
    // selected single object, a selected cell, another header/footer.
    virtual bool SkipsSelection(const TLine &) const { return false; }
    // Whether the list labels themselves are selected (their rectangles join hkSelection).
    virtual bool ListLabelsSelected(const ParagraphOwner &) const { return false; }
    virtual void AddHighlightRect(const ParagraphOwner &, int32_t, const platform::PixelRect &) {}
    // Lines painted in a background pass alone report their vertical extent.
    virtual void NotePaintedExtent(const ParagraphOwner &, int32_t, int32_t) {}
};

ServiceSlot<HighlightCollector> &HighlightCollectorSlot();
HighlightCollector &GetHighlightCollector();
