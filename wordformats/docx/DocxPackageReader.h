#pragma once
// What the DOCX reader reads before the body: the content types, the main part, the notes'
// separators, the settings, the document properties, the numbering and the styles.
#include "wordformats/docx/TDocxReadState.h"

// False when the package has no content types or no main part with content.
bool DocxReadPackage(TDocxReadState &state);
