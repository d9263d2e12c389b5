#pragma once
// The view options of the command target document's kind of window: the print preview's
// own set while the document is in print preview, else the normal one.
#include "foundation/settings/OptionRecords.h"

TViewControls &TargetViewControls();
