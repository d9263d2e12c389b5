#pragma once
// The dialogs of the bullet choosers: the program's font dialog, its picture open dialog
// and a symbol chooser over the character grid of the Symbols window.
void InstallProgramBulletChoosers();
void RemoveProgramBulletChoosers();
