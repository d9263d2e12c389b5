#pragma once
// The list gallery's own commands (Add to List Gallery, its edits and the style links) run
// by the list dialog that is open: the dialog fills the slot while it shows, and the
// command manager hands these commands to it.
#include "embedded/CommandIds.h"
#include "platform/ServiceSlot.h"

class ListGalleryCommandTarget
{
public:
    virtual ~ListGalleryCommandTarget() = default;
    virtual bool GalleryCommandEnabled(TCommandId) { return false; }
    virtual void RunGalleryCommand(TCommandId) {}
};
// Optional: the null object is ListGalleryCommandTarget itself, with no dialog open:
// every gallery command disabled, and running one does nothing.
ServiceSlot<ListGalleryCommandTarget> &ListGalleryCommandTargetSlot();

// The ids the list gallery runs itself.
bool IsListGalleryCommand(TCommandId id);
