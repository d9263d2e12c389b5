#pragma once
// The edit commands that keep and revisit places: Lock selection, Include in locked
// selection, the commands on the locked fragments highlighted on the Control Board's
// Selection page (exclude, delete, copy, reselect) and Navigate among recent locations.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

bool LockCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteLockCommand(TDoc &doc, TCommandId id);
bool IsLockCommandEnabled(TCommandId id, const EnabledRuleContext &c);
// Lock selection is 1 while the target document holds a locked fragment; -1 for the others.
int LockCommandState(TCommandId id);
