#pragma once
// Pictures of the DOCX writer: horizontal rules as VML rectangles, other pictures as
// inline or anchored DrawingML, and picture bullets as VML pictures.
#include "wordformats/docx/TDocxWriterState.h"

class TShape;

void DocxWriteDrawing(TDocxWriterState &state, TShape &shape, TXML *run);
void DocxWriteVmlPicture(TDocxWriterState &state, TShape &shape, TXML *parent);
