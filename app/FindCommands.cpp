/*
 * Routes the find and replace command ids to the find/replace form, and tells whether a command is
 * enabled and how its option shows. ExecuteFindCommand first lets FindCommandCarried turn away
 * foreign ids, so its last branch can take whatever is left as an option to invert. The
 * ProgramFindTargets methods work on the current command target document.
 */
#include "app/FindCommands.h"

#include "app/EnabledRuleContext.h"
#include "app/TCommandManager.h"
#include "app/TMainForm.h"
#include "document/TDoc.h"
#include "sideboard/FindSeries.h"
#include "sideboard/SearchSettings.h"
#include "sideboard/TFindReplaceModel.h"

namespace {

// Commands without a name of their own in the command table.
constexpr TCommandId kCmdClearSearchHistory = 3669;
constexpr TCommandId kCmdFindExactMatch = 3671;
constexpr TCommandId kCmdOpenFindReplaceDialog = 3676;

TFindReplaceForm &Form()
{
    return GetFindReplaceForm(GetMainForm());
}

// Any id but the first two yields the wildcards bit, so callers must rule out other commands
// first.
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
           id == kCmdOpenFindReplaceDialog;
}

bool ExecuteFindCommand(TDoc &, TCommandId id)
{
    if (!FindCommandCarried(id))
        return false;
    // The distance from kCmdFind3640 is the page to show, so Find passes 0; the plain open command
    // passes the model's current Page instead.
    if (id == kCmdFind3640 || id == kCmdReplace)
        Form().ShowFindReplaceDialog(id - kCmdFind3640);
    else if (id == kCmdOpenFindReplaceDialog)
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
    return true;
}

int FindCommandState(TCommandId id)
{
    if (id < kCmdFindWholeWords || id > kCmdFindWithWildcards)
        return -1;
    // Whole words is answered by what is in effect, while the other two options are read from
    // their stored bits.
    if (id == kCmdFindWholeWords)
        return SearchSettings().WholeWordsInEffect() ? 1 : 0;
    return SearchSettings().Has(OptionBit(id)) ? 1 : 0;
}

TDoc *ProgramFindTargets::ActiveDocument()
{
    return GetCommandTargetDoc();
}

bool ProgramFindTargets::RunFormatCommand(int32_t)
{
    return false; // the format dialogs of find and replace come with the format commands
}

void ProgramFindTargets::FocusDocument()
{
    if (TDoc *doc = GetCommandTargetDoc(); doc && doc->Window())
        doc->ActivateWindow();
}
