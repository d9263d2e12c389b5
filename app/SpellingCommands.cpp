/*
 * Tells which ids are spelling commands and runs them. The ids tested in SpellingCommandCarried
 * and the cases of the switch must stay the same set.
 */
#include "app/SpellingCommands.h"

#include "app/MainPendingFlags.h"
#include "app/OverusedWordsWindow.h"
#include "app/SpellingDialogs.h"
#include "app/TCommandManager.h"

namespace {

void ShowNextMisspelling()
{
    MainPendingFlags().SpellStepPending = true;
}

} // namespace

bool SpellingCommandCarried(TCommandId id)
{
    return id == kCmdShowNextMisspelling || id == kCmdSpellcheck || id == kCmdOverusedWords;
}

bool ExecuteSpellingCommand(TCommandId id)
{
    switch (id) {
    case kCmdShowNextMisspelling:
        ShowNextMisspelling();
        return true;
    case kCmdOverusedWords:
        ShowOverusedWordsWindow();
        return true;
    case kCmdSpellcheck:
        if (TDoc *doc = GetCommandTargetDoc())
            SpellcheckDocument(*doc);
        // The id counts as handled even when there is no target document.
        return true;
    default:
        return false;
    }
}
