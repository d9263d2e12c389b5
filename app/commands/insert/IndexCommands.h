#pragma once
// The index commands of the insert band: a new index entry through the Mark Index Entry
// dialog (5300, 5301), the index through the Index dialog (5295), AutoMark from a
// concordance file (5303) and the order of the index-entry lists (5315, 5316).
#include "app/core/CommandIds.h"

class TDoc;
class EnabledRuleContext;

bool IndexCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteIndexCommand(TDoc &doc, TCommandId id);
bool IsIndexCommandEnabled(TCommandId id, const EnabledRuleContext &c);
// 1 for the order in use, 0 for the other; -1 for an id without a state.
int IndexCommandState(TCommandId id);
// The "Sort index entries alphabetically" option.
bool IndexEntriesSortedAlphabetically();
