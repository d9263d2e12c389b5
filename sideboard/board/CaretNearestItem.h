#pragma once
// The current line of a board list of fields: the line of the remembered field, else the
// line of the field nearest the caret (the last one in document order that starts at or
// before the caret, else the first one after it), and then the list's top-index memory is
// marked so that the line comes into view.
#include "sideboard/board/ListPageControls.h"

class TDoc;

// -1 when no line holds the object.
int32_t LineOfObject(const std::vector<TListPageLine> &lines, ObjectHandle object);
int32_t CurrentOrCaretLine(TDoc &doc, const std::vector<TListPageLine> &lines,
                           ObjectHandle remembered, int32_t &topMemory);
