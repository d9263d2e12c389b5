#pragma once
// The DOCX package read whole: the content types, then the main part, whose body goes to
// the body reader while the part is parsed; the notes' separators, the settings, the
// document properties, the numbering and the styles are read before the body's first
// element, which needs them, and only once the main part proves to hold elements.
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/TDocxReadState.h"

// False when the package has no content types or no main part with content.
bool DocxReadPackage(const DocxBodyHandler &readBody, TDocxReadState &state);
