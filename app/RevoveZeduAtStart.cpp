/*
 * Brings one window back at start-up if it was shown before, by way of a bit in the view flags.
 * RememberRevoveZeduWindow stores the bit, RequestRevoveZeduAtStart turns it into a pending flag,
 * and ShowRevoveZeduAtStart opens the window and places it.
 */
#include "app/RevoveZeduAtStart.h"

#include "app/MainPendingFlags.h"
#include "app/RevoveZeduCommands.h"
#include "app/RunningSession.h"
#include "document/TDoc.h"
#include "foundation/EventSounds.h"
#include "foundation/TOptionsHolder.h"
#include "services/TClipboardManager.h"
#include "services/TDocDispatcher.h"
#include "services/TRevoveZedu.h"

void RememberRevoveZeduWindow(bool shown)
{
    int32_t &flags = GetOptionsHolder().View.Flags;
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
    // Asked again, because the placement can be restored only if the toggle really brought the
    // window up.
    if (!RevoveZeduShown())
        return;
    dispatcher->RestoreWindowPlacement(GetClipboardManager().GetRevoveZedu().Document());
    if (TDoc *toActivate = FindOpenDocument(dispatcher->Startup.ReloadDocToActivate, true)) {
        // Lives to the end of this block and so covers the activation below.
        const SoundSuppression quiet;
        toActivate->ActivateWindow();
    }
}
