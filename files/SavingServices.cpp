/*
 * Holds the one slot through which saving reaches its services; the do-nothing base object answers
 * while none is installed.
 */
#include "files/SavingServices.h"

#include "platform/ServiceSlotListing.h"

namespace {

// Defined before the slot, which keeps a reference to it.
SavingServices noServices;
ServiceSlot<SavingServices> slot =
    ServiceSlot<SavingServices>::Optional("saving services", noServices);

} // namespace

ServiceSlot<SavingServices> &SavingServicesSlot()
{
    return slot;
}
QM_LIST_SLOT(SavingServicesSlot)

SavingServices &GetSavingServices()
{
    return slot.Get();
}
