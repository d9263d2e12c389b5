/*
 * Sets, extends, inverts and collapses the document's text selection and keeps what depends on it
 * in step. A new range goes through SetSelection, which clamps and places it, widens it to table
 * cells, lets UpdateSelectionState refresh formats and shape selection and cut out collapsed text,
 * and then repaints. The ranges, the anchor and the caret live in the document; extended_ here is
 * a copy that also covers text hidden below collapsed headings. Adding a range builds on the
 * remembered ranges, so RememberSelection has to run before a call with ssAddRange for older
 * ranges to survive.
 */
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionAdding.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/notes/NoteNumberText.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/SelectionServices.h"
#include "document/shapes/ShapeSelection.h"
#include "document/undo/EditStateFlags.h"

#include <algorithm>

namespace {

constexpr int32_t kLastLineHoldingOffset = 0x7FFFFFFF;

void SetParEnd(const TDoc &doc, int32_t par, TTextPos &pos)
{
    SetPos(par, doc.ParagraphAt(par)->Length(), pos);
}

void ClampOffset(const TDoc &doc, TTextPos &pos)
{
    // The paragraph is clamped first because the offset's limit is the length of that paragraph.
    // The document must have at least one paragraph, or the upper bound would be -1.
    pos.Par = std::clamp(pos.Par, 0, doc.ParagraphCount() - 1);
    pos.Offset = std::clamp(pos.Offset, 0, doc.ParagraphAt(pos.Par)->Length());
}

// Nearer end by offset inside one paragraph, else by paragraph count; a tie keeps the start.
bool EndIsNearer(const TTextRange &range, const TTextPos &pos)
{
    // In a range from offset 2 to 10, position 7 is 3 from the end and 5 from the start, so the
    // end wins; position 6 is 4 from both and the start is kept.
    if (range.Start.Par == range.End.Par)
        return range.End.Offset - pos.Offset < pos.Offset - range.Start.Offset;
    return range.End.Par - pos.Par < pos.Par - range.Start.Par;
}

} // namespace

DocSelection::DocSelection(TDoc &doc) : Collapsed(doc), doc_(doc), extended_(AcquireFragment()) {}

DocSelection::~DocSelection()
{
    ReleaseFragment(std::move(extended_));
}

TCompoundFragment &DocSelection::Remembered()
{
    return doc_.RememberedSelection();
}

void DocSelection::SetSelection(int32_t startPar, int32_t startOffset, int32_t endPar,
                                int32_t endOffset, int flags)
{
    if (!doc_.StateFlag(sfNeverSet131))
        doc_.SetStateFlag(sfUnread130, false);
    // Copied before anything is placed, since Repaint needs the old ranges after the live fragment
    // has been overwritten.
    auto old = CloneFragment(doc_.Selection());
    TTextRange range{};
    SetPos(startPar, startOffset, range.Start);
    SetPos(endPar, endOffset, range.End);
    ClampOffset(doc_, range.Start);
    ClampOffset(doc_, range.End);
    // The given ends may be in reverse order; only this copy is swapped, for the anchor test, so
    // the direction is still known when the anchor is set.
    TTextRange ordered = range;
    if (ComparePos(ordered.End, ordered.Start) < 0)
        std::swap(ordered.Start, ordered.End);
    // The start as given, not the earlier end: a selection extended towards the document
    // start keeps its anchor at the end it grows from.
    if (IsFragmentEmpty(&doc_.Selection()) || !IsPosInRangeClosed(doc_.Anchor, ordered))
        doc_.Anchor = range.Start;
    NormalizeRangeEnds(doc_, range.Start, range.End, 1);
    PlaceNewRange(range, flags);
    ExtendSelectionToCells();
    TCompoundFragment &selection = doc_.Selection();
    if (selection.Count() == 1 && IsRangeEmpty(*selection.GetRange(0)))
        ClearRange(*selection.GetRange(0));
    if (!(flags & ssNoStateUpdate))
        UpdateSelectionState();
    // Repainting comes after the state update because that step may still cut collapsed text out
    // of the new selection. ssNoStateUpdate therefore suppresses the repaint as well.
    if (!(flags & (ssNoOldRepaint | ssNoStateUpdate)) && !doc_.StateFlag(sfNoSelectionRepaint))
        Repaint(*old);
    ReleaseFragment(std::move(old));
    if (!(flags & ssNoUIUpdate))
        GetSelectionServices().RequestUIUpdate(doc_);
}

