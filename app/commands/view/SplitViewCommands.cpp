/*
 * Runs the split view commands on the command's target document and reports their check marks.
 * Splitting, swapping and switching panes are passed to the editing functions, while the
 * orientation is written to the document's SplitView here. The two options are bits of the shared
 * view flags, so they hold for all documents and work without one.
 */
#include "app/commands/view/SplitViewCommands.h"

#include "app/core/DocumentFormOf.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "editing/SplitView.h"
#include "foundation/settings/TOptionsHolder.h"

namespace {

void ToggleViewFlag(int32_t flag)
{
    GetOptionsHolder().View.Flags ^= flag;
}

// A new orientation; a split document shows it at once and makes it the default.
void SetOrientation(TDoc *doc, bool sideBySide)
{
    if (doc == nullptr)
        return;
    // The document keeps its orientation even while it is not split; the default for new splits
    // changes only when it is.
    doc->SplitView.SideBySide = sideBySide;
    if (doc->SplitView.On)
        NewSplitSideBySide() = sideBySide;
    if (TDocForm *form = DocumentFormOf(*doc))
        form->PanesChanged();
}

void RepaintSplitWindows()
{
    // Only documents that are split and have a window are told, since the dimming concerns an
    // inactive pane.
    for (TDoc *doc : OpenDocumentList())
        if (TDocForm *form = DocumentFormOf(*doc); form && doc->SplitView.On)
            form->PanesChanged();
}

} // namespace

bool SplitViewCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdSplit, kCmdCloseSplit, kCmdSwapPanes, kCmdSwitchToInactivePane,
                        kCmdSplitHorizontally, kCmdSplitVertically, kCmdDimInactivePane,
                        kCmdFollowHyperlinksIntoNextPane});
}

bool ExecuteSplitViewCommand(TCommandId id)
{
    // May be null. The commands that need a document then do nothing but still count as run.
    TDoc *doc = GetCommandTargetDoc();
    switch (id) {
    case kCmdSplit:
    case kCmdCloseSplit:
        if (doc)
            ToggleSplitView(*doc);
        return true;
    case kCmdSwapPanes:
        if (doc)
            SwapSplitPanes(*doc);
        return true;
    case kCmdSwitchToInactivePane:
        if (doc)
            SwitchSplitPane(*doc, false);
        return true;
    case kCmdSplitHorizontally:
    case kCmdSplitVertically:
        SetOrientation(doc, id == kCmdSplitVertically);
        return true;
    // The flag is shared, so every split window has to show the change, not just the target's.
    case kCmdDimInactivePane:
        ToggleViewFlag(kViewFlagDimInactivePane);
        RepaintSplitWindows();
        return true;
    case kCmdFollowHyperlinksIntoNextPane:
        ToggleViewFlag(kViewFlagFollowLinksIntoNextPane);
        return true;
    default:
        return false;
    }
}

int SplitViewCommandState(TCommandId id)
{
    // With a document, exactly one of the two orientations is checked, split or not; without one,
    // neither is.
    const TDoc *doc = GetCommandTargetDoc();
    switch (id) {
    case kCmdSplit:
        return doc && doc->SplitView.On ? 1 : 0;
    case kCmdSplitHorizontally:
        return doc && !doc->SplitView.SideBySide ? 1 : 0;
    case kCmdSplitVertically:
        return doc && doc->SplitView.SideBySide ? 1 : 0;
    case kCmdDimInactivePane:
        return ViewFlagSet(kViewFlagDimInactivePane) ? 1 : 0;
    case kCmdFollowHyperlinksIntoNextPane:
        return ViewFlagSet(kViewFlagFollowLinksIntoNextPane) ? 1 : 0;
    default:
        return 0;
    }
}
