#include "app/commands/tools/InstanceCommands.h"

#include "app/core/RunningSession.h"
#include "editing/SelectionMatches.h"
#include "editing/ViewMarksHost.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"

namespace {

uint32_t Flags()
{
    return static_cast<uint32_t>(GetOptionsHolder().Edit.Flags);
}

void Toggle(uint32_t bit)
{
    GetOptionsHolder().Edit.Flags = static_cast<int32_t>(Flags() ^ bit);
}

void CancelMatchesEverywhere()
{
    for (TDoc *doc : OpenDocumentList())
        CancelSelectionMatches(*doc);
}

// Highlighting off (the bit set) comes with a word on where to switch it on again.
void ToggleHighlighting()
{
    Toggle(kEditFlagNoInstanceHighlight);
    if (!(Flags() & kEditFlagNoInstanceHighlight))
        return;
    CancelMatchesEverywhere();
    ShowInfoMessage(GetUIText(kTextHighlightInstancesOfSelectedTextIs));
}

} // namespace

bool InstanceCommandCarried(TCommandId id)
{
    return id >= kCmdHighlightSelectionInstances && id <= kCmdSelectionInstancePreviews;
}

bool ExecuteInstanceCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdHighlightSelectionInstances:
        ToggleHighlighting();
        break;
    case kCmdExactSelectionInstances:
        Toggle(kEditFlagInstancesExact);
        CancelMatchesEverywhere();
        break;
    case kCmdEnterSelectsSelectionInstances:
        Toggle(kEditFlagEnterSelectsInstances);
        break;
    case kCmdSelectionInstancePreviews:
        Toggle(kEditFlagInstanceHoverPreviews);
        break;
    default:
        return false;
    }
    UpdateSelectionMatches(doc);
    return true;
}

int InstanceCommandState(TCommandId id)
{
    switch (id) {
    case kCmdHighlightSelectionInstances:
        return (Flags() & kEditFlagNoInstanceHighlight) ? 0 : 1;
    case kCmdExactSelectionInstances:
        return (Flags() & kEditFlagInstancesExact) ? 1 : 0;
    case kCmdEnterSelectsSelectionInstances:
        return (Flags() & kEditFlagEnterSelectsInstances) ? 1 : 0;
    case kCmdSelectionInstancePreviews:
        return (Flags() & kEditFlagInstanceHoverPreviews) ? 1 : 0;
    default:
        return -1;
    }
}
