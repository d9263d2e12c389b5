/*
 * Holds the one slot for program events, with the silent sink as its fallback.
 */
#include "foundation/ProgramEvents.h"

#include "platform/ServiceSlotListing.h"

namespace {

ProgramEventSink silent;
ServiceSlot<ProgramEventSink> slot =
    ServiceSlot<ProgramEventSink>::Optional("program events", silent);

} // namespace

ServiceSlot<ProgramEventSink> &ProgramEventSlot()
{
    return slot;
}
QM_LIST_SLOT(ProgramEventSlot)
