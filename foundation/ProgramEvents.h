#pragma once
// Program events (a sound, a notification) raised by layers below the services that
// play them. The program installs the player in the composition root. Optional: the null
// sink fires nothing, so tools and tests stay silent unless they listen.
#include "platform/ServiceSlot.h"

#include <cstdint>

class ProgramEventSink
{
public:
    virtual ~ProgramEventSink() = default;
    virtual void FireEvent(int32_t) {}
};
ServiceSlot<ProgramEventSink> &ProgramEventSlot();

inline void FireProgramEvent(int32_t eventId)
{
    ProgramEventSlot().Get().FireEvent(eventId);
}
