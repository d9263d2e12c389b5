#pragma once
// The program's sounds for the length of the main window's run: the sound manager with the
// user's sound settings, the player of program events and of the document window's typing
// sounds once installed, its settings written with the options. It plays the start sound
// when made and the exit sound, to its end, when it goes.
#include "foundation/EventSounds.h"
#include "foundation/ProgramEvents.h"
#include "services/sounds/ProgramSoundEvents.h"
#include "services/sounds/TSoundManager.h"

class ProgramSounds
{
public:
    ProgramSounds();
    ~ProgramSounds();
    ProgramSounds(const ProgramSounds &) = delete;
    ProgramSounds &operator=(const ProgramSounds &) = delete;

    TSoundManager &Manager() { return manager_; }
    ProgramSoundEvents &Events() { return events_; }

private:
    TSoundManager manager_;
    ProgramSoundEvents events_;
};

// The running program's sound manager; null outside the main window's run.
TSoundManager *GetSoundManager();
// Tools > Sound settings: the Sounds dialog on the running program's settings.
void RunSoundsDialog();
