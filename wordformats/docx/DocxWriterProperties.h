#pragma once
// The settings part and the core and extended document properties of the DOCX writer.
#include "wordformats/docx/TDocxWriterState.h"

void DocxWriteSettings(TDocxWriterState &state);
void DocxWriteProperties(TDocxWriterState &state);
