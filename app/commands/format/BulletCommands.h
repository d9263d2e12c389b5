#pragma once
// The bullet commands of the list band: choose the bullet symbol or picture of the
// selection's list level, and send its picture bullet to the clipboard.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

bool BulletCommandCarried(TCommandId id);
// The symbol and picture choices edit a copy of the list: on a choice the copy replaces
// the list when the whole list is selected, else the selection goes over to it.
void ExecuteBulletCommand(TDoc &doc, TCommandId id);
// One list at one level, a bullet level (87); the clipboard command also needs a picture
// bullet there (41).
bool IsBulletCommandEnabled(TCommandId id, const EnabledRuleContext &c);
