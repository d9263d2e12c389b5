#pragma once
// The DOC writer's table rows: the row's properties (TAP) appended to the paragraph list
// of its row-end paragraph.
#include "wordformats/doc/DocWriteState.h"

#include <string>

// Nothing unless the paragraph is its row's row-end paragraph.
void DocAppendRowProps(TDocWriter &writer, int32_t index, std::string &block);
