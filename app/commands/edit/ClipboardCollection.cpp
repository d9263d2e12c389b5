/*
 * Connects clipboard changes, the idle loop and the options to the history kept by the clipboard
 * manager. A change only raises a pending flag; CollectClipboard acts on it once the user pauses,
 * and offers the content to the bank before the history.
 */
#include "app/commands/edit/ClipboardCollection.h"

#include "app/commands/edit/RevoveZeduCommands.h"
#include "app/core/ActivityClock.h"
#include "app/core/CommandIds.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/clipboard/TClipHistoryItem.h"
#include "services/clipboard/TClipboardManager.h"

namespace {

// The user's pause before a changed clipboard is read.
constexpr int32_t kCollectAfterIdleMs = 50;

} // namespace

int ClipboardHistoryMaximum()
{
    const TOptionsHolder &options = GetOptionsHolder();
    // With Histories at 20 this gives 20 while the option is on and 0 while it is off; 0 also
    // stops new items from being added.
    return (options.Edit.Flags & kEditFlagClipboardHistory) ? options.General.Histories : 0;
}

void CollectClipboard()
{
    TMainPendingFlags &pending = MainPendingFlags();
    // An early return, here or on a failed open, leaves the flag set, so a later idle step tries
    // again.
    if (!pending.ClipboardChanged || !IdleFor(kCollectAfterIdleMs) ||
        !ClipboardManagerSlot().Installed())
        return;
    TClipboardManager &clipboard = GetClipboardManager();
    if (!clipboard.Open(0))
        return;
    // Cleared only once the clipboard is open, and even if its content turns out not to be
    // collectable, so one change is handled once.
    pending.ClipboardChanged = false;
    // What the bank collects makes no history item.
    if (clipboard.CanPaste() && clipboard.CaptureToHistory() && !CollectIntoRevoveZedu() &&
        ClipboardHistoryMaximum() > 0)
        clipboard.AddHistoryItem(ClipboardHistoryMaximum());
    clipboard.Close();
    RequestUIUpdate();
}

void ApplyClipboardHistoryOptions()
{
    if (ClipboardManagerSlot().Installed())
        GetClipboardManager().TrimHistory(ClipboardHistoryMaximum());
}

std::vector<QString> ClipboardHistoryCaptions()
{
    std::vector<QString> captions;
    for (const auto &item : GetClipboardManager().History())
        captions.push_back(QString::fromStdU16String(item->Caption));
    return captions;
}

void PasteClipboardHistoryItem(int index)
{
    // The manager gets the paste as a callback, so the item goes in through the ordinary Paste
    // command.
    GetClipboardManager().PasteHistoryItem(index, [] { GetCommandManager().Execute(kCmdPaste); });
}
