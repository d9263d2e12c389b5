#pragma once
// Handing files and addresses to the desktop.
#include "platform/StringTypes.h"

// Opens an address ("scheme:...") or a file with the application the desktop chooses. A
// file that could run as a program is refused: the program never starts one.
bool ShellOpen(const WideString &fileOrUrl);
// Shows the file selected in the file manager; its folder when the file is missing.
bool ShowInExplorer(const WideString &path);
