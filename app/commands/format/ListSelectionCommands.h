#pragma once
// Select list and Select list level: every paragraph of the current story that has the
// selection's list (and, for the level commands, its list level) becomes the selection.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
struct TListFacts;
class TDoc;

bool ListSelectionCommandCarried(TCommandId id);
// One list over the selection; the level commands also need one level.
bool IsListSelectionCommandEnabled(TCommandId id, const TListFacts &facts,
                                   const EnabledRuleContext &c);
// False for an id it does not run.
bool ExecuteListSelectionCommand(TDoc &doc, TCommandId id);
