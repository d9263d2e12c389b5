#pragma once
// The list commands of the paragraph band that run the list operations: promote and
// demote, start a new list or resume the previous one, label sizes, manual lists and
// removing bullets or numbering, on the command target document.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

// False for an id it does not run.
bool ExecuteListCommand(TCommandId id);
bool ExecuteListCommandOn(TDoc &doc, TCommandId id);
bool ListCommandCarried(TCommandId id);
// The rule of a carried list command (false with a reason stored when disabled).
bool IsListCommandEnabled(TCommandId id, const EnabledRuleContext &c);
