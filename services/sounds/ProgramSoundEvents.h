#pragma once
// Firing a program event plays its sound and does nothing else. An auto-save, and a
// deletion, copy, paste or line break made by a key that auto-repeats, does not start its
// sound anew while the previous one still plays.
#include "foundation/ProgramEvents.h"

#include <functional>

class TSoundManager;

class ProgramSoundEvents : public ProgramEventSink
{
public:
    // keyRepeats: whether the key held in the active document window auto-repeats.
    ProgramSoundEvents(TSoundManager &manager, std::function<bool()> keyRepeats);

    void FireEvent(int32_t eventId) override;

private:
    TSoundManager &manager_;
    std::function<bool()> keyRepeats_;
};
