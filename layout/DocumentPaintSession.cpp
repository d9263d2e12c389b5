/*
 * Holds the pointer to the current paint session and links line painting to it. Before the pages
 * are painted, BeginPaintWithAltSelection copies each kind's ranges from the installed highlight
 * source into the session. While the pages are painted, DocumentPaintContext serves those ranges
 * and gathers the highlight rectangles in the session's regions. An owner other than the session's
 * document gets no update region or alternative ranges, and its rectangles are dropped.
 */
#include "layout/DocumentPaintSession.h"

#include "document/TDoc.h"
#include "platform/ServiceSlotListing.h"

namespace {

HighlightSource noHighlights;
ServiceSlot<HighlightSource> highlightSlot =
    ServiceSlot<HighlightSource>::Optional("highlight source", noHighlights);
DocumentPaintSession *currentSession = nullptr;

std::unique_ptr<TCompoundFragment> CopyOf(const TCompoundFragment &ranges)
{
    auto copy = std::make_unique<TCompoundFragment>();
    copy->SetCount(0); // a new fragment holds one empty range, and CopyFrom appends
    copy->CopyFrom(ranges);
    return copy;
}

// The shown matches without the one the selection already shows.
std::unique_ptr<TCompoundFragment> MatchesBesideSelection(const TDoc &doc)
{
    const TCompoundFragment *matches = Highlights().ShownMatches(doc);
    const TCompoundFragment &selection = doc.Selection();
    // Find hits take precedence: while they show, the other occurrences are not marked.
    if (!matches || matches->Count() == 1 || selection.Count() != 1 || Highlights().FindHits(doc))
        return nullptr;
    auto copy = CopyOf(*matches);
    // Runs backwards so that deleting a range does not shift the ones still to be checked. Three
    // matches, one equal to the selection, leave two.
    for (int32_t i = copy->Count() - 1; i >= 0; --i)
        if (RangesEqual(*copy->GetRange(i), *selection.Active()))
            copy->DeleteRange(i);
    return copy;
}

const TDoc *AsDoc(const ParagraphOwner &owner)
{
    return dynamic_cast<const TDoc *>(&owner);
}

// The session when it paints the owner.
DocumentPaintSession *SessionOf(const ParagraphOwner &owner)
{
    return currentSession && AsDoc(owner) == currentSession->Doc ? currentSession : nullptr;
}

} // namespace

ServiceSlot<HighlightSource> &HighlightSourceSlot()
{
    return highlightSlot;
}
QM_LIST_SLOT(HighlightSourceSlot)

HighlightSource &Highlights()
{
    return highlightSlot.Get();
}

DocumentPaintSession *CurrentPaintSession()
{
    return currentSession;
}

void SetCurrentPaintSession(DocumentPaintSession *session)
{
    currentSession = session;
}

bool BeginPaintWithAltSelection(DocumentPaintSession &session, int32_t kind)
{
    // The selection needs no copy, since HighlightRanges passes that kind on to the base class.
    if (kind == hkSelection)
        return true;
    const TDoc &doc = *session.Doc;
    std::unique_ptr<TCompoundFragment> &ranges = session.AltRanges[size_t(kind)];
    // Drops what an earlier call stored, so an early return leaves no old ranges behind.
    ranges.reset();
    if (doc.PrintPreview() || doc.StateFlag(sfOutsideWindow))
        return false;
    if (kind == hkLocked) {
        if (const TCompoundFragment *locked = Highlights().LockedRanges(doc))
            ranges = CopyOf(*locked);
    } else if (kind == hkOccurrences) {
        ranges = MatchesBesideSelection(doc);
    } else if (const TCompoundFragment *hits = Highlights().FindHits(doc)) {
        ranges = CopyOf(*hits);
    }
    // If every match equalled the selection the copy is now empty. Turning it into nil lets
    // non-nil mean at least one range.
    if (ranges && ranges->Count() == 0)
        ranges.reset();
    return ranges != nullptr;
}

const platform::Region *DocumentPaintContext::UpdateRegion(const ParagraphOwner &owner) const
{
    const DocumentPaintSession *session = SessionOf(owner);
    return session ? session->Update : nullptr;
}

const TCompoundFragment *DocumentPaintContext::HighlightRanges(const ParagraphOwner &owner,
                                                               int32_t kind) const
{
    if (kind == hkSelection)
        return TDocPaintContext::HighlightRanges(owner, kind);
    const DocumentPaintSession *session = SessionOf(owner);
    return session ? session->AltRanges[size_t(kind)].get() : nullptr;
}

void DocumentPaintContext::AddHighlightRect(const ParagraphOwner &owner, int32_t kind,
                                            const platform::PixelRect &rect)
{
    // Nothing is drawn here. The regions are applied to the image after the pages are painted.
    if (DocumentPaintSession *session = SessionOf(owner))
        session->HighlightRegions[size_t(kind)].Unite(platform::Region(rect));
}
