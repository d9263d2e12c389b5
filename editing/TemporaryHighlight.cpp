/*
 * Runs a timed preview that takes over the document's selection, caret and scroll position.
 * ShowHighlight stores a copy of the text and, when no highlight is on, the view to return to; the
 * change itself waits for HighlightTimerStep, which selects and scrolls on its first step and
 * repaints on later ones, with a scroll back into view once per round. EndHighlightRestore puts
 * the saved view back, while EndHighlight keeps the place and can collapse the selection. State
 * and sfHighlightChangedView together tell both of them whether the view has to be put right.
 */
#include "editing/TemporaryHighlight.h"

#include "document/EditFollowUps.h"
#include "document/InterfaceUpdates.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionServices.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/CollapsedHeadings.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/ViewMarksHost.h"
#include "layout/ScrollToShow.h"

namespace {

constexpr uint8_t kHighlightRequested = 1;
// The phases run 2, 3, 4, 5, 6 and back to 2, so a round takes five steps.
constexpr uint8_t kHighlightFirstPhase = 2;
constexpr uint8_t kHighlightLastPhase = 6;

// A range end hidden under a collapsed heading moves onto the heading.
void MoveOntoHeading(TDoc &doc, CollapsedHeadings &collapsed, TTextPos &pos, bool isStart)
{
    const CollapsedHeadings::ParPair hidden = collapsed.GetCollapsedRange(pos.Par);
    if (hidden.first <= 0)
        return;
    // With paragraphs hidden from 5 on, the heading is 4; if it is 12 long, a start goes to 11 and
    // an end to 12, so text wholly hidden shows as the heading's last character.
    const int32_t heading = hidden.first - 1;
    const int32_t length = doc.ParagraphAt(heading)->Length();
    SetPos(heading, isStart ? std::max(0, length - 1) : length, pos);
}

std::unique_ptr<TCompoundFragment> ShownCopy(TDoc &doc, const TCompoundFragment *fragment,
                                             const TTextRange &range)
{
    std::unique_ptr<TCompoundFragment> copy =
        fragment ? CloneFragment(*fragment) : FragmentFromRange(range);
    DocSelection selection(doc);
    if (selection.Collapsed.RebuildCollapsedRanges() == 0)
        return copy;
    for (int32_t i = 0; i < copy->Count(); ++i) {
        TTextRange &r = *copy->GetRange(i);
        MoveOntoHeading(doc, selection.Collapsed, r.Start, true);
        MoveOntoHeading(doc, selection.Collapsed, r.End, false);
    }
    // Ranges hidden under one heading now share a place, so the copy is normalised again.
    copy->Normalize();
    return copy;
}

std::vector<TTextRange> RangesOf(const TCompoundFragment &fragment)
{
    std::vector<TTextRange> ranges;
    for (int32_t i = 0; i < fragment.Count(); ++i)
        ranges.push_back(*fragment.GetRange(i));
    return ranges;
}

void SetSelectionRanges(TDoc &doc, const std::vector<TTextRange> &ranges)
{
    TCompoundFragment &selection = doc.Selection();
    // The selection keeps at least one range. With no ranges given it becomes a caret range at
    // doc.Caret, so the caret has to be set beforehand.
    selection.SetCount(std::max<int32_t>(1, int32_t(ranges.size())));
    if (ranges.empty())
        MakeCaretRange(doc.Caret.Par, doc.Caret.Offset, *selection.GetRange(0));
    for (size_t i = 0; i < ranges.size(); ++i)
        *selection.GetRange(int32_t(i)) = ranges[i];
    doc.Anchor = selection.Active()->Start;
    GetEditFollowUps().UpdateSelectionState(doc);
}

void PutCaret(TDoc &doc, const TTextPos &pos)
{
    StateFlagScope flags(doc, {sfPlacingCaret, sfHighlightKeepsFindFields});
    doc.Caret = pos;
    if (HasPostEditLayout() && doc.Window())
        GetPostEditLayout().LocateCaret(doc);
}

void ScrollCaret(TDoc &doc, const TTextPos &pos, int32_t mode)
{
    PutCaret(doc, pos);
    if (HasPostEditLayout() && doc.Window())
        GetPostEditLayout().ScrollCaretIntoView(doc, mode);
}

// The last character of the last range shows, or the view is moved so that it does.
void ScrollHighlightIntoView(TDoc &doc, const TCompoundFragment &shown)
{
    if (!HasPostEditLayout() || !doc.Window())
        return;
    const TTextRange &last = *shown.Active();
    TTextRange lastChar = last;
    // An end at offset 0 has no character before it in its paragraph, so the whole last range is
    // tested instead.
    if (lastChar.End.Offset > 0)
        lastChar.Start = TTextPos{last.End.Par, last.End.Offset - 1};
    if (GetPostEditLayout().IsRangeVisible(doc, lastChar))
        return;
    StateFlagScope noUpdate(doc, {sfNoScreenUpdate});
    const bool spotlight = doc.Spotlight();
    doc.SetSpotlight(false);
    if (shown.Count() == 1) {
        // Scrolls once for the end and once for the start and settles halfway: 600 and 1000 give
        // 800. The caret is left at the start.
        ScrollCaret(doc, last.End, smMostAbove);
        const TPoint atEnd = doc.ScrollPos();
        ScrollCaret(doc, shown.GetRange(0)->Start, smNearTop);
        const TPoint atStart = doc.ScrollPos();
        doc.SetScrollPos({(atEnd.x + atStart.x) / 2, (atEnd.y + atStart.y) / 2});
    } else {
        GetPostEditLayout().ScrollCaretIntoView(doc, smMiddle);
    }
    doc.SetSpotlight(spotlight);
    TTextRange span;
    GetFragmentSpan(shown, span);
    if (GetPostEditLayout().IsRangeVisible(doc, span))
        doc.RequestSpotlightRecentre();
}

void SwitchSpecialSymbols(TDoc &doc)
{
    StateFlagScope switching(doc, {sfHighlightSwitchingSymbols});
    GetViewMarksHost().ToggleSpecialSymbols(doc);
}

void FirstStep(TDoc &doc, TTemporaryHighlight &h)
{
    StateFlagScope selecting(doc, {sfHighlightSelecting});
    h.State = kHighlightFirstPhase;
    SetSelectionRanges(doc, RangesOf(*h.Fragment));
    PutCaret(doc, h.Fragment->GetRange(0)->Start);
    ScrollHighlightIntoView(doc, *h.Fragment);
    RepaintView(doc);
    GetInterfaceUpdates().RequestUIUpdate();
    const bool shown = GetViewMarksHost().SpecialSymbolsShown(doc);
    // Symbols go on if wanted and missing. They go off if unwanted and not shown before the
    // highlight began; symbols that were on beforehand stay.
    if ((h.MarksWanted && !shown) || (!h.MarksWanted && shown && !h.MarksBefore))
        SwitchSpecialSymbols(doc);
    doc.SetStateFlag(sfHighlightChangedView, true);
}

void Finish(TDoc &doc)
{
    ViewMarksOf(doc).Highlight.State = 0;
    doc.SetStateFlag(sfHighlightChangedView, false);
}

// Brings the special-symbols option back to what it was when the highlight began.
void RestoreSymbols(TDoc &doc)
{
    if (GetViewMarksHost().SpecialSymbolsShown(doc) != ViewMarksOf(doc).Highlight.MarksBefore)
        SwitchSpecialSymbols(doc);
}

bool ChangedView(const TDoc &doc)
{
    // A new item sets State back to kHighlightRequested while an earlier one still has the view
    // changed; the flag remembers that.
    return ViewMarksOf(doc).Highlight.State > kHighlightRequested ||
           doc.StateFlag(sfHighlightChangedView);
}

} // namespace

