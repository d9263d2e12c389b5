#pragma once
// The ruler switches of the View menu and of the rulers' own pop-up menus: each toggles
// its ruler in the view options of the target document's kind of window.
#include "app/core/CommandIds.h"

bool RulerCommandCarried(TCommandId id);
void ExecuteRulerCommand(TCommandId id);
// 1 while the ruler is switched on, else 0.
int RulerCommandState(TCommandId id);
