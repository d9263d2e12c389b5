#pragma once
// The board commands of the view band: the page items of both boards' menus, the board
// switch, the two close buttons, the three positions and the hover previews. A page item
// of a page the program has not registered is not carried ("not available").
#include "app/core/CommandIds.h"

bool BoardViewCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteBoardViewCommand(TCommandId id);
// 1 checked, 0 not, -1 for an id that is not a board command.
int BoardViewCommandState(TCommandId id);
