#pragma once
// The hot key manager's view of the program: commands run through the command manager,
// document keys reach the active document window. Features the program does not have
// yet (help, location slots, the format palette, toolbar colour buttons) answer "none".

// Connects the program's command runner and key targets to the hot key manager, which
// must exist.
void ConnectProgramHotKeys();
