#pragma once
// The commands of the Revove Zedu bank: append and cut to it, paste from it, empty it,
// and let it collect what arrives on the clipboard (as the surrounding format with
// "Collect Plain Text").
#include "app/core/CommandIds.h"

class TDoc;

bool RevoveZeduCommandCarried(TCommandId id);
// doc: the command's target, nullptr without one. False for an id it does not run.
bool ExecuteRevoveZeduCommand(TDoc *doc, TCommandId id);
// 1 when the toggle is on, 0 when off, -1 for an id that is no toggle of the bank.
int RevoveZeduCommandState(TCommandId id);

// The idle step after a clipboard change while the bank collects; true when the change
// was the bank's to take (the clipboard history then leaves it alone).
bool CollectIntoRevoveZedu();

// Command 6400: the bank's document window is opened through the dispatcher, or closed
// again while the bank stays loaded.
bool RevoveZeduShown();
void ToggleRevoveZeduWindow();
