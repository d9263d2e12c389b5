/*
 * Brings a document up to date after an edit: it repaginates, places the caret and selection,
 * scrolls, repaints and requests a UI update. UpdateAfterEdit runs a fixed table of steps that
 * share one UpdateContext, which refers to the caret, selection, repaint range and scroll point
 * the edit left in the document's post actions. Earlier steps may change that record for later
 * ones. The order matters: the new selection is compared with the old before replacing it, and the
 * record is reset only after painting.
 */
#include "document/PostEditUpdate.h"

#include "document/DocumentLayout.h"
#include "document/EditFollowUps.h"
#include "document/InterfaceUpdates.h"
#include "document/MainWindowUpdates.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/fields/FieldRoutines.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CaretAndView.h"
#include "document/view/EditingViewStates.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

constexpr int32_t kPagesPastVisible = 5;
constexpr int32_t kUiUpdateAfterEdit = 10;
constexpr int32_t kScrollModeNormal = 0;
constexpr int32_t kScrollModeTyping = 3;
constexpr int32_t kScrollModeTwoHeights = 4;

// What the steps of one update share.
struct UpdateContext
{
    UpdateContext(TDoc &edited, PostEditLayout *postLayout)
        : doc(edited), actions(edited.PostActions(0)), layout(postLayout),
          followUps(GetEditFollowUps())
    {
    }

    TDoc &doc;
    // Refers to the document's own record, not a copy, so a selection that PlaceCaret resets here
    // is what PlaceSelection later assigns.
    TPostActions &actions;
    // Null when no post-edit layout is installed; the steps that use it test for that.
    PostEditLayout *layout;
    EditFollowUps &followUps;
    // The window neither repaints nor rearranges itself while the update moves things.
    std::optional<StateFlagScope> windowHeld;
    bool scrollWanted = false;
    bool pointShown = false; // a scroll point, not the caret, was brought into view
};

void MarkUpdateRunning(UpdateContext &c)
{
    c.doc.SetStateFlag(sfUpdatingAfterEdit, true);
    c.doc.SetStateFlag(sfUnread168, false);
}

void CancelSelectionMatches(UpdateContext &c)
{
    c.followUps.CancelSelectionMatches(c.doc);
}

void NoteDocumentEdited(UpdateContext &c)
{
    GetMainWindowUpdates().NoteDocumentEdited(c.doc);
}

void UpdateStaleListLabels(UpdateContext &c)
{
    if (c.doc.StateFlag(sfListLabelsStale))
        c.doc.UpdateListLabelsIfStale();
}

void ResetTableSpan(UpdateContext &c)
{
    c.followUps.ResetTableSpan(c.doc);
}

void HoldWindowUpdates(UpdateContext &c)
{
    c.doc.SetStateFlag(sfUnread34, true);
    c.doc.SetStateFlag(sfUnread148, false);
    // Kept in the shared context because the hold must outlast this step. ReleaseWindowUpdates
    // ends it, and if a step throws, the destruction of the context does.
    c.windowHeld.emplace(
        c.doc, std::initializer_list<TStateFlag>{sfNoScreenUpdate, sfUnread38, sfNoArrangeControls},
        std::initializer_list<TStateFlag>{sfShown});
}

// From the first changed page to the visible pages and five more.
void Paginate(UpdateContext &c)
{
    if (c.actions.FirstPage == TPostActions::kNoPage || !c.layout)
        return;
    TTextPos caret = c.doc.Caret;
    // Pagination runs with the caret the edit left; the old one is put back afterwards, because
    // PlaceCaret has yet to decide where the caret may go.
    c.doc.Caret = c.actions.Caret;
    {
        const StateFlagScope paginating(c.doc, {sfPaginatingAfterEdit});
        int32_t last = std::max(c.actions.FirstPage, c.layout->LastVisiblePage(c.doc));
        if (c.doc.EditedHeaderFooter != kNoHandle)
            last = std::max(last, c.doc.EditedPage);
        // With first page 3 and last visible page 6 this goes up to page 11; if a header or footer
        // on page 8 is being edited, up to 13.
        c.layout->Paginate(c.doc, c.actions.FirstPage, last + kPagesPastVisible);
    }
    c.doc.Caret = caret;
}

bool InHeaderFooterStory(const TDoc &doc, const TTextPos &pos)
{
    return doc.StoryOfPar(pos.Par) == spHeadersFooters;
}

