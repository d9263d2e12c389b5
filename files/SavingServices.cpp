#include "files/SavingServices.h"

namespace {

SavingServices noServices;
ServiceSlot<SavingServices> slot =
    ServiceSlot<SavingServices>::Optional("saving services", noServices);

} // namespace

ServiceSlot<SavingServices> &SavingServicesSlot()
{
    return slot;
}

SavingServices &GetSavingServices()
{
    return slot.Get();
}
