#include "platform/ServiceSlotListing.h"

#include <algorithm>

namespace {

// Filled by static initialisers: made on first use, whatever their order.
std::vector<ServiceSlotStateReader> &Readers()
{
    static std::vector<ServiceSlotStateReader> readers;
    return readers;
}

} // namespace

bool ListServiceSlot(ServiceSlotStateReader reader)
{
    Readers().push_back(reader);
    return true;
}

std::vector<ServiceSlotState> ListedServiceSlots()
{
    std::vector<ServiceSlotState> states;
    for (ServiceSlotStateReader reader : Readers())
        states.push_back(reader());
    std::ranges::sort(states, {}, &ServiceSlotState::name);
    return states;
}
