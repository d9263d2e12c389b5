/*
 * Forwards the question to the object in the slot; with none installed, the null object answers
 * that no other process runs.
 */
#include "app/instance/OtherInstances.h"

#include "platform/ServiceSlotDefinition.h"

namespace {

class NoOtherInstances final : public OtherInstances
{
public:
    bool AnotherInstanceRuns() const override { return false; }
};

NoOtherInstances none;

} // namespace

QM_OPTIONAL_SLOT(OtherInstances, OtherInstancesSlot, "other instances", none)

bool OtherInstancesRunning()
{
    return OtherInstancesSlot().Get().AnotherInstanceRuns();
}
