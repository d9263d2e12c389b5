#pragma once
// The program's spell checking where the layers below look for it: the documents' spelling
// service, the forms their word lists keep words in, the questions its checks ask, the
// hyphenation engine and which languages have a checker. The start-up routine
// "CreateSpellcheckLists" makes the spell checking, installs them and starts it; the
// clean-up "FreeSpellcheckManager" stops it, withdraws them and frees it.

void StartProgramSpelling();
// The checker of the program's language, which the start leaves until after the first paint.
void LoadProgramLanguageChecker();
void StopProgramSpelling();
