#pragma once
// The paragraph commands that put the list gallery's default entries on the selection:
// Bullets, Numbering and Outline list toggle their kind's default list; List opens the
// Bullets and Numbering dialog on the selection's list; the Lists page's tools select the
// paragraphs of the list highlighted there, put the selection into it or into a new list of
// its form, or take every paragraph out of it.
#include "app/core/CommandIds.h"
#include "foundation/HandleTable.h"

class EnabledRuleContext;
class TAutoList;
class TDoc;

bool GalleryListCommandCarried(TCommandId id);
// The Lists page's tools need a list highlighted there; the reason is stored otherwise.
bool GalleryListCommandEnabled(TCommandId id, const EnabledRuleContext &c);
// False for an id it does not run.
bool ExecuteGalleryListCommand(TDoc &doc, TCommandId id);
