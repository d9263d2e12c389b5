// The window's cursor table: the system cursors by their numbers and the program's own
// pictures (the mode families, the shape, table and wrap-point pointers).
#include "docwindow/TDocForm.h"
#include "forms/ControlCursor.h"

void TDocForm::SetPointer(uint8_t index)
{
    SetControlCursor(*this, index);
}
