#pragma once
// The commands of the spelling context menu, acting on the word the menu was opened on
// (the word at the caret when run from elsewhere): Ignore All (813), Clear Ignored Words
// (814), Add to Dictionary (816) and Edit Dictionary (817) with the user dictionary of a
// sub-item, Add to AutoCorrect (819), the spelling dialog on the word (822) and Delete
// Doubled Word (840); and what the menu's run-time items do: a suggestion replaces the
// word or becomes an AutoCorrect entry, a language is given to the word.
#include "app/core/CommandIds.h"
#include "platform/StringTypes.h"

#include <cstddef>

bool SpellingMenuCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteSpellingMenuCommand(TCommandId id);
// 816 or 817 on the user dictionary of that index.
void RunSpellingDictionaryCommand(TCommandId id, size_t dictionary);

void ReplaceSpellingMenuWord(const WideString &suggestion);
void AddSpellingMenuAutoCorrect(const WideString &suggestion);
void SetSpellingMenuLanguage(int32_t language);

// Clear Ignored Words shows while the word's spell checker ignores any word.
bool SpellingMenuHasIgnoredWords();
