#pragma once
// What the program's main window asks of the documents and of the rest of the program.
#include "app/shell/TMainForm.h"

class ProgramMainTimers;

TMainFormHooks ProgramMainFormHooks(ProgramMainTimers &timers);
