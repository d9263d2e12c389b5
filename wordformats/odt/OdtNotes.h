#pragma once
// text:note: the reference in the text and the note's own paragraphs, which the loading
// driver joins to the footnote or endnote story.
#include "wordformats/odt/TOdtReadState.h"

void OdtReadNote(TXML *element, TOdtReadState &state);
