/*
 * Reads a changed clipboard once the user pauses, and adds it to the history unless
 * CollectIntoRevoveZedu takes it first. CollectClipboard works from a pending flag, so it can be
 * called again and again at little cost. One limit from the options governs both adding and
 * trimming.
 */
#include "app/ClipboardCollection.h"

#include "app/ActivityClock.h"
#include "app/CommandIds.h"
#include "app/MainPendingFlags.h"
#include "app/RevoveZeduCommands.h"
#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "foundation/TOptionsHolder.h"
#include "services/TClipHistoryItem.h"
#include "services/TClipboardManager.h"

namespace {

// The user's pause before a changed clipboard is read.
constexpr int32_t kCollectAfterIdleMs = 50;

} // namespace

int ClipboardHistoryMaximum()
{
    const TOptionsHolder &options = GetOptionsHolder();
    // 0 while the history is switched off: collecting then adds nothing, and trimming works with a
    // limit of 0.
    return (options.Edit.Flags & kEditFlagClipboardHistory) ? options.General.Histories : 0;
}

void CollectClipboard()
{
    TMainPendingFlags &pending = MainPendingFlags();
    if (!pending.ClipboardChanged || !IdleFor(kCollectAfterIdleMs) ||
        !ClipboardManagerSlot().Installed())
        return;
    TClipboardManager &clipboard = GetClipboardManager();
    // A failed open leaves the pending flag set, so the next call tries again.
    if (!clipboard.Open(0))
        return;
    // Cleared before the content is looked at, so content that cannot be captured is not tried
    // again.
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
    GetClipboardManager().PasteHistoryItem(index, [] { GetCommandManager().Execute(kCmdPaste); });
}
