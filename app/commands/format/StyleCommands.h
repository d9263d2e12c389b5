#pragma once
// Format > Style... (9300): the Style dialog on the target document; OK installs the edited
// style list (and Apply also the chosen style) as one operation. Also carries the Styles
// page's commands.
#include "app/core/CommandIds.h"

bool StyleCommandCarried(TCommandId id);
bool ExecuteStyleCommand(TCommandId id);
