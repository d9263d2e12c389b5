/*
 * Runs the commands of the window band and reports the checked state of the side-by-side items.
 * ExecuteWindowCommand lets WindowCommandCarried filter the id before its chain of branches, so
 * the last else can only be an item of the window list. Side-by-side commands go on to
 * ExecuteSideBySideCommand with the view object of the document dispatcher. The layout choices
 * live in two bits of the General flags: the commands change them, WindowCommandState reads them
 * back, and they are copied into the view's options before two documents are paired.
 */
#include "app/commands/view/WindowCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/menus/DynamicMenus.h"
#include "document/TDoc.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/TDocListForm.h"
#include "services/dispatcher/SideBySideView.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <vector>

namespace {

// Bits of "General" "Flags" that belong to the side-by-side view.
constexpr int32_t kSideBySideSyncScrolling = 0x1000;
constexpr int32_t kSideBySideOneAboveTheOther = 0x80000;

// Document n of the window list, counted from 0 for 90105.
void ActivateListedDocument(TCommandId id)
{
    // The id two above kCmdActivateDocument1 takes docs[2]; with only two documents open the index
    // test fails and nothing happens.
    const std::vector<TDoc *> docs = OpenDocumentList();
    const size_t index = static_cast<size_t>(id - kCmdActivateDocument1);
    if (index < docs.size())
        docs[index]->ActivateWindow();
}

constexpr uint32_t kActivateWindowHelp = 35000;

void ActivateChosenDocument()
{
    if (TDoc *doc = ChooseOpenDocumentDialog("Activate Window", nullptr, kActivateWindowHelp))
        doc->ActivateWindow();
}

// Null while there is no document dispatcher, so callers test the result before they touch the
// view.
SideBySideView *RunningSideBySide()
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    return dispatcher != nullptr ? &dispatcher->SideBySide() : nullptr;
}

// The view lays itself out by the settings' bits each time it is set.
void TakeSideBySideOptions(SideBySideView &view)
{
    const int32_t flags = GetOptionsHolder().General.Flags;
    view.Options.SynchronizedScrolling = (flags & kSideBySideSyncScrolling) != 0;
    view.Options.TileHorizontally = (flags & kSideBySideOneAboveTheOther) != 0;
}

void SetPair(SideBySideView &view, TDoc *first, TDoc *second)
{
    // The options must be in place before the pair is set, since the layout follows them; the
    // other way round the windows would be arranged by the old choice.
    TakeSideBySideOptions(view);
    SetSideBySideView(first, second);
}

void ToggleSideBySide(SideBySideView &view)
{
    // A view that is on is closed by a pair of nulls, before the target document or the document
    // list matters.
    if (view.IsOn()) {
        SetSideBySideView(nullptr, nullptr);
        return;
    }
    const std::vector<TDoc *> docs = OpenDocumentList();
    TDoc *target = GetCommandTargetDoc();
    if (target == nullptr)
        return;
    // With exactly two documents the partner is certain and no dialog is needed; any other count
    // goes on to the dialog, where choosing nothing leaves the view off.
    if (docs.size() == 2) {
        const auto [first, second] = SideBySidePair(target, docs);
        SetPair(view, first, second);
        return;
    }
    // Among more documents the user picks the partner.
    if (TDoc *partner = ChooseOpenDocumentDialog("View Side by Side With ...", target, 0))
        SetPair(view, target, partner);
}

void ExecuteSideBySideCommand(SideBySideView &view, TCommandId id)
{
    // A reference, so the cases below write straight into the settings.
    int32_t &flags = GetOptionsHolder().General.Flags;
    switch (id) {
    case kCmdViewSideBySide:
        ToggleSideBySide(view);
        break;
    case kCmdCloseSideBySide:
        // Closing never opens the view.
        if (view.IsOn())
            ToggleSideBySide(view);
        break;
    case kCmdSynchronizedScrolling:
        // Flips this bit and leaves the others: 0x81000 becomes 0x80000, and the next time 0x81000
        // again. The pair is not set anew here, so the options are copied into the view
        // explicitly.
        flags ^= kSideBySideSyncScrolling;
        TakeSideBySideOptions(view);
        view.KeepScrollDistance();
        RequestUIUpdate();
        break;
    case kCmdTileHorizontally:
    case kCmdTileVertically:
        if (id == kCmdTileHorizontally)
            flags |= kSideBySideOneAboveTheOther;
        else
            flags &= ~kSideBySideOneAboveTheOther;
        // Setting the same two documents again carries the changed bit into the view and arranges
        // the windows by it.
        SetPair(view, view.First(), view.Second());
        break;
    case kCmdRestoreSideBySide:
        SetPair(view, view.First(), view.Second());
        break;
    case kCmdSwapWindows:
        view.Swap();
        break;
    default:
        break;
    }
}

