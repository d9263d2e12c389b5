/*
 * Holds one slot for the sound player, filled with a silent one by default, and a nesting counter
 * that mutes sounds while it is above zero.
 */
#include "foundation/EventSounds.h"

#include "platform/ServiceSlotListing.h"

namespace {

EventSoundPlayer silent;
ServiceSlot<EventSoundPlayer> slot =
    ServiceSlot<EventSoundPlayer>::Optional("event sounds", silent);
int32_t suppression = 0;

} // namespace

ServiceSlot<EventSoundPlayer> &EventSoundSlot()
{
    return slot;
}
QM_LIST_SLOT(EventSoundSlot)

void BeginSoundSuppression()
{
    ++suppression;
}

void EndSoundSuppression()
{
    --suppression;
}

bool SoundsSuppressed()
{
    return suppression > 0;
}
