/*
 * Carries out the spelling commands by opening a dialog or window, sending a request to the
 * document or raising a flag for later. The carried test and the switch name the same ids, so a
 * new command must go into both. A command that needs a document asks for the target when it runs;
 * with none it does nothing, but the id still counts as handled.
 */
#include "app/commands/tools/SpellingCommands.h"

#include "app/commands/tools/ThesaurusCommand.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/AutocorrectOptionsDialog.h"
#include "app/dialogs/HyphenationDialogs.h"
#include "app/dialogs/OverusedWordsWindow.h"
#include "app/dialogs/SpellingDialogs.h"
#include "document/OperationDispatcher.h"
#include "editing/InsertionOperations.h"
#include "proofing/autocorrect/AutocorrectOperations.h"

namespace {

void ShowNextMisspelling()
{
    // Raising the flag again before it is taken changes nothing, so repeated calls ask for one
    // step.
    MainPendingFlags().SpellStepPending = true;
}

} // namespace

bool SpellingCommandCarried(TCommandId id)
{
    return id == kCmdShowNextMisspelling || id == kCmdSpellcheck || id == kCmdOverusedWords ||
           id == kCmdAutoCorrectOptions || id == kCmdThesaurus || id == kCmdHyphenation ||
           id == kCmdToggleAutomaticHyphenation;
}

bool ExecuteSpellingCommand(TCommandId id)
{
    switch (id) {
    case kCmdShowNextMisspelling:
        ShowNextMisspelling();
        return true;
    case kCmdThesaurus:
        if (TDoc *doc = GetCommandTargetDoc())
            ThesaurusCommand(*doc);
        return true;
    case kCmdHyphenation:
        if (TDoc *doc = GetCommandTargetDoc())
            HyphenationCommand(*doc);
        return true;
    case kCmdToggleAutomaticHyphenation:
        if (TDoc *doc = GetCommandTargetDoc()) {
            // The change is made on a copy and handed to Perform as a request; the document's own
            // settings are not written here.
            THyphenationSettings settings = doc->Hyphenation;
            settings.Automatic = settings.Automatic != 0 ? 0 : 1;
            Perform(*doc, TChangeHyphenationOptionsRequest{&settings});
        }
        return true;
    case kCmdOverusedWords:
        ShowOverusedWordsWindow();
        return true;
    case kCmdAutoCorrectOptions:
        if (TDoc *doc = GetCommandTargetDoc())
            ShowAutocorrectOptionsDialog(LanguageAt(*doc, doc->Caret), {});
        return true;
    case kCmdSpellcheck:
        if (TDoc *doc = GetCommandTargetDoc())
            SpellcheckDocument(*doc);
        return true;
    default:
        return false;
    }
}

int SpellingCommandState(TCommandId id)
{
    // -1 means that the id has no checked state; a missing document gives 0, unchecked.
    if (id != kCmdToggleAutomaticHyphenation)
        return -1;
    const TDoc *doc = GetCommandTargetDoc();
    return doc != nullptr && doc->Hyphenation.Automatic != 0 ? 1 : 0;
}
