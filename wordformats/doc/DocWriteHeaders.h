#pragma once
// The header and footer story of the DOC writer: the six note separator entries, then
// the six headers and footers of every section that ends in the saved range, in Word's
// order (which is the model's), and the PlcfHdd of their starts.
#include "wordformats/doc/DocWriteState.h"

// False when there was nothing to write: no header or footer with text (or of a section
// that starts after the range's start) and the default note separators.
bool DocWriteHeaderStory(TDocWriter &writer);
// PlcfHdd, when the story was written.
void DocWritePlcfHdd(TDocWriter &writer);
