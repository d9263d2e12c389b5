#pragma once
// The index entry order the program installs: the option's sorting, case-blind.

void InstallProgramIndexEntryOrder();
void RemoveProgramIndexEntryOrder();
