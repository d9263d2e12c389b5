#pragma once
// The mouse cursors of the program by number, as the mouse handlers choose them. A
// control given one shows it at once when the mouse is over it.
#include <cstdint>

class QWidget;

// The numbers the system draws: 1 arrow, 2 diagonal sizing (north-east to south-west),
// 3 vertical sizing, 4 diagonal sizing (north-west to south-east), 5 horizontal sizing,
// 6 wait, 7 no, 9 I-beam, 20 hand. The program's own cursor pictures (the other
// numbers) are not part of the program yet: the control keeps its cursor and the
// answer is false.
bool SetControlCursor(QWidget &control, int32_t cursor);
