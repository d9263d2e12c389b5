#include "app/SpellingCommands.h"

#include "app/MainPendingFlags.h"

namespace {

void ShowNextMisspelling()
{
    MainPendingFlags().SpellStepPending = true;
}

} // namespace

bool SpellingCommandCarried(TCommandId id)
{
    return id == kCmdShowNextMisspelling;
}

bool ExecuteSpellingCommand(TCommandId id)
{
    switch (id) {
    case kCmdShowNextMisspelling:
        ShowNextMisspelling();
        return true;
    default:
        return false;
    }
}
