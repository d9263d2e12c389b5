/*
 * Holds the slot through which the preview window is reached; until one is set, noHost shows
 * nothing.
 */
#include "dialogs/board/StoryPreviewHost.h"

#include "platform/ServiceSlotListing.h"

namespace {

StoryPreviewHost noHost;
ServiceSlot<StoryPreviewHost> hostSlot =
    ServiceSlot<StoryPreviewHost>::Optional("story preview host", noHost);

} // namespace

ServiceSlot<StoryPreviewHost> &StoryPreviewHostSlot()
{
    return hostSlot;
}
QM_LIST_SLOT(StoryPreviewHostSlot)
