#pragma once
// The caret settings of the options as every document window draws them.
#include "layout/caret/CaretBitmap.h"

TCaretSettings ProgramCaretSettings();
// After the options changed: every document window takes the caret they give.
void RecreateDocumentCarets();
