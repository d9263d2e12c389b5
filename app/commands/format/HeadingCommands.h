#pragma once
// The collapsible headings' commands of the heading context menu: Collapse and Expand
// (the headings at the selection), Collapse All and Expand All.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

bool HeadingCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteHeadingCommand(TDoc &doc, TCommandId id);
// Enabled while some heading of the command's scope can change.
bool IsHeadingCommandEnabled(TCommandId id, const EnabledRuleContext &c);
