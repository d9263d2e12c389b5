#pragma once
// Page numbering format (15700): the number style and start of the page numbers of the
// section in hand (the edited header's or footer's, else the first selected paragraph's).
#include "app/CommandIds.h"

class TDoc;

bool PageNumberFormatCommandCarried(TCommandId id);
bool ExecutePageNumberFormatCommand(TDoc &doc);
