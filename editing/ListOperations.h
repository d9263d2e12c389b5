#pragma once
// Operations that take paragraphs out of their lists and resize labels. They change
// paragraph formats and list levels through recorded sub-operations; the labels follow
// in the post-edit update.
#include <cstdint>

class TDoc;

// The list operation codes.
enum : uint8_t
{
    ocRemoveListFormatting = 52,
    ocApplyListLevelFormat = 57,
};

// The paragraphs of the selection (or the caret's) leave their lists; their indents
// become those of a neighbouring plain paragraph of their style, or the style's own.
// Paragraphs whose style carries the list are left alone.
void RemoveListFormatting(TDoc &doc);

// Grows or shrinks the labels of the selected paragraphs' list levels by 15 % (4
// half-points at least, 8 to 144). With apply false nothing changes; the result tells
// whether a change is possible.
bool ApplyListLevelFormat(TDoc &doc, bool grow, bool apply);

void RegisterListOperationHandlers();