bool InEditedHeaderFooter(TDoc &doc, const TTextPos &pos)
{
    TTextRange range;
    // A field range that can't be found counts as outside, which makes PlaceCaret end
    // header/footer editing.
    return GetFieldRoutines().GetFieldRange(doc, doc.EditedHeaderFooter, range) &&
           IsPosInRangeClosed(pos, range);
}

// The caret the edit left, leaving header/footer editing when it left the text.
void PlaceCaret(UpdateContext &c)
{
    const TTextPos &target = c.actions.Caret;
    bool editing = c.doc.EditedHeaderFooter != kNoHandle;
    if (editing && InEditedHeaderFooter(c.doc, target)) {
        c.doc.Caret = target;
    } else if (editing) {
        // The target is in the header/footer story but outside the edited one, so the caret goes
        // back to the body of its page. Without layout it stays where it was.
        if (InHeaderFooterStory(c.doc, target)) {
            if (c.layout)
                c.layout->RestoreCaretInPage(c.doc);
        } else {
            c.doc.Caret = target;
        }
        ResetFragment(*c.actions.Selection);
        c.doc.SelectedShapes.clear();
        GetEditingViewStates().LeaveHeaderFooterEditing(c.doc);
        c.followUps.ScheduleSpellRecheck(c.doc);
        // Paint takes a cleared range to mean the whole window.
        ClearRange(c.actions.RepaintRange);
    } else if (InHeaderFooterStory(c.doc, target)) {
        if (c.layout)
            c.layout->RestoreCaretInPage(c.doc);
        ResetFragment(*c.actions.Selection);
        c.doc.SelectedShapes.clear();
    } else {
        c.doc.Caret = target;
    }
}

// A new selection repaints the whole window.
void RepaintAllWhenSelectionMoved(UpdateContext &c)
{
    if (!FragmentsEqual(c.doc.Selection(), *c.actions.Selection))
        ClearRange(c.actions.RepaintRange);
}

// Whether the update scrolls; a selection out of view takes the caret along.
bool WantsScrolling(UpdateContext &c)
{
    if (c.doc.StateFlag(sfNoCaretScrolling))
        return false;
    // With nothing selected, the caret itself is what the scroll follows.
    if (IsFragmentEmpty(c.actions.Selection.get()))
        return true;
    TTextRange span;
    GetFragmentSpan(*c.actions.Selection, span);
    // Without layout, visibility can't be tested, so the selection is treated as out of view.
    if (c.layout && c.layout->IsRangeVisible(c.doc, span))
        return false;
    if (!c.doc.StateFlag(sfKeepCaretOnScroll))
        c.doc.Caret = c.actions.Selection->GetRange(0)->Start;
    return true;
}

void DecideScrolling(UpdateContext &c)
{
    c.scrollWanted = WantsScrolling(c);
}

void RecheckSpellingInHeaderFooter(UpdateContext &c)
{
    if (c.doc.EditedHeaderFooter != kNoHandle)
        c.followUps.ScheduleSpellRecheck(c.doc);
}

// The selection the edit left.
void PlaceSelection(UpdateContext &c)
{
    TCompoundFragment &selection = c.doc.Selection();
    selection.Assign(*c.actions.Selection);
    // An empty selection leaves the anchor as it was.
    if (!IsFragmentEmpty(&selection))
        c.doc.Anchor = selection.Active()->Start;
}

void UpdateSelectionState(UpdateContext &c)
{
    c.followUps.UpdateSelectionState(c.doc);
}

void LocateCaret(UpdateContext &c)
{
    if (c.layout)
        c.layout->LocateCaret(c.doc);
}

// True when a scroll point was brought into view.
bool Scroll(UpdateContext &c, bool wanted)
{
    if (!c.layout)
        return false;
    // This request is used up here and takes effect even when DecideScrolling found no scroll
    // wanted. It also takes precedence over a scroll point.
    if (c.doc.StateFlag(sfScrollCaretTwoHeights)) {
        c.doc.SetStateFlag(sfScrollCaretTwoHeights, false);
        c.layout->ScrollCaretIntoView(c.doc, kScrollModeTwoHeights);
        return false;
    }
    if (!wanted)
        return false;
    if (c.actions.ScrollX != TPostActions::kNoScrollPoint) {
        c.layout->ScrollPointIntoView(c.doc, c.actions.ReferencePos, c.actions.ScrollX,
                                      c.actions.ScrollY);
        return true;
    }
    bool typing = c.doc.StateFlag(sfTypingScroll);
    c.layout->ScrollCaretIntoView(c.doc, typing ? kScrollModeTyping : kScrollModeNormal);
    return false;
}

