#pragma once
// The mouse cursors of the program by number (1 to 63), as the mouse handlers choose
// them. A control given one shows it at once when the mouse is over it.
#include <cstdint>

class QCursor;
class QWidget;

// The numbers the system draws: 1 arrow, 2 diagonal sizing (north-east to south-west),
// 3 vertical sizing, 4 diagonal sizing (north-west to south-east), 5 horizontal sizing,
// 6 wait, 7 no, 9 I-beam, 20 hand. The others are the program's own pictures, made on
// first use and kept. False, and the control keeps its cursor, for a number outside
// the table.
bool SetControlCursor(QWidget &control, int32_t cursor);
// The cursor of a number; the arrow for a number outside the table.
QCursor ControlCursor(int32_t cursor);
