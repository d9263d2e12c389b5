#pragma once
// Headings of the main text shown collapsed: the paragraphs under them are hidden. The
// hidden stretches are kept per document as paragraph ranges, shared by every reader of
// that document and rebuilt lazily from the paragraphs' collapsed flags when
// sfCollapsedRangesStale says they are stale.
#include "document/TTextPos.h"

#include <cstdint>
#include <utility>
#include <vector>

class TDoc;
class TCompoundFragment;

// The "Collapsible headings" option (Edit/ColH): collapsed headings are read from and
// written to document files only while it is 0; 2 switches collapsing off.
constexpr int32_t kCollapsibleHeadingsSaved = 0;
constexpr int32_t kCollapsibleHeadingsDisabled = 2;
// Whether document files carry collapsed headings, in and out.
bool CollapsedHeadingsKeptInFiles();

class CollapsedHeadings
{
public:
    using ParPair = std::pair<int32_t, int32_t>; // first and last hidden paragraph

    explicit CollapsedHeadings(TDoc &doc);

    bool CanCollapseHeading(int32_t par) const;
    // The number of collapsed ranges, rebuilt first when stale.
    int32_t RebuildCollapsedRanges();
    const std::vector<ParPair> &Ranges()
    {
        RebuildCollapsedRanges();
        return ranges_;
    }
    // Each hidden stretch as a range of whole paragraphs, appended to fragment.
    void AppendHiddenRanges(TCompoundFragment &fragment);
    // The range holding par; first = -1 when none (always without a window).
    ParPair GetCollapsedRange(int32_t par);
    // Flips the heading's collapsed flag and marks the ranges stale.
    void ToggleCollapsedHeading(const TTextPos &heading);
    // Expands every heading that hides part of fragment; true when any was expanded.
    bool ExpandCollapsedInFragment(const TCompoundFragment &fragment);
    // The first visible paragraph at or before par.
    int32_t SkipCollapsedBackward(int32_t par);
    // A position in hidden text moves to the end of the heading that hides it.
    void MoveOutOfCollapsed(const TTextPos &pos, TTextPos &out);
    bool IsParHidden(int32_t par);
    // Empties the ranges and clears every collapsed flag (the option became disabled).
    void ClearAll();

private:
    void MarkStale();
    // The last paragraph a collapsed heading at h hides; h when none.
    int32_t LastHiddenBy(int32_t h) const;

    TDoc &doc_;
    std::vector<ParPair> &ranges_; // the document's
};

// The document's hidden ranges go with it.
void ForgetCollapsedRanges(const TDoc &doc);
