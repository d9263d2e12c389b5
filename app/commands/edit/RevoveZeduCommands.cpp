/*
 * Runs the bank's commands, reports the state of its toggles and feeds it clipboard changes. The
 * bank belongs to the clipboard manager, and its window is a document that the dispatcher opens
 * and closes. Whether it collects is a variable of this run, while the plain text choice is a bit
 * of the edit options. Where a step could sound by itself, it is silenced and one program event is
 * fired for the whole action.
 */
#include "app/commands/edit/RevoveZeduCommands.h"

#include "app/commands/edit/ClipboardCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "foundation/EventSounds.h"
#include "foundation/ProgramEvents.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

// Edit option: collecting takes the surrounding format ("Collect Plain Text").
constexpr uint32_t kEditFlagCollectPlainText = 0x200;
constexpr int32_t evAppendToRevoveZedu = 2380;
constexpr int32_t evCutToRevoveZedu = 2385;

// Lives for the run only: every start begins without collecting.
bool collecting = false;

TRevoveZedu &Bank()
{
    return GetClipboardManager().GetRevoveZedu();
}

bool CollectsPlainText()
{
    return (static_cast<uint32_t>(GetOptionsHolder().Edit.Flags) & kEditFlagCollectPlainText) != 0;
}

void CutToBank(TDoc &doc)
{
    {
        // The inner block ends the silence before the cut's own event is fired. The bank also
        // takes the text here, before the deletion removes it.
        const SoundSuppression quiet;
        Bank().Append(doc);
    }
    DeleteCutSelection(doc);
    // A deletion that left text selected (a protected part, say) is no cut to sound.
    if (!HasSelection(doc))
        FireProgramEvent(evCutToRevoveZedu);
}

} // namespace

bool RevoveZeduCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdAppendToRevoveZedu, kCmdCutToRevoveZedu, kCmdEmptyRevoveZedu,
                        kCmdPasteFromRevoveZedu, kCmdRevoveZeduCollectsClipboardData,
                        kCmdRevoveZeduCollectsPlainText});
}

bool ExecuteRevoveZeduCommand(TDoc *doc, TCommandId id)
{
    // These three commands need no document, so they come before the null check.
    switch (id) {
    case kCmdRevoveZeduCollectsClipboardData:
        collecting = !collecting;
        return true;
    case kCmdRevoveZeduCollectsPlainText:
        // The exclusive or flips this bit alone and leaves the other edit flags as they are.
        GetOptionsHolder().Edit.Flags ^= static_cast<int32_t>(kEditFlagCollectPlainText);
        return true;
    case kCmdEmptyRevoveZedu:
        Bank().Clear();
        return true;
    default:
        break;
    }
    // After this check only append, cut and paste can remain, which is why the last else below may
    // paste without testing the id.
    if (!doc || !RevoveZeduCommandCarried(id))
        return false;
    if (id == kCmdAppendToRevoveZedu)
        Bank().Append(*doc);
    else if (id == kCmdCutToRevoveZedu)
        CutToBank(*doc);
    else
        Bank().PasteInto(*doc);
    return true;
}

int RevoveZeduCommandState(TCommandId id)
{
    if (id == kCmdRevoveZeduCollectsClipboardData)
        return collecting ? 1 : 0;
    if (id == kCmdRevoveZeduCollectsPlainText)
        return CollectsPlainText() ? 1 : 0;
    if (id == kCmdRevoveZedu)
        return RevoveZeduShown() ? 1 : 0;
    return -1;
}

bool RevoveZeduShown()
{
    // The order matters: the manager is fetched only once it is installed, and the bank only once
    // it exists.
    if (!ClipboardManagerSlot().Installed())
        return false;
    TClipboardManager &clipboard = GetClipboardManager();
    return clipboard.HasRevoveZedu() && clipboard.GetRevoveZedu().IsLent();
}

void ToggleRevoveZeduWindow()
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (dispatcher == nullptr)
        return;
    // Bank() is called here only when the window is shown, so the manager and the bank are known
    // to exist.
    if (RevoveZeduShown())
        dispatcher->CloseDocument(Bank().Document(), false);
    else
        dispatcher->OpenDocument({}, 0, ofRevoveZedu);
}

bool CollectIntoRevoveZedu()
{
    if (!collecting)
        return false;
    TClipboardManager &clipboard = GetClipboardManager();
    // Tells the manager whether the active document is the bank's own; the bank is looked at only
    // if it exists.
    const bool bankActive =
        clipboard.HasRevoveZedu() && GetActiveDocument() == &clipboard.GetRevoveZedu().Document();
    bool taken = false;
    {
        const SoundSuppression quiet;
        taken = clipboard.CollectIntoRevoveZedu(bankActive, CollectsPlainText());
    }
    if (taken)
        FireProgramEvent(evAppendToRevoveZedu);
    // While collecting is on, the change counts as the bank's even when nothing was taken; only
    // the event depends on taken.
    return true;
}
