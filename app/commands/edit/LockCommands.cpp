#include "app/commands/edit/LockCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/RecentLocations.h"
#include "editing/SelectionLock.h"

#include <vector>

namespace {

constexpr uint8_t drNoLockedFragment = 96;
constexpr uint8_t drAlreadyLocked = 98;

bool HasLockedFragment(TDoc &doc)
{
    UpdateFieldPositions(doc);
    return !doc.FieldRegistry().LockFields().empty();
}

// Every selected range is a locked range already.
bool SelectionLocked(TDoc &doc)
{
    UpdateFieldPositions(doc);
    const TCompoundFragment &locked = doc.FieldRegistry().LockedRanges();
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        bool found = false;
        for (int32_t j = 0; j < locked.Count() && !IsFragmentEmpty(&locked) && !found; ++j)
            found = PosEqual(locked.GetRange(j)->Start, range.Start) &&
                    PosEqual(locked.GetRange(j)->End, range.End);
        if (!found)
            return false;
    }
    return true;
}

// Locks the selection when it touches no locked fragment, else unlocks those fragments.
void ToggleLock(TDoc &doc)
{
    std::vector<ObjectHandle> locks = LocksAtSelection(doc);
    Perform(doc, TLockSelectionRequest{locks.empty() ? nullptr : &locks});
}

} // namespace

int LockCommandState(TCommandId id)
{
    if (id != kCmdLockSelection)
        return -1;
    TDoc *doc = GetCommandTargetDoc();
    return doc != nullptr && HasLockedFragment(*doc) ? 1 : 0;
}

bool LockCommandCarried(TCommandId id)
{
    return IdOneOf(
        id, {kCmdLockSelection, kCmdIncludeInLockedSelection, kCmdNavigateAmongRecentLocations});
}

bool ExecuteLockCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdLockSelection:
        ToggleLock(doc);
        break;
    case kCmdIncludeInLockedSelection:
        Perform(doc, TLockSelectionRequest{});
        break;
    case kCmdNavigateAmongRecentLocations:
        GoToLastEditPosition(doc);
        return true;
    default:
        return false;
    }
    doc.ActivateWindow();
    return true;
}

bool IsLockCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    TDoc &doc = *c.doc;
    const bool selected = !IsFragmentEmpty(&doc.Selection());
    switch (id) {
    case kCmdLockSelection:
        return c.NoShapes() && c.NoHeaderFooter() &&
               (selected || HasLockedFragment(doc) || c.Disable(drNoSelection));
    case kCmdIncludeInLockedSelection:
        return c.NoHeaderFooter() && (HasLockedFragment(doc) || c.Disable(drNoLockedFragment)) &&
               c.NoShapes() && c.Selection() &&
               (!SelectionLocked(doc) || c.Disable(drAlreadyLocked));
    default:
        return true;
    }
}
