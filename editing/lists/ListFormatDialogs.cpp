/*
 * Provides the slot through which list operations reach their dialogs.
 */
#include "editing/lists/ListFormatDialogs.h"

#include "platform/ServiceSlotListing.h"

namespace {
// Defined before the slot, which is constructed with it.
ListFormatDialogs cancelling;
ServiceSlot<ListFormatDialogs> slot =
    ServiceSlot<ListFormatDialogs>::Optional("list format dialogs", cancelling);
} // namespace

ServiceSlot<ListFormatDialogs> &ListFormatDialogsSlot()
{
    return slot;
}
QM_LIST_SLOT(ListFormatDialogsSlot)
