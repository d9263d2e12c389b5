#pragma once
// The format commands of the find and replace boxes: the dialog of a format command (its
// id plus 1 for the find box, plus 2 for the replace box) edits that box's search format
// in unset mode; the style command picks the box's style by name.
#include <cstdint>

// False for an id it does not run.
bool RunFindFormatCommand(int32_t id);
