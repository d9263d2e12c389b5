#pragma once
// The options holder joined to the program: the modules of the program that keep settings
// of their own write their parts of the settings file through it, the recent lists reach
// the File menu, and the option values the layers below read are taken from it.
#include "app/MainWindowPlacement.h"
#include "document/DocumentHost.h"

#include <functional>

class TOptionsHolder;

// The hot key manager writes its keys, the document templates their section, the main
// window its placement (asked at the time of writing); a new recent document marks the
// File menu's list stale; a change of the options (ApplyToUI) reaches the layers, and a
// new colour scheme lays the open documents out again.
void InstallProgramOptionOwners(std::function<TMainWindowPlacement()> placement,
                                std::function<TScreenLayout()> screens);
void RemoveProgramOptionOwners();

// What the document object reads, from the holder's records.
DocumentOptions DocumentOptionsFrom(const TOptionsHolder &holder);
// Hands the holder's values to the layers: the document host's options, the word class
// of apostrophes, the font-size list, the spell-check options and the length of the search
// histories. Once the settings are read, and after every change of the options.
void ApplyOptionsToLayers();
// Section "FindReplace" into the Find/Replace dialog's settings once the settings are
// read, and back into the holder before they are written.
void ReadSearchSettings();
void StoreSearchSettings();
// The interface colours of the current colour mode, computed and given to the widgets;
// at start-up, once the options are read.
void ApplyGuiColorScheme();
