#pragma once
// text:list and text:list-item: which list a list's paragraphs take, made new from its
// list style or continuing an earlier one.
#include "wordformats/odt/TOdtReadState.h"

void OdtReadList(TXML *element, TOdtReadState &state);
void OdtReadListItem(TXML *element, TOdtReadState &state);
// Whether the level's left indent adds to the paragraph's own.
bool OdtRelativeIndentLevel(ObjectHandle list, int32_t level, const TOdtReadState &state);
// A relative label size is taken of the size of the first paragraph that shows the label.
void OdtResolveLabelSize(TListLevel &level, const TOdtReadState &state);
