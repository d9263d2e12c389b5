#pragma once
// The form-field data of a DOC file: a form field's begin character points, by its picture
// location, at a block of the data stream that holds the field's kind and state.
#include "wordformats/doc/DocReadState.h"

#include <cstdint>

// Whether the check box whose data lies at location is checked: its own state, or its
// default when it has none; false when the block is missing or holds no check box.
bool DocCheckBoxChecked(const DocReadState &state, int64_t location);
