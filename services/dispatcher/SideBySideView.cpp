/*
 * Shows two open documents in the two halves of the document area at a common zoom, and puts their
 * windows back afterwards. Set starts, repeats or ends the view: the first start saves both
 * windows, and the end writes those records back. The documents are remembered by serial number
 * and not by pointer, so one that has closed is simply not found. A single scroll offset, the
 * second's position less the first's, serves both directions by a change of sign.
 */
#include "services/dispatcher/SideBySideView.h"

#include "document/TDoc.h"
#include "foundation/DispatcherFlags.h"
#include "services/dispatcher/DispatcherHost.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <utility>

namespace {

// A fitting kind arranges the pages for the window; a percentage is taken as it is.
void SetZoom(TDoc &doc, int32_t zoom, uint8_t zoomKind)
{
    if (zoomKind != zmPercent) {
        doc.SetPageArrangement(zoomKind);
        return;
    }
    doc.SetZoomMode(zmPercent);
    doc.SetZoom(zoom);
}

// Only the vertical position is kept: each window starts at its left edge.
void ResetHorizontalScroll(TDoc &doc)
{
    StateFlagScope storeOnly(doc, {sfNoScreenUpdate});
    doc.SetScrollPos({0, doc.ScrollPos().y});
}

} // namespace

bool SideBySideView::Involves(const TDoc &doc) const
{
    return on_ && (doc.SerialNumber() == first_.serial || doc.SerialNumber() == second_.serial);
}

void SideBySideView::Set(TDoc *first, TDoc *second, TDoc *active)
{
    // One document alone counts as none and ends a running view.
    if (first && second)
        Enter(*first, *second, active);
    else if (on_)
        End(active);
}

SyncScrollPartner SideBySideView::SyncScrollPartnerOf(const TDoc &doc, const TDoc *active) const
{
    if (!Involves(doc) || !Options.SynchronizedScrolling)
        return {};
    const bool first = doc.SerialNumber() == first_.serial;
    const int32_t partner = first ? second_.serial : first_.serial;
    // With the first at 100 and the second at 140 the offset is 40: the first's partner belongs at
    // 100 + 40, the second's at 140 - 40.
    return {FindOpenDocumentBySerial(partner), first ? firstOffset_ : -firstOffset_,
            &doc == active};
}

TDoc *SideBySideView::First() const
{
    return on_ ? FindOpenDocumentBySerial(first_.serial) : nullptr;
}

TDoc *SideBySideView::Second() const
{
    return on_ ? FindOpenDocumentBySerial(second_.serial) : nullptr;
}

void SideBySideView::KeepScrollDistance()
{
    TDoc *first = First();
    TDoc *second = Second();
    if (first && second)
        firstOffset_ = second->ScrollPos().y - first->ScrollPos().y;
}

void SideBySideView::Swap()
{
    TDoc *first = First();
    TDoc *second = Second();
    if (!first || !second)
        return;
    // Both windows are read before either is set, so neither takes over a place that was just
    // changed.
    const TRect firstBounds = host_.DocumentWindowBounds(*first);
    const TDocWindowState firstState = host_.DocumentWindowState(*first);
    const TRect secondBounds = host_.DocumentWindowBounds(*second);
    const TDocWindowState secondState = host_.DocumentWindowState(*second);
    host_.SetDocumentWindowBounds(*first, secondBounds);
    host_.SetDocumentWindowState(*first, secondState);
    host_.SetDocumentWindowBounds(*second, firstBounds);
    host_.SetDocumentWindowState(*second, firstState);
    // Each saved record goes along with its document.
    std::swap(first_, second_);
    // A distance of 40 becomes -40 once the roles are exchanged.
    firstOffset_ = -firstOffset_;
    host_.RequestUIUpdate();
}

void SideBySideView::Enter(TDoc &first, TDoc &second, TDoc *active)
{
    second.SetViewMode(static_cast<uint8_t>(first.ViewMode()));
    DocDispatcherFlags() |= ddfSideBySide;
    const bool entering = !on_;
    // A repeated call keeps the first records: the windows are tiled by then, and saving them
    // again would lose their original places.
    if (entering) {
        first_ = Save(first);
        second_ = Save(second);
        // This works one way only: a maximised second window leaves the first's record as it is.
        if (first_.state == dwsMaximized)
            second_.state = dwsMaximized;
        ResetHorizontalScroll(first);
        ResetHorizontalScroll(second);
        firstOffset_ = 0;
    }
    first_.serial = first.SerialNumber();
    second_.serial = second.SerialNumber();
    Arrange(first, second);
    if (active)
        host_.SetDocumentWindowState(*active, dwsNormal);
    SetZoom(first, Options.Zoom, Options.ZoomKind);
    SetZoom(second, Options.Zoom, Options.ZoomKind);
    second.ActivateWindow();
    host_.ActivateDocumentWindow(first);
    // The offset is 0 at the start, so the second is brought level with the first. A repeated call
    // leaves the distance alone.
    if (entering && Options.SynchronizedScrolling)
        second.SetScrollPos(first.ScrollPos());
    // Set last, so while the view is first being built Involves is false and no scrolling is
    // passed on to a partner.
    on_ = true;
    host_.RequestUIUpdate();
}

void SideBySideView::Arrange(TDoc &first, TDoc &second)
{
    host_.SetDocumentWindowState(first, dwsNormal);
    host_.SetDocumentWindowState(second, dwsNormal);
    const TPoint area = host_.DocumentAreaSize();
    // For an area 1001 wide the halves are 0 to 500 and 500 to 1000: both windows get the same
    // size and the odd pixel stays free.
    const int32_t halfHeight = area.y / 2;
    const int32_t halfWidth = area.x / 2;
    if (Options.TileHorizontally) {
        host_.SetDocumentWindowBounds(first, {0, 0, area.x, halfHeight});
        host_.SetDocumentWindowBounds(second, {0, halfHeight, area.x, 2 * halfHeight});
    } else {
        host_.SetDocumentWindowBounds(first, {0, 0, halfWidth, area.y});
        host_.SetDocumentWindowBounds(second, {halfWidth, 0, 2 * halfWidth, area.y});
    }
}

void SideBySideView::End(TDoc *active)
{
    DocDispatcherFlags() &= ~ddfSideBySide;
    // The records are still needed here, so they are cleared only after both windows are back.
    Restore(second_);
    Restore(first_);
    if (active)
        host_.ActivateDocumentWindow(*active);
    on_ = false;
    first_ = second_ = SavedWindow();
    host_.RequestUIUpdate();
}

SideBySideView::SavedWindow SideBySideView::Save(TDoc &doc) const
{
    return {doc.SerialNumber(), host_.DocumentWindowState(doc), host_.DocumentWindowBounds(doc),
            doc.Zoom(), doc.ZoomMode()};
}

// A document closed meanwhile has nothing to put back.
void SideBySideView::Restore(const SavedWindow &saved)
{
    TDoc *doc = FindOpenDocumentBySerial(saved.serial);
    if (!doc)
        return;
    // These are the window's normal bounds, so they are put back even when the saved state is
    // maximised.
    host_.SetDocumentWindowBounds(*doc, saved.bounds);
    host_.SetDocumentWindowState(*doc, saved.state);
    SetZoom(*doc, saved.zoom, saved.zoomKind);
}

void SetSideBySideView(TDoc *first, TDoc *second)
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    dispatcher.SideBySide().Set(first, second, dispatcher.ActiveDocument());
}
