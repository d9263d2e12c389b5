#pragma once
// The list of every service slot the program links, so that a check can tell which ones
// the program's composition leaves empty. Each slot definition puts its slot on the list
// at the program's start (QM_REQUIRED_SLOT and QM_OPTIONAL_SLOT do; QM_LIST_SLOT for a slot
// defined by hand); the list reads the slots only when asked, so no slot is made early.
#include <string>
#include <vector>

struct ServiceSlotState
{
    std::string name;
    bool required = false;
    bool installed = false;
};

using ServiceSlotStateReader = ServiceSlotState (*)();

// Puts the slot that the reader reads on the list; true, for a static initialiser.
bool ListServiceSlot(ServiceSlotStateReader reader);

// Every listed slot as it stands now, by name.
std::vector<ServiceSlotState> ListedServiceSlots();

template <auto Accessor> ServiceSlotState StateOfSlot()
{
    const auto &slot = Accessor();
    return {slot.Name(), slot.IsRequired(), slot.Installed()};
}

// Lists the slot behind the accessor, in the source file that defines the accessor.
#define QM_LIST_SLOT(Accessor)                                                                     \
    [[maybe_unused]] static const bool Accessor##Listed = ListServiceSlot(&StateOfSlot<&Accessor>);