void DocSelection::PlaceNewRange(const TTextRange &range, int flags)
{
    TCompoundFragment &selection = doc_.Selection();
    // Rebuilding from the remembered ranges lets repeated calls with ssAddRange replace the range
    // being added instead of piling up. The new range goes in at index 0, before the older ones.
    // ssNoOldRepaint cancels adding, and the remembered ranges are then forgotten.
    bool adding = (flags & ssAddRange) && !(flags & ssNoOldRepaint);
    if (adding) {
        selection.Assign(Remembered());
        selection.InsertRange(0, range);
    } else {
        ForgetRememberedSelection();
        ResetFragment(selection);
        *selection.GetRange(0) = range;
    }
    selection.SetFlag(0);
    selection.GetRange(0)->Start.Line = kLastLineHoldingOffset;
}

void DocSelection::Repaint(const TCompoundFragment &old)
{
    TTextRange oldSpan, newSpan;
    GetFragmentSpan(old, oldSpan);
    GetFragmentSpan(doc_.Selection(), newSpan);
    // One area covers both spans: old paragraphs 5 to 9 and new 7 to 12 repaint 5 to 12. When the
    // selection is now empty, only the old span matters.
    TTextRange area{ComparePos(oldSpan.Start, newSpan.Start) < 0 ? oldSpan.Start : newSpan.Start,
                    ComparePos(oldSpan.End, newSpan.End) > 0 ? oldSpan.End : newSpan.End};
    if (IsFragmentEmpty(&doc_.Selection()))
        area = oldSpan;
    if (!IsRangeEmpty(area))
        GetSelectionServices().RepaintRange(doc_, area);
}

void DocSelection::SetSelectionRange(const TTextRange &range, int flags)
{
    SetSelection(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset, flags);
}

void SelectAddedRanges(DocSelection &selection, const std::vector<TTextRange> &ranges)
{
    if (ranges.empty())
        return;
    // Selecting the first range without flags drops the previous selection and remembered ranges;
    // with a single range this is already the result.
    selection.SetSelectionRange(ranges.front(), 0);
    const int32_t older = static_cast<int32_t>(ranges.size()) - 1;
    if (older == 0)
        return;
    TCompoundFragment &selected = selection.Doc().Selection();
    selected.SetCount(older);
    for (int32_t i = 0; i < older; ++i) {
        TTextRange &r = *selected.GetRange(i);
        // Older ranges are stored newest first, as repeated adding would leave them. For A, B, C
        // the fragment becomes B, A, which is remembered, and the last call puts C in front to
        // give C, B, A.
        r = ranges[older - 1 - i];
        r.Start.Line = kLastLineHoldingOffset;
    }
    selection.RememberSelection();
    selection.SetSelectionRange(ranges.back(), ssAddRange);
}

void DocSelection::SelectInPar(int32_t par, int32_t offset, int32_t length, int flags)
{
    // A length running past the paragraph is cut to its end by the clamping in SetSelection.
    SetSelection(par, offset, par, offset + length, flags);
}

void DocSelection::SelectAll()
{
    TTextRange story;
    MakeCurrentStoryRange(doc_, story);
    SetSelectionRange(story, 0);
}

void DocSelection::CollapseSelection(int flags)
{
    // With nothing selected this does nothing, whatever the flags.
    if (!IsFragmentEmpty(&doc_.Selection()))
        SetSelection(doc_.Caret.Par, doc_.Caret.Offset, doc_.Caret.Par, doc_.Caret.Offset, flags);
}

void DocSelection::InvertSelection()
{
    TTextRange story;
    MakeCurrentStoryRange(doc_, story);
    auto old = CloneFragment(doc_.Selection());
    InvertRanges(doc_, doc_.Selection(), story);
    UpdateSelectionState();
    GetSelectionServices().RequestUIUpdate(doc_);
    Repaint(*old);
    ReleaseFragment(std::move(old));
}

