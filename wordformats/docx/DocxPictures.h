#pragma once
// Pictures and drawings: DrawingML ("w:drawing") inline and anchored pictures, VML
// pictures ("w:pict", "w:object"), horizontal rules and linked pictures. An embedded
// picture is extracted to a temporary file and made a shape of the document.
#include "wordformats/docx/TDocxReadState.h"

// The shape of the picture an "a:blip" or "v:imagedata" names; kNoHandle when there is
// none. An external target becomes an INCLUDEPICTURE field in the text instead.
ObjectHandle DocxReadBlipPicture(TXML *element, TDocxReadState &state);
// A "w:drawing" of a run: an inline picture or an anchored one into the text.
void DocxReadDrawing(TXML *drawing, TDocxReadState &state);
// The picture or horizontal rule of a "w:pict" or "w:object"; kNoHandle when none.
ObjectHandle DocxReadVmlPicture(TXML *element, TDocxReadState &state);
// The same in a run: a picture whose style says "position:absolute" floats, anchored as a
// DrawingML "wp:anchor" is; any other picture and a rule go inline.
void DocxReadVmlRunPicture(TXML *element, TDocxReadState &state);
