/*
 * Keeps the program's one slot for selection services, where a plain SelectionServices object
 * stands in until another instance is installed.
 */
#include "document/selection/SelectionServices.h"

#include "platform/ServiceSlotListing.h"

namespace {

SelectionServices defaults;
ServiceSlot<SelectionServices> slot =
    ServiceSlot<SelectionServices>::Optional("selection services", defaults);

} // namespace

ServiceSlot<SelectionServices> &SelectionServicesSlot()
{
    return slot;
}
QM_LIST_SLOT(SelectionServicesSlot)

SelectionServices &GetSelectionServices()
{
    return slot.Get();
}
