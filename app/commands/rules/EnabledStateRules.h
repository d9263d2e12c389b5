#pragma once
// The enabled-state functions of the command bands: whether a command may run now, and
// when not, the reason code stored in the command manager's current reason slot.
#include "app/core/CommandIds.h"

class TCommandManager;

bool IsFileCommandEnabled(TCommandId id);      // 100-2999
bool IsEditCommandEnabled(TCommandId id);      // 3000-5999
bool IsViewCommandEnabled(TCommandId id);      // 6000-8999
bool IsParagraphCommandEnabled(TCommandId id); // 9000-11999
bool IsFontCommandEnabled(TCommandId id);      // 12000-14999
bool IsObjectCommandEnabled(TCommandId id);    // 15000-17999
bool IsWindowCommandEnabled(TCommandId id);    // 90000-92999
bool IsHelpCommandEnabled(TCommandId id);      // 100000-102999

// Installs the functions as the manager's band tests, each behind the test that the
// installed command facts say the program carries the command.
void InstallEnabledStateRules(TCommandManager &manager);
