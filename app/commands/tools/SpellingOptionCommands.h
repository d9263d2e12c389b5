#pragma once
// The spelling commands of the Tools band that change what is checked and marked: the
// as-you-type check (825) with its tie to Vovur Avuz, the underlining of misspellings
// (828), offering the dictionary download for the caret's language again (811), and adding
// the selected texts to the Vovur Avuz list of the selection's language (864); the commands
// of the spelling menu (SpellingMenuCommands) run through it too.
#include "app/core/CommandIds.h"

class TDoc;

bool SpellingOptionCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteSpellingOptionCommand(TCommandId id);
// 825 and 828: 1 while the option is on; -1 for the others.
int SpellingOptionCommandState(TCommandId id);

bool SpellCheckAsYouTypeOn();
// A dictionary package can be downloaded for the target document's caret language.
bool DictionaryDownloadAvailable();
// The word at the caret (the selection's start with a selection) is flagged as misspelt.
bool MisspeltWordAtCaret(TDoc &doc);

class TSpellchecker;
// The spell checker whose completion list the selection's language uses (the language at
// its start, or at the caret); nothing, after saying why, when that language has none.
TSpellchecker *VovurAvuzCheckerFor(TDoc &doc);
// Completion needs the as-you-type check: switches it on, checking everything again.
void SwitchSpellcheckAsYouTypeOn();
// Completion was set by the user: the note that the check had switched it off goes.
void ForgetVovurAvuzOffForSpelling();
