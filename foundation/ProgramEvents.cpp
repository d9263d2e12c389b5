#include "foundation/ProgramEvents.h"

namespace {

ProgramEventSink silent;
ServiceSlot<ProgramEventSink> slot =
    ServiceSlot<ProgramEventSink>::Optional("program events", silent);

} // namespace

ServiceSlot<ProgramEventSink> &ProgramEventSlot()
{
    return slot;
}
