/*
 * Runs the commands on locked fragments and decides when they are enabled. A document holds its
 * locks as a list of fields and a matching list of ranges; a row number from the Selection page
 * indexes both. Locking and unlocking go to the document as a request through Perform, while
 * delete, copy and reselect first turn the highlighted rows into the ordinary selection and work
 * on that. Field positions are updated before the lists are read, so the ranges fit the current
 * text.
 */
#include "app/commands/edit/LockCommands.h"

#include "app/commands/format/HeaderFooterCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "document/OperationDispatcher.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/DocumentWindowFocus.h"
#include "editing/RecentLocations.h"
#include "editing/SelectionLock.h"
#include "editing/ViewMarksHost.h"
#include "layout/ScrollToShow.h"
#include "sideboard/board/TSelPanel.h"

#include <memory>
#include <vector>

namespace {

constexpr uint8_t drNoLockedFragment = 96;
constexpr uint8_t drNoHighlightedFragment = 97;
constexpr uint8_t drAlreadyLocked = 98;

bool HasLockedFragment(TDoc &doc)
{
    UpdateFieldPositions(doc);
    return !doc.FieldRegistry().LockFields().empty();
}

// Every selected range is a locked range already.
bool SelectionLocked(TDoc &doc)
{
    // The comparison below is by position, so the locked ranges have to be current before they are
    // read.
    UpdateFieldPositions(doc);
    const TCompoundFragment &locked = doc.FieldRegistry().LockedRanges();
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        // Both ends must match exactly. With 0 to 10 locked and 2 to 5 selected, nothing matches
        // and the answer is false, although the text lies inside a lock. An empty locked fragment
        // skips the inner loop, so found stays false.
        bool found = false;
        for (int32_t j = 0; j < locked.Count() && !IsFragmentEmpty(&locked) && !found; ++j)
            found = PosEqual(locked.GetRange(j)->Start, range.Start) &&
                    PosEqual(locked.GetRange(j)->End, range.End);
        if (!found)
            return false;
    }
    // A selection without ranges also ends here with true, so the enabled rule asks c.Selection()
    // before it calls this method.
    return true;
}

// The rows highlighted on the Selection page; row i stands for the document's i-th lock
// field and its range.
std::vector<int32_t> HighlightedRows(TDoc &doc)
{
    const TSelPanel *page = SelectionPage();
    // Without the page nothing counts as highlighted, which disables the commands that need a
    // highlighted row.
    if (!page)
        return {};
    UpdateFieldPositions(doc);
    std::vector<int32_t> rows = page->HighlightedLockedRows(doc);
    const size_t locks = doc.FieldRegistry().LockFields().size();
    // Rows the page still shows for locks that are gone would index past the end of the lists.
    // With 3 locks, rows 1 and 3 come down to row 1 alone. The cast turns a negative row into a
    // huge number, so it is dropped too.
    std::erase_if(rows, [locks](int32_t row) { return size_t(row) >= locks; });
    return rows;
}

std::vector<ObjectHandle> HighlightedLocks(TDoc &doc)
{
    std::vector<ObjectHandle> locks;
    for (int32_t row : HighlightedRows(doc))
        locks.push_back(doc.FieldRegistry().LockFields()[size_t(row)]);
    return locks;
}

// The selection, caret and anchor as they were before a command selected fragments.
class SavedSelection
{
public:
    // The ranges are cloned because the live selection is overwritten in place. The clone belongs
    // to this object until the destructor hands it to ReleaseFragment. The destructor does not put
    // the selection back: a caller that wants it back must call Restore.
    explicit SavedSelection(TDoc &doc)
        : doc_(doc), ranges_(CloneFragment(doc.Selection())), caret_(doc.Caret), anchor_(doc.Anchor)
    {
    }
    ~SavedSelection() { ReleaseFragment(std::move(ranges_)); }
    SavedSelection(const SavedSelection &) = delete;
    SavedSelection &operator=(const SavedSelection &) = delete;

    void Restore()
    {
        doc_.Selection().Assign(*ranges_);
        doc_.Caret = caret_;
        doc_.Anchor = anchor_;
        // The state is updated last, when the ranges, caret and anchor are all back in place.
        DocSelection(doc_).UpdateSelectionState();
    }

private:
    TDoc &doc_;
    std::unique_ptr<TCompoundFragment> ranges_;
    TTextPos caret_;
    TTextPos anchor_;
};

