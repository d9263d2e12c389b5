#pragma once
// What the menu item rules ask of the running program: operation names, the Paste item's
// choice, modes and the open documents.
#include "app/shell/menus/MenuItemRules.h"

class TDoc;

TMenuRuleHooks ProgramMenuRuleHooks();
// Where the document stands among the open documents; -1 when it is not one of them.
int OpenDocumentIndex(const TDoc *doc);
