#pragma once
// The DOC writer's lists: the lists that paragraphs or styles use, numbered 1, 2, ... in
// the document's order, written as PlfLst with their levels, PlfLfo and SttbListNames.
#include "wordformats/doc/DocWriteState.h"

void DocCollectLists(TDocWriter &writer);
void DocWriteLists(TDocWriter &writer);
