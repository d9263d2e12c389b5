/*
 * Decides on the manager's restart guard and then plays the event. The guard has to be set first,
 * because PlaySound compares it with the event id while starting the sound and clears it when it
 * makes a stream.
 */
#include "services/sounds/ProgramSoundEvents.h"

#include "foundation/ProgramEventIds.h"
#include "services/sounds/TSoundManager.h"

namespace {

bool GuardedWhileRepeating(int32_t eventId)
{
    return eventId == evDelete || eventId == evCopy || eventId == evPaste || eventId == evTypeBreak;
}

} // namespace

ProgramSoundEvents::ProgramSoundEvents(TSoundManager &manager, std::function<bool()> keyRepeats)
    : manager_(manager), keyRepeats_(std::move(keyRepeats))
{
}

void ProgramSoundEvents::FireEvent(int32_t eventId)
{
    if (eventId == evAutoSave) {
        manager_.SetRestartGuard(eventId);
    } else if (GuardedWhileRepeating(eventId)) {
        // A guard left from a key held before must not swallow a single press.
        const bool repeating = keyRepeats_ && keyRepeats_();
        manager_.SetRestartGuard(repeating ? eventId : 0);
    }
    manager_.PlayEvent(eventId);
}
