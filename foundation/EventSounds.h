#pragma once
// What the layers below the sound manager ask of it: the document window plays its typing
// and warning sounds itself, and operations that would chain several sounds (drag and
// drop, collecting, restoring) keep them quiet while they run. The program installs the
// sound manager; the null object plays nothing.
#include "platform/ServiceSlot.h"

#include <cstdint>

class EventSoundPlayer
{
public:
    virtual ~EventSoundPlayer() = default;
    // The event is enabled and has a sound of the scheme or of the user.
    virtual bool CanPlayEvent(int32_t) { return false; }
    virtual bool PlayEvent(int32_t) { return false; }
    // The keystroke event is not switched off.
    virtual bool TypingSoundsEnabled() { return false; }
    // While a sound of this event plays, the next one of it does not start anew.
    virtual void SetRestartGuard(int32_t) {}
    // The character of the last typed key, which picks the typewriter key sample.
    virtual int32_t LastTypedKey() const { return 0; }
    virtual void SetLastTypedKey(int32_t) {}
};
ServiceSlot<EventSoundPlayer> &EventSoundSlot();

// While suppression is raised no event sound plays; raising nests.
void BeginSoundSuppression();
void EndSoundSuppression();
bool SoundsSuppressed();

class SoundSuppression
{
public:
    SoundSuppression() { BeginSoundSuppression(); }
    ~SoundSuppression() { EndSoundSuppression(); }
    SoundSuppression(const SoundSuppression &) = delete;
    SoundSuppression &operator=(const SoundSuppression &) = delete;
};