void ShowHighlight(TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                   bool marksWanted)
{
    TTemporaryHighlight &h = ViewMarksOf(doc).Highlight;
    std::unique_ptr<TCompoundFragment> copy = ShownCopy(doc, fragment, range);
    // The same text is already on, so its phases and timing go on undisturbed.
    if (h.State != 0 && h.Fragment && FragmentsEqual(*h.Fragment, *copy))
        return;
    // When one item follows another, the view saved for the first is kept, as the current one may
    // be the highlight's own.
    if (h.State == 0) {
        h.SavedCaret = doc.Caret;
        h.SavedSelection = RangesOf(doc.Selection());
        h.SavedScroll = doc.ScrollPos();
        h.MarksBefore = GetViewMarksHost().SpecialSymbolsShown(doc);
    }
    h.Fragment = std::move(copy);
    h.MarksWanted = marksWanted;
    h.State = kHighlightRequested;
    // Each new item starts the wait for HighlightStepDue afresh, so passing quickly over several
    // items changes nothing on screen.
    h.LastStep = ViewMarksTick();
}

bool HighlightStepDue(const TDoc &doc)
{
    const TTemporaryHighlight &h = ViewMarksOf(doc).Highlight;
    return h.State != 0 && ViewMarksTicksSince(h.LastStep) >= kHighlightStepMs;
}

void HighlightTimerStep(TDoc &doc)
{
    TTemporaryHighlight &h = ViewMarksOf(doc).Highlight;
    if (h.State == 0 || !h.Fragment)
        return;
    StateFlagScope keep(doc, {sfKeepSelectedShapes});
    if (h.State == kHighlightRequested) {
        FirstStep(doc, h);
    } else if (h.State == kHighlightLastPhase) {
        h.State = kHighlightFirstPhase;
        GetSelectionServices().ScrollSelectionIntoView(doc);
    } else {
        ++h.State;
        RepaintView(doc);
    }
    h.LastStep = ViewMarksTick();
}

void EndHighlightRestore(TDoc &doc)
{
    // Switching the symbols may lead back here while the highlight is still at work, and such a
    // call must not end it.
    if (doc.StateFlag(sfHighlightSwitchingSymbols))
        return;
    TTemporaryHighlight &h = ViewMarksOf(doc).Highlight;
    if (ChangedView(doc)) {
        StateFlagScope flags(doc, {sfKeepSelectedShapes, sfHighlightSelecting});
        RestoreSymbols(doc);
        {
            StateFlagScope placing(doc,
                                   {sfNoScreenUpdate, sfPlacingCaret, sfHighlightKeepsFindFields});
            doc.SetScrollPos(h.SavedScroll);
            // The caret goes before the selection, since an empty list of ranges would be turned
            // into a caret range at it.
            doc.Caret = h.SavedCaret;
            SetSelectionRanges(doc, h.SavedSelection);
        }
        GetInterfaceUpdates().UpdateUINow();
        RepaintView(doc);
    }
    Finish(doc);
}

void EndHighlight(TDoc &doc, bool moveCaret)
{
    if (doc.StateFlag(sfHighlightSwitchingSymbols))
        return;
    if (ChangedView(doc)) {
        StateFlagScope flags(doc, {sfKeepSelectedShapes, sfHighlightSelecting});
        RestoreSymbols(doc);
    }
    if (moveCaret && !IsFragmentEmpty(&doc.Selection())) {
        // The start is copied before the selection is replaced, and the caret is set before the
        // empty list turns into a caret range there.
        const TTextPos start = doc.Selection().GetRange(0)->Start;
        PutCaret(doc, start);
        SetSelectionRanges(doc, {});
    }
    RepaintView(doc);
    Finish(doc);
}