// The selection becomes the highlighted locked fragments, normalised, the caret at the
// end of the last; false when none is highlighted.
bool SelectHighlightedFragments(TDoc &doc)
{
    // The rows are read before the selection is touched, so a false result leaves the selection
    // and caret as they were.
    const std::vector<int32_t> rows = HighlightedRows(doc);
    if (rows.empty())
        return false;
    const TCompoundFragment &locked = doc.FieldRegistry().LockedRanges();
    StateFlagScope noRepaint(doc, {sfNoSelectionRepaint});
    TCompoundFragment &selection = doc.Selection();
    selection.SetCount(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        *selection.GetRange(static_cast<int32_t>(i)) = *locked.GetRange(rows[i]);
    selection.Normalize();
    // Count is asked again after Normalize instead of using rows.size(), so the index fits however
    // many ranges are left.
    doc.Caret = selection.GetRange(selection.Count() - 1)->End;
    DocSelection(doc).UpdateSelectionState();
    return true;
}

void DeleteHighlightedFragments(TDoc &doc)
{
    if (!SelectHighlightedFragments(doc))
        return;
    ExecuteCommand(kCmdDeleteSelectionCharacterBeforeCursor);
    FocusDocumentWindow(doc);
}

void CopyHighlightedFragments(TDoc &doc)
{
    // The selection has to be saved before it is replaced. The early return below needs no
    // Restore, since nothing was changed by then.
    SavedSelection saved(doc);
    if (!SelectHighlightedFragments(doc))
        return;
    ExecuteCommand(kCmdCopy);
    saved.Restore();
    RequestUIUpdate();
}

// The fragments stay selected with the caret at the first of them, in view.
void ReselectHighlightedFragments(TDoc &doc)
{
    if (doc.EditedHeaderFooter != kNoHandle)
        ExecuteHeaderFooterCommandOn(doc, kCmdHeaderFooter);
    if (!SelectHighlightedFragments(doc))
        return;
    {
        // The caret was left at the end of the last fragment and now moves to the start of the
        // first. The block ends the two state flags before the scrolling and repainting that
        // follow.
        StateFlagScope placing(doc, {sfNoScreenUpdate, sfPlacingCaret});
        doc.Caret = doc.Selection().GetRange(0)->Start;
    }
    if (HasPostEditLayout() && doc.Window())
        GetPostEditLayout().ScrollCaretIntoView(doc, smMiddle);
    RepaintView(doc);
    FocusDocumentWindow(doc);
    RequestUIUpdate();
}

// Locks the selection when it touches no locked fragment, else unlocks those fragments.
void ToggleLock(TDoc &doc)
{
    // A null list in the request asks for a lock, a filled one names the fields to unlock. The
    // request only points to this local vector, which lives until Perform has returned.
    std::vector<ObjectHandle> locks = LocksAtSelection(doc);
    Perform(doc, TLockSelectionRequest{locks.empty() ? nullptr : &locks});
}

// A locked fragment exists and one is highlighted on the Selection page.
bool FragmentHighlighted(TDoc &doc, const EnabledRuleContext &c)
{
    // Disable is reached only when the test before it fails, so it receives the reason of the
    // unmet condition. The existence of a lock is tested first, so its reason goes before the one
    // about highlighting.
    return (HasLockedFragment(doc) || c.Disable(drNoLockedFragment)) &&
           (!HighlightedRows(doc).empty() || c.Disable(drNoHighlightedFragment));
}

} // namespace

int LockCommandState(TCommandId id)
{
    if (id != kCmdLockSelection)
        return -1;
    TDoc *doc = GetCommandTargetDoc();
    // Without a target document the state is 0, not -1, because the command is still a toggle.
    return doc != nullptr && HasLockedFragment(*doc) ? 1 : 0;
}

bool LockCommandCarried(TCommandId id)
{
    // Keep this list in step with the switch in ExecuteLockCommand; both name the same ids.
    return IdOneOf(id,
                   {kCmdLockSelection, kCmdIncludeInLockedSelection, kCmdExcludeFromLockedSelection,
                    kCmdDeleteLockedFragment, kCmdCopyLockedFragment, kCmdReselectLockedFragment,
                    kCmdNavigateAmongRecentLocations});
}

bool ExecuteLockCommand(TDoc &doc, TCommandId id)
{
    // The cases that break go on to activate the document window at the end; those that return
    // true skip that step.
    switch (id) {
    case kCmdLockSelection:
        ToggleLock(doc);
        break;
    case kCmdIncludeInLockedSelection:
        Perform(doc, TLockSelectionRequest{});
        break;
    case kCmdExcludeFromLockedSelection: {
        const std::vector<ObjectHandle> locks = HighlightedLocks(doc);
        // The list is passed even when it is empty, never as null, because null is the form that
        // asks for a lock.
        Perform(doc, TLockSelectionRequest{&locks});
        return true;
    }
    case kCmdDeleteLockedFragment:
        DeleteHighlightedFragments(doc);
        return true;
    case kCmdCopyLockedFragment:
        CopyHighlightedFragments(doc);
        return true;
    case kCmdReselectLockedFragment:
        ReselectHighlightedFragments(doc);
        return true;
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
    // The context must carry a document, since it is dereferenced before the id is looked at.
    TDoc &doc = *c.doc;
    const bool selected = !IsFragmentEmpty(&doc.Selection());
    switch (id) {
    case kCmdLockSelection:
        // Without a selection the command stays enabled as long as a lock exists, because the same
        // command also unlocks.
        return c.NoShapes() && c.NoHeaderFooter() &&
               (selected || HasLockedFragment(doc) || c.Disable(drNoSelection));
    case kCmdIncludeInLockedSelection:
        return c.NoHeaderFooter() && (HasLockedFragment(doc) || c.Disable(drNoLockedFragment)) &&
               c.NoShapes() && c.Selection() &&
               (!SelectionLocked(doc) || c.Disable(drAlreadyLocked));
    case kCmdExcludeFromLockedSelection:
    case kCmdDeleteLockedFragment:
        return c.NoHeaderFooter() && FragmentHighlighted(doc, c);
    case kCmdCopyLockedFragment:
    case kCmdReselectLockedFragment:
        return FragmentHighlighted(doc, c);
    default:
        return true;
    }
}
