#pragma once
// Whether other processes of the program run for this user. The program installs its
// instance registry around the run. Optional: the null object, for a start without an
// instance folder, knows of no other process.
#include "platform/ServiceSlot.h"

class OtherInstances
{
public:
    virtual ~OtherInstances() = default;
    virtual bool AnotherInstanceRuns() const = 0;
};
ServiceSlot<OtherInstances> &OtherInstancesSlot();

bool OtherInstancesRunning();
