#pragma once
// Copies of the spell checkers' files taken before the user edits dictionaries, so that
// Cancel can put every file back: configurations, main and user dictionaries, completion
// caches, hyphenation patterns and thesauri. Only files of the spellcheck folder are
// copied; nothing outside it is ever changed by the dictionary dialogs.
#include "platform/StringTypes.h"

#include <optional>
#include <utility>
#include <vector>

class TSpellchecker;
class TSpellcheckManager;

struct DictionaryBackup
{
    WideString Folder;                                    // the temporary folder holding the copies
    std::vector<std::pair<WideString, WideString>> Files; // original, copy
};

// The path lies inside the folder (no ".." leading out of it).
bool IsInSpellcheckFolder(const WideString &path, const WideString &folder);

// The files of the spellcheck folder that belong to the spell checker: its configuration,
// fixed lexicons (with the affix file of a hunspell dictionary), editable lexicons,
// completion cache, hyphenation pattern file and thesaurus. Missing files are included.
std::vector<WideString> SpellcheckerFiles(TSpellchecker &checker, TSpellcheckManager &manager);
// The ".hyph" pattern file beside a configuration.
WideString HyphenationFileOf(const WideString &configPath);

// Every spell checker's configuration is read, its engine unloaded (changed lexicons are
// written) and its configuration written; then each existing file is copied once.
DictionaryBackup TakeDictionaryBackup(TSpellcheckManager &manager);
// The spell checkers leave, every copy goes back over its original (errors ignored) and
// the configurations are scanned again.
void RestoreDictionaryBackup(TSpellcheckManager &manager, const DictionaryBackup &backup);
// The copies and their folder are deleted.
void DiscardDictionaryBackup(DictionaryBackup &backup);

// The program-wide backup on the installed spell-check manager (nothing without one).
bool DictionaryBackupActive();
// Takes the backup unless one is active.
void BackupDictionaries();
// The backup is forgotten, its copies deleted, and checking restarts.
void CommitDictionaryChanges();
// The files are put back, then the backup is forgotten.
void RevertDictionaryChanges();
// The active backup, taken out so that a dialog may take its own; ReinstateDictionaryBackup
// gives it back.
std::optional<DictionaryBackup> SetAsideDictionaryBackup();
void ReinstateDictionaryBackup(std::optional<DictionaryBackup> backup);
