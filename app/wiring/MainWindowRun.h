#pragma once
// The running instance's part of the program's life: the composed main window shown with
// the start-up's documents, the message loop, and what is kept at exit.
#include "platform/Status.h"

class ProgramComposition;

// Shows the main window and runs the message loop until it closes; the exit code.
int RunMainWindow(ProgramComposition &composition);

// A failure met while the program shows no window goes to the standard error.
void ReportWithoutWindow(const UserMessage &failure);
