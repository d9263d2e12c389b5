#pragma once
// The scroll bar switches of the View menu and of the bars' own pop-up menus: each
// toggles its bar in the view options of the target document's kind of window.
#include "app/core/CommandIds.h"

bool ScrollBarCommandCarried(TCommandId id);
void ExecuteScrollBarCommand(TCommandId id);
// 1 while the bar is switched on, else 0.
int ScrollBarCommandState(TCommandId id);
