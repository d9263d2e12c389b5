/*
 * Runs the search commands and reports whether they are enabled or switched on. ExecuteFindCommand
 * first offers an id to ExecuteSearchListCommand, which also serves callers that have no document,
 * and then drives the find panel or the Find/Replace form. The option toggles go through the form,
 * while their state is read from the shared search settings. ProgramFindTargets works the other
 * way, giving the search code access to the target document and the program's dialogs.
 */
#include "app/commands/edit/FindCommands.h"

#include "app/commands/edit/FindFormatCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/boards/ProgramFindPanel.h"
#include "dialogs/insert/TInsertSymbolForm.h"
#include "document/TDoc.h"
#include "files/DialogMemory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/find/CurrentSearch.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/SavedSearchStorage.h"
#include "sideboard/find/SearchListDialogs.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TFindReplaceModel.h"

namespace {

// Commands without a name of their own in the command table.
constexpr TCommandId kCmdClearSearchHistory = 3669;
constexpr TCommandId kCmdFindExactMatch = 3671;
constexpr TCommandId kCmdOpenFindReplaceDialog = 3676;
constexpr TCommandId kCmdSaveCurrentSearch = 3678;
constexpr TCommandId kCmdEditSavedSearches = 3679;

TFindReplaceForm &Form()
{
    return GetFindReplaceForm(GetMainForm());
}

// Any id other than the first two yields the wildcard bit, so callers must first narrow the id to
// the three option toggles.
uint8_t OptionBit(TCommandId id)
{
    return id == kCmdFindWholeWords   ? kFindWholeWords
           : id == kCmdFindExactMatch ? kFindExactMatch
                                      : kFindWildcards;
}

} // namespace

bool FindCommandCarried(TCommandId id)
{
    return id == kCmdFind3640 || id == kCmdReplace ||
           (id >= kCmdFindNext && id <= kCmdReplaceAllNextOccurrences) ||
           (id >= kCmdClearSearchHistory && id <= kCmdFindWithWildcards) ||
           id == kCmdOpenFindReplaceDialog || id == kCmdSwitchFindPanelAndDialog ||
           id == kCmdSaveCurrentSearch || id == kCmdEditSavedSearches ||
           id == kCmdEditBatchFindReplace;
}

bool ExecuteSearchListCommand(TCommandId id)
{
    // The exclusive or flips this one bit and leaves the other edit flags as they are.
    if (id == kCmdSwitchFindPanelAndDialog)
        GetOptionsHolder().Edit.Flags ^= static_cast<int32_t>(kEditFlagFindPanelInstead);
    else if (id == kCmdSaveCurrentSearch)
        SaveCurrentSearch();
    else if (id == kCmdEditSavedSearches) {
        // The call needs a variable for the chosen index, but the choice is not used here.
        int32_t index = 0;
        ChooseSavedSearch(0, index);
    } else if (id == kCmdEditBatchFindReplace)
        ShowBatchFindReplaceEditor({}, {});
    else
        return false;
    return true;
}

bool ExecuteFindCommand(TDoc &, TCommandId id)
{
    // This check lets the last branch below treat whatever is left as an option toggle.
    if (!FindCommandCarried(id))
        return false;
    if (ExecuteSearchListCommand(id))
        return true;
    if (id == kCmdFind3640 || id == kCmdReplace) {
        // When the panel takes the request it returns true and the dialog stays closed. Otherwise
        // the id's distance from Find selects what the dialog shows, 0 being Find itself.
        if (!ShowFindPanelInstead(id == kCmdReplace))
            Form().ShowFindReplaceDialog(id - kCmdFind3640);
    } else if (id == kCmdOpenFindReplaceDialog)
        Form().ShowFindReplaceDialog(GetFindReplaceModel().Page);
    else if (id >= kCmdFindNext && id <= kCmdReplaceAllNextOccurrences)
        Form().RunFindAction(id - kCmdFindNext);
    else if (id == kCmdClearSearchHistory)
        Form().ClearHistories();
    else
        Form().InvertOption(OptionBit(id));
    return true;
}

bool IsFindCommandEnabled(TCommandId id, const EnabledRuleContext &)
{
    if (id == kCmdClearSearchHistory)
        return !SeriesState().FindHistory.empty() || !SeriesState().ReplaceHistory.empty();
    // There is something to save if a search text is set, or a format that is both switched on and
    // not empty; a format that is switched off does not count.
    if (id == kCmdSaveCurrentSearch)
        return !SearchSettings().FindText.empty() ||
               (SearchSettings().FindFormatOn && !SearchSettings().FindFormat.IsEmpty());
    if (id == kCmdEditSavedSearches) {
        // The load comes first because the answer depends on the entries it fills.
        LoadSavedSearches();
        return !SavedSearches().Entries.empty();
    }
    return true;
}

int FindCommandState(TCommandId id)
{
    // Answered before the range check, which lets only the three search options through.
    if (id == kCmdSwitchFindPanelAndDialog)
        return (static_cast<uint32_t>(GetOptionsHolder().Edit.Flags) & kEditFlagFindPanelInstead) !=
                       0
                   ? 1
                   : 0;
    if (id < kCmdFindWholeWords || id > kCmdFindWithWildcards)
        return -1;
    // Whole words is asked through its own function, while the other two options read their flag
    // directly.
    if (id == kCmdFindWholeWords)
        return SearchSettings().WholeWordsInEffect() ? 1 : 0;
    return SearchSettings().Has(OptionBit(id)) ? 1 : 0;
}

TDoc *ProgramFindTargets::ActiveDocument()
{
    return GetCommandTargetDoc();
}

bool ProgramFindTargets::RunFormatCommand(int32_t id)
{
    return RunFindFormatCommand(id);
}

uint32_t ProgramFindTargets::ChooseCharacter(uint32_t code)
{
    return ChooseSymbolDialog(RememberedDialogs().FindSymbol.Font, code, {}, 1);
}

void ProgramFindTargets::FocusDocument()
{
    // Does nothing when there is no target document or it has no window to activate.
    if (TDoc *doc = GetCommandTargetDoc(); doc && doc->Window())
        doc->ActivateWindow();
}