void DocSelection::RememberSelection()
{
    Remembered().Assign(doc_.Selection());
    // The split is made on the remembered copy only; the live selection keeps its ranges.
    SplitRangesAtCells(doc_, Remembered());
}

void DocSelection::ForgetRememberedSelection()
{
    ResetFragment(Remembered());
}

void DocSelection::SnapAnchorToSelection()
{
    const TCompoundFragment &selection = doc_.Selection();
    if (IsFragmentEmpty(&selection))
        return;
    // The last range that holds the anchor decides. An anchor already on one of its ends stays,
    // one inside moves to the nearer end, and one outside all ranges goes to the start of range 0.
    for (int32_t i = selection.Count() - 1; i >= 0; --i) {
        const TTextRange &range = *selection.GetRange(i);
        if (!IsPosInRangeClosed(doc_.Anchor, range))
            continue;
        if (PosEqual(doc_.Anchor, range.Start) || PosEqual(doc_.Anchor, range.End))
            return;
        doc_.Anchor = EndIsNearer(range, doc_.Anchor) ? range.End : range.Start;
        return;
    }
    doc_.Anchor = selection.GetRange(0)->Start;
}

void DocSelection::ExtendSelectionToCells()
{
    ExtendRangesToCells(doc_, doc_.Selection(), doc_.StateFlag(sfCrossCellRows));
}

void DocSelection::UpdateSelectionState()
{
    DropShapeSelection(doc_);
    DropShapesOfSelectedPars(doc_);
    DropStaleSelectedShape(doc_);
    // Copied before collapsed text is cut out below, because ExtendRangesOverCollapsed needs the
    // ranges that still reach the paragraph end in front of the hidden text.
    extended_->Assign(doc_.Selection());
    if (!IsFragmentEmpty(&doc_.Selection())) {
        // The collapsed ranges are rebuilt first since both steps below read them; a count of zero
        // leaves extended_ equal to the selection.
        if (Collapsed.RebuildCollapsedRanges() > 0) {
            ExtendRangesOverCollapsed(*extended_);
            ExcludeCollapsedText(doc_.Selection());
            // If everything selected was hidden, the extended copy is emptied too, so the two
            // agree that nothing is selected.
            if (IsFragmentEmpty(&doc_.Selection()))
                ResetFragment(*extended_);
        }
        TTextRange unused{};
        GetCommonParFormat(doc_, &doc_.Selection(), unused, doc_.SelectionParFormat);
        GetCommonCharFormat(doc_, &doc_.Selection(), unused, doc_.SelectionCharFormat);
        return;
    }
    doc_.SelectionParFormat = doc_.ParagraphAt(doc_.Caret.Par)->Attrs();
    // With sfKeepCommonCharFormat set, the character format from before stays, while the paragraph
    // format always follows the caret.
    if (!doc_.StateFlag(sfKeepCommonCharFormat))
        GetCharFormatAt(doc_, doc_.Caret, doc_.SelectionCharFormat);
}

bool DocSelection::ExtendRangesOverCollapsed(TCompoundFragment &fragment)
{
    bool changed = false;
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        TTextRange &range = *fragment.GetRange(i);
        // Only a range that starts at a paragraph start and reaches the end of its last paragraph
        // takes hidden text along, and only if a paragraph follows.
        if (range.Start.Offset != 0 ||
            range.End.Offset < doc_.ParagraphAt(range.End.Par)->Length() ||
            range.End.Par + 1 >= doc_.ParagraphCount())
            continue;
        CollapsedHeadings::ParPair hidden = Collapsed.GetCollapsedRange(range.End.Par + 1);
        // The hidden block must begin right after the range: one ending with paragraph 4, with 5
        // to 8 collapsed, is moved to the end of 8.
        if (hidden.first != range.End.Par + 1)
            continue;
        SetParEnd(doc_, hidden.second, range.End);
        changed = true;
    }
    // A lengthened range may now overlap another one that lay in the hidden text.
    if (changed)
        NormalizeRanges(doc_, fragment);
    return changed;
}

