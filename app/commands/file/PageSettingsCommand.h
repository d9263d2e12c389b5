#pragma once
// File > Page settings (260), also the ruler's double click: the Page Settings dialog on
// the page setup of the caret's section merged with every section of the selection; OK
// applies it where the dialog's Apply to box says, as one undo step.
#include "app/core/CommandIds.h"

bool PageSettingsCommandCarried(TCommandId id);
bool ExecutePageSettingsCommand(TCommandId id);
