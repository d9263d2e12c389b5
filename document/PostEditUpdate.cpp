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

namespace {

constexpr int32_t kPagesPastVisible = 5;
constexpr int32_t kUiUpdateAfterEdit = 10;
constexpr int32_t kScrollModeNormal = 0;
constexpr int32_t kScrollModeTyping = 3;
constexpr int32_t kScrollModeTwoHeights = 4;

struct UpdateContext
{
    TDoc &doc;
    TPostActions &actions;
    PostEditLayout *layout;
    EditFollowUps &followUps;
};

// Step 4: paginate from the first changed page to the visible pages and five more.
void Paginate(UpdateContext &c)
{
    if (c.actions.FirstPage == TPostActions::kNoPage || !c.layout)
        return;
    TTextPos caret = c.doc.Caret;
    c.doc.Caret = c.actions.Caret;
    c.doc.PushStateFlagOn(sfPaginatingAfterEdit);
    int32_t last = std::max(c.actions.FirstPage, c.layout->LastVisiblePage(c.doc));
    if (c.doc.EditedHeaderFooter != kNoHandle)
        last = std::max(last, c.doc.EditedPage);
    c.layout->Paginate(c.doc, c.actions.FirstPage, last + kPagesPastVisible);
    c.doc.PopStateFlag();
    c.doc.Caret = caret;
}

bool InHeaderFooterStory(const TDoc &doc, const TTextPos &pos)
{
    return doc.StoryOfPar(pos.Par) == spHeadersFooters;
}

bool InEditedHeaderFooter(TDoc &doc, const TTextPos &pos)
{
    TTextRange range;
    return GetFieldRoutines().GetFieldRange(doc, doc.EditedHeaderFooter, range) &&
           IsPosInRangeClosed(pos, range);
}

// Step 5: the caret the edit left, leaving header/footer editing when it left the text.
void PlaceCaret(UpdateContext &c)
{
    const TTextPos &target = c.actions.Caret;
    bool editing = c.doc.EditedHeaderFooter != kNoHandle;
    if (editing && InEditedHeaderFooter(c.doc, target)) {
        c.doc.Caret = target;
    } else if (editing) {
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

// Step 7: whether the update scrolls; a selection out of view takes the caret along.
bool WantsScrolling(UpdateContext &c)
{
    if (c.doc.StateFlag(sfNoCaretScrolling))
        return false;
    if (IsFragmentEmpty(c.actions.Selection.get()))
        return true;
    TTextRange span;
    GetFragmentSpan(*c.actions.Selection, span);
    if (c.layout && c.layout->IsRangeVisible(c.doc, span))
        return false;
    if (!c.doc.StateFlag(sfKeepCaretOnScroll))
        c.doc.Caret = c.actions.Selection->GetRange(0)->Start;
    return true;
}

// Step 10: the selection the edit left.
void PlaceSelection(UpdateContext &c)
{
    TCompoundFragment &selection = c.doc.Selection();
    selection.Assign(*c.actions.Selection);
    if (!IsFragmentEmpty(&selection))
        c.doc.Anchor = selection.Active()->Start;
}

// Step 12; true when a scroll point was brought into view.
bool Scroll(UpdateContext &c, bool wanted)
{
    if (!c.layout)
        return false;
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

// Step 13: the whole window when the range is clear or the view moved.
void Paint(UpdateContext &c, bool scrolled)
{
    if (c.doc.StateFlag(sfNoPaintAfterEdit) || !c.layout)
        return;
    if (c.doc.Spotlight())
        c.doc.RequestSpotlightRecentre();
    TTextRange whole;
    ClearRange(whole);
    bool clear =
        IsRangeEmpty(c.actions.RepaintRange) && PosEqual(c.actions.RepaintRange.Start, whole.Start);
    c.layout->Paint(c.doc, clear || scrolled ? whole : c.actions.RepaintRange);
}

} // namespace

void UpdateAfterEdit(TDoc &doc)
{
    PostEditLayout *layout = HasPostEditLayout() ? &GetPostEditLayout() : nullptr;
    UpdateContext c{doc, doc.PostActions(0), layout, GetEditFollowUps()};
    doc.SetStateFlag(sfUpdatingAfterEdit, true);
    doc.SetStateFlag(sfUnread168, false);
    c.followUps.CancelSelectionMatches(doc);
    GetMainWindowUpdates().NoteDocumentEdited(doc);
    if (doc.StateFlag(sfListLabelsStale))
        doc.UpdateListLabelsIfStale();
    c.followUps.ResetTableSpan(doc);
    doc.SetStateFlag(sfUnread34, true);
    doc.SetStateFlag(sfUnread148, false);
    doc.PushStateFlagOff(sfShown);
    doc.PushStateFlagOn(sfNoScreenUpdate);
    doc.PushStateFlagOn(sfUnread38);
    doc.PushStateFlagOn(sfNoArrangeControls);

    Paginate(c);
    PlaceCaret(c);
    if (!FragmentsEqual(doc.Selection(), *c.actions.Selection))
        ClearRange(c.actions.RepaintRange);
    bool scrolling = WantsScrolling(c);
    if (doc.EditedHeaderFooter != kNoHandle)
        c.followUps.ScheduleSpellRecheck(doc);
    PlaceSelection(c);
    c.followUps.UpdateSelectionState(doc);
    if (c.layout)
        c.layout->LocateCaret(doc);
    TPoint scrollBefore = doc.ScrollPos();
    bool pointShown = Scroll(c, scrolling);
    Paint(c, scrollBefore.x != doc.ScrollPos().x || scrollBefore.y != doc.ScrollPos().y);

    c.actions.Reset();
    doc.PopStateFlags(4);
    bool steady = !scrolling || pointShown;
    if (steady)
        doc.PushStateFlagOn(sfNoCaretScrolling);
    doc.RequestSpotlightRecentre();
    if (HasDocumentLayout())
        GetCaretAndView().ApplyCaretState(doc);
    doc.SetStateFlag(sfSpotlightRecentre, false);
    if (steady)
        doc.PopStateFlag();

    doc.SetStateFlag(sfKeepCommonCharFormat, false);
    c.followUps.ResetAfterEdit(doc);
    GetInterfaceUpdates().RequestUIUpdate();
    GetMainWindowUpdates().SetUIUpdateRequest(kUiUpdateAfterEdit);
    doc.SetStateFlags({sfKeepCaretOnScroll, sfKeepSelectedShapes}, false);
    doc.SetStateFlag(sfUnread162, true);
    doc.SetStateFlag(sfUpdatingAfterEdit, false);
}
