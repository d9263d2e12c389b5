#pragma once
// A tool button that shows a command the way the program's command bars do: the command's
// toolbar picture at the toolbar icon size, its name only as the hint.
#include <cstdint>

class QToolButton;

// False, leaving the button as it was, while the command has no picture (or no pictures
// are installed); the caller then gives it a text.
bool ShowCommandPicture(QToolButton &button, int32_t command);
