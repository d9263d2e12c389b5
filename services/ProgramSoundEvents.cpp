#include "services/ProgramSoundEvents.h"

#include "foundation/ProgramEventIds.h"
#include "services/TSoundManager.h"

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
    if (eventId == evAutoSave || (GuardedWhileRepeating(eventId) && keyRepeats_ && keyRepeats_()))
        manager_.SetRestartGuard(eventId);
    manager_.PlayEvent(eventId);
}
