#include "document/selection/SelectionServices.h"

namespace {

SelectionServices defaults;
ServiceSlot<SelectionServices> slot =
    ServiceSlot<SelectionServices>::Optional("selection services", defaults);

} // namespace

ServiceSlot<SelectionServices> &SelectionServicesSlot()
{
    return slot;
}

SelectionServices &GetSelectionServices()
{
    return slot.Get();
}
