#pragma once
// Page numbering format (15700): the number style and start of the page numbers of the
// section in hand (the edited header's or footer's, else the first selected paragraph's);
// Insert page numbers (15750): the Page Numbers dialog, then the number fields of the
// chosen header or footer.
#include "app/core/CommandIds.h"

class TDoc;

bool PageNumberFormatCommandCarried(TCommandId id);
bool ExecutePageNumberFormatCommand(TDoc &doc, TCommandId id);
