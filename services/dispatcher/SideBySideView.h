#pragma once
// Two documents shown side by side (or one above the other) at a zoom of their own, and
// how their windows were before, put back when the view ends.
#include "document/OpenDocuments.h"
#include "services/dispatcher/DispatcherHost.h"

#include <cstdint>

struct SideBySideOptions
{
    bool TileHorizontally = false;     // one above the other; else side by side
    bool SynchronizedScrolling = true; // the second scrolls with the first
    int32_t Zoom = 100;
    uint8_t ZoomKind = 0;
};

class SideBySideView
{
public:
    explicit SideBySideView(DispatcherHost &host) : host_(host) {}

    SideBySideOptions Options;

    bool IsOn() const { return on_; }
    bool Involves(const TDoc &doc) const;
    // Both documents: shows them together (again); neither: ends the view, putting back
    // the windows of those still open and re-activating active.
    void Set(TDoc *first, TDoc *second, TDoc *active);
    // While the view is on with synchronized scrolling each of the two scrolls the other;
    // the active one leads, keeping the distance between them (0 when the view begins).
    SyncScrollPartner SyncScrollPartnerOf(const TDoc &doc, const TDoc *active) const;

    // The pair while the view is on (left or top first); nullptr otherwise.
    TDoc *First() const;
    TDoc *Second() const;
    // Keeps the distance the two are apart now: each one's offset is the partner's
    // vertical position less its own.
    void KeepScrollDistance();
    // The second becomes the first: the windows exchange their places, and each document
    // keeps what it gets back when the view ends.
    void Swap();

private:
    struct SavedWindow
    {
        int32_t serial = 0;
        TDocWindowState state = dwsNormal;
        TRect bounds;
        int32_t zoom = 100;
        uint8_t zoomKind = 0;
    };

    void Enter(TDoc &first, TDoc &second, TDoc *active);
    void End(TDoc *active);
    SavedWindow Save(TDoc &doc) const;
    void Restore(const SavedWindow &saved);
    void Arrange(TDoc &first, TDoc &second);

    DispatcherHost &host_;
    bool on_ = false;
    SavedWindow first_;
    SavedWindow second_;
    int32_t firstOffset_ = 0; // the second's vertical position less the first's
};

// The program's side-by-side view: both documents to show them, both nullptr to end it.
void SetSideBySideView(TDoc *first, TDoc *second);
