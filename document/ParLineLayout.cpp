#include "document/ParLineLayout.h"

namespace {

ServiceSlot<ParLineLayout> slot = ServiceSlot<ParLineLayout>::Required("paragraph line layout");

} // namespace

ServiceSlot<ParLineLayout> &ParLineLayoutSlot()
{
    return slot;
}

ParLineLayout &GetParLineLayout()
{
    return slot.Get();
}
