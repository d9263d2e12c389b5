#pragma once
// What the menu item rules ask of the running program: operation names, the Paste item's
// choice, modes and the open documents.
#include "app/shell/menus/MenuItemRules.h"

TMenuRuleHooks ProgramMenuRuleHooks();
