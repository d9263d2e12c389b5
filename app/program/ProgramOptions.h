#pragma once
// The option values the layers below read, taken from the options holder; and the search
// settings and interface colours, which the program keeps beside them.
#include "document/DocumentHost.h"

class TOptionsHolder;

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
