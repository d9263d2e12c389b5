#pragma once
// The edit commands that keep and revisit places: Lock selection, Include in locked
// selection and Navigate among recent locations.
#include "app/CommandIds.h"

class EnabledRuleContext;
class TDoc;

bool LockCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteLockCommand(TDoc &doc, TCommandId id);
bool IsLockCommandEnabled(TCommandId id, const EnabledRuleContext &c);
// 5350: 1 while the document holds a locked selection.
int LockSelectionState(TDoc &doc);