bool IsSideBySideCommand(TCommandId id)
{
    // The range test includes both ends. The id four above the first is taken out, so
    // WindowCommandCarried answers false for it and ExecuteWindowCommand refuses it.
    return IdIn(id, {{kCmdViewSideBySide, kCmdCloseSideBySide}}) && id != kCmdViewSideBySide + 4;
}

} // namespace

// Looks only at the two ends of the list, so it is meant for two documents: with {A, B}, target A
// gives (A, B) and target B gives (B, A). A single document is paired with itself, and an empty
// list gives two nulls.
std::pair<TDoc *, TDoc *> SideBySidePair(TDoc *target, const std::vector<TDoc *> &docs)
{
    if (docs.empty())
        return {nullptr, nullptr};
    if (target == docs.front())
        return {docs.front(), docs.back()};
    return {docs.back(), docs.front()};
}

bool ExecuteWindowCommand(TCommandId id)
{
    SessionWindows *windows = RunningSessionWindows();
    if (windows == nullptr || !WindowCommandCarried(id))
        return false;
    if (id == kCmdCascade) {
        windows->CascadeDocumentWindows();
    } else if (id == kCmdTileHorizontal || id == kCmdTileVertical) {
        windows->TileDocumentWindows(id == kCmdTileVertical);
    } else if (id == kCmdMinimizeAll) {
        windows->MinimizeAllDocumentWindows();
    } else if (id == kCmdUndoMinimizeAll) {
        windows->UndoMinimizeAll();
    } else if (IdIn(id, {{kCmdNormalWindow, kCmdMaximizeWindow}})) {
        // The offset from kCmdNormalWindow is the window state itself, so these ids must keep the
        // order of TDocWindowState.
        windows->SetActiveWindowState(TDocWindowState(id - kCmdNormalWindow));
    } else if (IsSideBySideCommand(id)) {
        // Without a dispatcher nothing happens, yet the command still counts as run and the
        // function returns true.
        if (SideBySideView *view = RunningSideBySide())
            ExecuteSideBySideCommand(*view, id);
    } else if (id == kCmdActivateDocument) {
        ActivateChosenDocument();
    } else {
        // An id added to WindowCommandCarried needs its own branch above, or it would land here
        // and be taken for a position in the window list.
        ActivateListedDocument(id);
    }
    return true;
}

bool WindowCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdCascade, kCmdTileHorizontal, kCmdTileVertical, kCmdMinimizeAll,
                        kCmdUndoMinimizeAll, kCmdActivateDocument}) ||
           IdIn(id, {{kCmdActivateDocument1, kCmdActivateDocument9},
                     {kCmdNormalWindow, kCmdMaximizeWindow}}) ||
           IsSideBySideCommand(id);
}

bool SideBySideOn()
{
    const SideBySideView *view = RunningSideBySide();
    return view != nullptr && view->IsOn();
}

int WindowCommandState(TCommandId id)
{
    const int32_t flags = GetOptionsHolder().General.Flags;
    switch (id) {
    case kCmdViewSideBySide:
        return SideBySideOn() ? 1 : 0;
    case kCmdSynchronizedScrolling:
        return (flags & kSideBySideSyncScrolling) != 0 ? 1 : 0;
    case kCmdTileHorizontally:
        return (flags & kSideBySideOneAboveTheOther) != 0 ? 1 : 0;
    // Reads the same bit as kCmdTileHorizontally the other way round, so one of the two items is
    // checked at any time, even while the view is off.
    case kCmdTileVertically:
        return (flags & kSideBySideOneAboveTheOther) == 0 ? 1 : 0;
    default:
        return -1;
    }
}
