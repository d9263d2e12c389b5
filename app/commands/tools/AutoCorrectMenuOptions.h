#pragma once
// The AutoCorrect menu's two options, checked while on: user-added items shown in bold in
// the AutoCorrect lists, and the spelling dialog's Change All adding AutoCorrect items.
#include "app/core/CommandIds.h"

bool AutoCorrectMenuOptionCarried(TCommandId id);
// Switches the option over; false for an id that is none of them.
bool ToggleAutoCorrectMenuOption(TCommandId id);