// The whole window when the range is clear or the view moved.
void Paint(UpdateContext &c, bool scrolled)
{
    if (c.doc.StateFlag(sfNoPaintAfterEdit) || !c.layout)
        return;
    if (c.doc.Spotlight())
        c.doc.RequestSpotlightRecentre();
    TTextRange whole;
    ClearRange(whole);
    // Clear means empty and starting where ClearRange puts the start. An empty range that starts
    // elsewhere is passed on unchanged.
    bool clear =
        IsRangeEmpty(c.actions.RepaintRange) && PosEqual(c.actions.RepaintRange.Start, whole.Start);
    c.layout->Paint(c.doc, clear || scrolled ? whole : c.actions.RepaintRange);
}

void ScrollAndPaint(UpdateContext &c)
{
    // The positions are compared because Scroll's result tells only whether a scroll point was
    // shown, not whether the view moved.
    const TPoint before = c.doc.ScrollPos();
    c.pointShown = Scroll(c, c.scrollWanted);
    const TPoint after = c.doc.ScrollPos();
    Paint(c, before.x != after.x || before.y != after.y);
}

void ResetPostActions(UpdateContext &c)
{
    c.actions.Reset();
}

void ReleaseWindowUpdates(UpdateContext &c)
{
    c.windowHeld.reset();
}

// A caret that stays where the scroll left it does not scroll the view again.
void ApplyCaretState(UpdateContext &c)
{
    // Steady when no scroll was wanted or a scroll point was shown. If the caret was to be
    // scrolled to, the flag list is empty and ApplyCaretState may scroll. The flag is set only
    // now, so it can't affect the earlier decision in WantsScrolling.
    const bool steady = !c.scrollWanted || c.pointShown;
    const StateFlagScope noScrolling(c.doc,
                                     steady ? std::initializer_list<TStateFlag>{sfNoCaretScrolling}
                                            : std::initializer_list<TStateFlag>{});
    c.doc.RequestSpotlightRecentre();
    if (HasDocumentLayout())
        GetCaretAndView().ApplyCaretState(c.doc);
    // Cleared even when no document layout is installed, so the flag isn't left set after this
    // step.
    c.doc.SetStateFlag(sfSpotlightRecentre, false);
}

void ResetPerEditState(UpdateContext &c)
{
    c.doc.SetStateFlag(sfKeepCommonCharFormat, false);
    c.followUps.ResetAfterEdit(c.doc);
}

void RequestUIUpdate(UpdateContext &)
{
    GetInterfaceUpdates().RequestUIUpdate();
    GetMainWindowUpdates().SetUIUpdateRequest(kUiUpdateAfterEdit);
}

void MarkUpdateDone(UpdateContext &c)
{
    // WantsScrolling reads the keep-caret flag, so it is cleared only at the end; an edit that
    // needs it must set it again.
    c.doc.SetStateFlags({sfKeepCaretOnScroll, sfKeepSelectedShapes}, false);
    c.doc.SetStateFlag(sfUnread162, true);
    // Comes last, so the flag covers the work of the other steps.
    c.doc.SetStateFlag(sfUpdatingAfterEdit, false);
}

using PostEditStep = void (*)(UpdateContext &);

// The update, in the order its steps run.
constexpr PostEditStep PostEditSteps[] = {
    MarkUpdateRunning,
    CancelSelectionMatches,
    NoteDocumentEdited,
    UpdateStaleListLabels,
    ResetTableSpan,
    HoldWindowUpdates,
    Paginate,
    PlaceCaret,
    RepaintAllWhenSelectionMoved,
    DecideScrolling,
    RecheckSpellingInHeaderFooter,
    PlaceSelection,
    UpdateSelectionState,
    LocateCaret,
    ScrollAndPaint,
    ResetPostActions,
    ReleaseWindowUpdates,
    ApplyCaretState,
    ResetPerEditState,
    RequestUIUpdate,
    MarkUpdateDone,
};

} // namespace

void UpdateAfterEdit(TDoc &doc)
{
    // A document without post-edit layout still goes through the whole table, so its caret,
    // selection and flags are updated and its post actions are reset.
    UpdateContext c(doc, HasPostEditLayout() ? &GetPostEditLayout() : nullptr);
    for (PostEditStep step : PostEditSteps)
        step(c);
}
