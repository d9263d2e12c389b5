#pragma once
// Pictures and text boxes (draw:frame): a picture anchored as a character stands inline in
// the paragraph; one anchored to the paragraph, a character or the page floats where the
// frame and its graphic style place it. A text box's paragraphs follow the paragraph it
// stands in.
#include "wordformats/odt/TOdtReadState.h"

void OdtReadFrame(TXML *element, TOdtReadState &state);
