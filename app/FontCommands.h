#pragma once
// The executor of the font band (12000-14999) for the commands the program has so far:
// the Bold, Italic and Underline toggles on the command target document's selection.
#include "app/CommandIds.h"

void ExecuteFontCommand(TCommandId id);
