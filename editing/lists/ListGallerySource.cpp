/*
 * Keeps the slot through which list operations reach the gallery, backed by a source that offers
 * no lists.
 */
#include "editing/lists/ListGallerySource.h"

#include "document/TAutoList.h"
#include "platform/ServiceSlotListing.h"

namespace {
ListGallerySource empty;
ServiceSlot<ListGallerySource> slot =
    ServiceSlot<ListGallerySource>::Optional("list gallery source", empty);
} // namespace

ServiceSlot<ListGallerySource> &ListGallerySourceSlot()
{
    return slot;
}
QM_LIST_SLOT(ListGallerySourceSlot)
