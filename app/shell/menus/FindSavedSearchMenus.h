#pragma once
// The saved searches and batches of the find panel's "FINDPANEL" menu, listed anew before
// it opens: the items above the separators 3677 and 3681 of their sub-menus.
#include "platform/StringTypes.h"

class QMenu;

void RebuildFindPanelMenu(QMenu &menu);
// A batch chosen from the menu: a missing search is named and the batch editor opened on
// it; otherwise the count replaced is told.
void RunBatchFromPanel(const WideString &item);
