#pragma once
// Browsing by object: the vertical bar's browse buttons and Ctrl+PgUp/PgDn go to the
// previous or next object of the kind chosen in "NavObjType" (commands 4230-4242).
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

bool BrowseCommandCarried(TCommandId id);
bool ExecuteBrowseCommand(TDoc &doc, TCommandId id);
// The previous or next object of the chosen kind; the document stays as it is when there
// is none.
void BrowseNextObject(TDoc &doc, bool next);
// Browsing by page needs the pages of print layout.
bool IsBrowseCommandEnabled(TCommandId id, const EnabledRuleContext &c);
