/*
 * Carries the shown state of a window from one run to the next. The state is stored as a bit of
 * the view options, turned into a pending flag at the next start, and finally acted on by opening
 * the window and restoring its placement.
 */
#include "app/commands/edit/RevoveZeduAtStart.h"

#include "app/commands/edit/RevoveZeduCommands.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/RunningSession.h"
#include "document/TDoc.h"
#include "foundation/EventSounds.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dispatcher/TDocDispatcher.h"

void RememberRevoveZeduWindow(bool shown)
{
    int32_t &flags = GetOptionsHolder().View.Flags;
    // Only this one bit changes; the other view flags share the same integer and must survive.
    flags = shown ? flags | kViewFlagRevoveZeduShown : flags & ~kViewFlagRevoveZeduShown;
}

void RequestRevoveZeduAtStart()
{
    if ((GetOptionsHolder().View.Flags & kViewFlagRevoveZeduShown) != 0)
        MainPendingFlags().ShowRevoveZeduPending = true;
}

void ShowRevoveZeduAtStart()
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (dispatcher == nullptr || !ClipboardManagerSlot().Installed())
        return;
    if (!RevoveZeduShown())
        ToggleRevoveZeduWindow();
    // Opening may not have succeeded, so the state is asked again before the bank's document is
    // used.
    if (!RevoveZeduShown())
        return;
    dispatcher->RestoreWindowPlacement(GetClipboardManager().GetRevoveZedu().Document());
    if (TDoc *toActivate = FindOpenDocument(dispatcher->Startup.ReloadDocToActivate, true)) {
        const SoundSuppression quiet;
        toActivate->ActivateWindow();
    }
}
