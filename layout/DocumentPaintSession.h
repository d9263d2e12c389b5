#pragma once
// The state of the one document paint under way: the update region, the highlight
// regions the lines and boxes collect, the hover-frame and blit regions, and the
// alternative selections (locked fragment, shown occurrences, find hits) line painting
// collects as highlights hkLocked to hkFindHits. Paints run one at a time
// (DocumentPaintQueue.h), so one session exists at a time.
#include "document/selection/TCompoundFragment.h"
#include "layout/TDocPaintContext.h"
#include "platform/Region.h"
#include "platform/ServiceSlot.h"

#include <array>
#include <memory>

class TDoc;

// Where the ranges of highlights hkLocked to hkFindHits come from; the find panel and the
// selection commands will install theirs. Each answers nil while its kind shows nothing.
// Optional: the null object is HighlightSource itself, which shows no kind.
class HighlightSource
{
public:
    virtual ~HighlightSource() = default;
    // The ranges kept by the lock-selection commands.
    virtual const TCompoundFragment *LockedRanges(const TDoc &) const { return nullptr; }
    // The occurrences of the selected text while they are being shown.
    virtual const TCompoundFragment *ShownMatches(const TDoc &) const { return nullptr; }
    // The find panel's hits while the panel shows them for the document.
    virtual const TCompoundFragment *FindHits(const TDoc &) const { return nullptr; }
};

ServiceSlot<HighlightSource> &HighlightSourceSlot();
HighlightSource &Highlights();

struct DocumentPaintSession
{
    TDoc *Doc = nullptr;
    const platform::Region *Update = nullptr; // nil: everything
    std::array<platform::Region, kHighlightKindCount> HighlightRegions;
    platform::Region HoverFrames;
    platform::Region Blit;
    bool CollectsBlit = false; // a fragment is painted
    // The ranges of hkLocked to hkFindHits taken for this paint (hkOccurrences without the
    // selection).
    std::array<std::unique_ptr<TCompoundFragment>, kHighlightKindCount> AltRanges;
};

// The session under way, nil when no document paints.
DocumentPaintSession *CurrentPaintSession();
void SetCurrentPaintSession(DocumentPaintSession *session);

// Whether highlight kind applies to the document now; for hkLocked to hkFindHits the session takes
// its ranges (TDoc.BeginPaintWithAltSelection).
bool BeginPaintWithAltSelection(DocumentPaintSession &session, int32_t kind);

// Line painting inside a document paint: the session's update region, its highlight
// regions and ranges; otherwise the document's own answers.
class DocumentPaintContext : public TDocPaintContext
{
public:
    const platform::Region *UpdateRegion(const ParagraphOwner &owner) const override;
    const TCompoundFragment *HighlightRanges(const ParagraphOwner &owner,
                                             int32_t kind) const override;
    void AddHighlightRect(const ParagraphOwner &owner, int32_t kind,
                          const platform::PixelRect &rect) override;
};
