#pragma once
// The DOC writer's sections: one SEPX in the WordDocument stream per section of the
// written text and the PlcfSed that points to them.
#include "wordformats/doc/DocWriteState.h"

// The break kind of a section (0 continuous, 1 new page, 2 even, 3 odd page) as Word's bkc.
uint8_t DocSectionBreakToBkc(uint8_t kind);
void DocWriteSections(TDocWriter &writer);
