/*
 * Provides the command target slot, filled by a do-nothing target while no dialog holds it, and
 * recognises gallery commands by one unbroken id range plus two separate style-link ids.
 */
#include "sideboard/lists/ListGalleryCommandTarget.h"

#include "platform/ServiceSlotDefinition.h"

namespace {

ListGalleryCommandTarget noDialog;

} // namespace

QM_OPTIONAL_SLOT(ListGalleryCommandTarget, ListGalleryCommandTargetSlot,
                 "list gallery command target", noDialog)

bool IsListGalleryCommand(TCommandId id)
{
    return (id >= kCmdAddToListGallery && id <= kCmdRestoreDefaultListGallery) ||
           id == kCmdAssociateStyleWithHighlightedListFormat ||
           id == kCmdDissociateStyleFromItsAssociatedListFormat;
}