void DocSelection::ExcludeCollapsedText(TCompoundFragment &fragment)
{
    if (Collapsed.Ranges().empty())
        return;
    auto hidden = AcquireFragment();
    hidden->SetCount(0);
    Collapsed.AppendHiddenRanges(*hidden);
    // Notes stand in their own stories, away from their references, so their paragraphs are added
    // to the hidden ranges separately. They are looked up before Subtract changes the fragment.
    for (int32_t note : HiddenNotePars(fragment)) {
        TTextRange range;
        MakeRange(note, 0, note, doc_.ParagraphAt(note)->Length(), range);
        hidden->InsertRange(hidden->Count(), range);
    }
    fragment.Subtract(*hidden);
    ReleaseFragment(std::move(hidden));
    for (int32_t i = 0; i < fragment.Count(); ++i)
        NormalizeRangeEnds(doc_, fragment.GetRange(i)->Start, fragment.GetRange(i)->End, 0);
    NormalizeRanges(doc_, fragment);
}

bool DocSelection::IsNoteHiddenByCollapse(int32_t par)
{
    const ObjectHandle reference = ReferenceOfNote(doc_, FindFieldAt(doc_, {par, 0, 0, 0}, fkNote));
    TTextRange range;
    // A note counts as hidden when the paragraph where its reference starts is hidden; a note
    // without a reference never does.
    return reference != kNoHandle && GetFieldRange(doc_, reference, range) &&
           Collapsed.IsParHidden(range.Start.Par);
}

// The note paragraphs of the fragment whose reference is hidden, ascending; ranges are
// visited from the last until one lies wholly in the main text.
std::vector<int32_t> DocSelection::HiddenNotePars(const TCompoundFragment &fragment)
{
    std::vector<int32_t> pars;
    for (int32_t i = fragment.Count() - 1; i >= 0; --i) {
        const TTextRange &range = *fragment.GetRange(i);
        if (!doc_.IsNotePar(range.Start.Par) && !doc_.IsNotePar(range.End.Par))
            break;
        for (int32_t p = range.Start.Par; p <= range.End.Par && p < doc_.ParagraphCount(); ++p) {
            if (doc_.IsNotePar(p) && IsNoteHiddenByCollapse(p))
                pars.push_back(p);
        }
    }
    // Two ranges can touch the same paragraph, so duplicates are removed, and unique needs the
    // sorted order for that.
    std::sort(pars.begin(), pars.end());
    pars.erase(std::unique(pars.begin(), pars.end()), pars.end());
    return pars;
}

bool DocSelection::SameSelection(const TCompoundFragment &a, const TCompoundFragment &b) const
{
    auto ca = CloneFragment(a);
    auto cb = CloneFragment(b);
    // Both copies are normalised, leaving the caller's fragments alone, so that differences
    // normalising removes don't count.
    NormalizeRanges(doc_, *ca);
    NormalizeRanges(doc_, *cb);
    bool same = FragmentsEqual(*ca, *cb);
    ReleaseFragment(std::move(ca));
    ReleaseFragment(std::move(cb));
    return same;
}

bool DocSelection::IsSelectionOneRangeNormalized() const
{
    // Normalising a copy answers the question without changing the live ranges, whose order
    // matters for adding.
    auto copy = CloneFragment(doc_.Selection());
    NormalizeRanges(doc_, *copy);
    bool one = copy->Count() == 1;
    ReleaseFragment(std::move(copy));
    return one;
}

void DocSelection::ToggleCollapsedHeading(const TTextPos &heading)
{
    Collapsed.ToggleCollapsedHeading(heading);
    // Toggling changes which paragraphs are hidden, so the selection is cut and extended_ rebuilt
    // at once.
    UpdateSelectionState();
}

void DocSelection::UpdateTypingFormat(const TTextPos &pos, int flag)
{
    ::UpdateTypingFormat(doc_, Formats, pos, flag);
}

void DocSelection::ScrollSelectionIntoView()
{
    // The scope object has to outlive the scroll call, so it is named and ends with the method.
    StateFlagScope scope(doc_, {sfKeepSelectedShapes});
    GetSelectionServices().ScrollSelectionIntoView(doc_);
}
