#pragma once
// The options holder joined to the program: the modules of the program that keep settings
// of their own write their parts of the settings file through it, and the recent lists
// reach the File menu.
#include "app/MainWindowPlacement.h"

#include <functional>

// The hot key manager writes its keys, the document templates their section, the main
// window its placement (asked at the time of writing); a new recent document marks the
// File menu's list stale.
void InstallProgramOptionOwners(std::function<TMainWindowPlacement()> placement,
                                std::function<TScreenLayout()> screens);
void RemoveProgramOptionOwners();
