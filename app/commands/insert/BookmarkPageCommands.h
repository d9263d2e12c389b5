#pragma once
// The commands of the Bookmarks page, run on its highlighted items: go to, rename and
// delete.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

// New bookmark (4531, and 4537 of the Bookmarks page): named in the one-line dialog.
bool NewBookmarkCommandCarried(TCommandId id);
bool ExecuteNewBookmarkCommand(TDoc &doc);

bool BookmarkPageCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteBookmarkPageCommand(TDoc &doc, TCommandId id);
bool IsBookmarkPageCommandEnabled(TCommandId id, const EnabledRuleContext &c);
