#pragma once
// The options holder joined to the program: the modules of the program that keep settings
// of their own write their parts of the settings file through it, the recent lists reach
// the File menu, and a change of the options reaches the layers and the interface.
#include "app/shell/MainWindowPlacement.h"

#include <functional>

// The hot key manager writes its keys, the document templates their section, the main
// window its placement (asked at the time of writing); a new recent document marks the
// File menu's list stale; a change of the options (ApplyToUI) reaches the layers, and a
// new colour scheme lays the open documents out again.
void InstallProgramOptionOwners(std::function<TMainWindowPlacement()> placement,
                                std::function<TScreenLayout()> screens);
void RemoveProgramOptionOwners();
