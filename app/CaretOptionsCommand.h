#pragma once
// The caret settings of the options as every document window draws them, and the dialog
// that changes them for all windows at once.
#include "layout/CaretBitmap.h"

TCaretSettings ProgramCaretSettings();
// The text cursor options dialog on the options' caret record; on OK every document
// window takes the new caret.
void RunCaretOptions();
