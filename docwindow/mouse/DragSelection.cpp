/*
 * Turns a mouse position into a selection that runs from the document's Anchor. FollowTo picks the
 * unit: sentences, lines and paragraphs become a whole range for SelectFromAnchor, and the other
 * units go through ExtendTo, which chooses between words and characters. The anchor is copied
 * before SetSelection and written back after it, so that the next mouse move still measures from
 * the same place. Word selection also keeps its last position on the form between calls.
 */
#include "docwindow/mouse/DragSelection.h"

#include "document/EditOptions.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/words/WordUnits.h"
#include "docwindow/TDocForm.h"
#include "layout/LocatePosition.h"

namespace {

const TTextPos &Earlier(const TTextPos &a, const TTextPos &b)
{
    // The result refers to one of the arguments and must not outlive them. On a tie this gives a,
    // while Later gives b.
    return ComparePos(a, b) <= 0 ? a : b;
}

const TTextPos &Later(const TTextPos &a, const TTextPos &b)
{
    return ComparePos(a, b) <= 0 ? b : a;
}

TTextRange Spanning(const TTextRange &a, const TTextRange &b)
{
    // Any gap between the two is covered as well: 0-10 and 30-45 give 0-45.
    return {Earlier(a.Start, b.Start), Later(a.End, b.End)};
}

// A start after a paragraph's mark starts the next paragraph; an end at a paragraph's
// start outside tables ends the paragraph before.
void NormalizePair(const TDoc &doc, TTextPos &a, TTextPos &b)
{
    if (PosEqual(a, b))
        return;
    // These are references, so the caller's a and b are corrected in place, whichever of them
    // comes first.
    TTextPos &start = ComparePos(a, b) < 0 ? a : b;
    TTextPos &end = &start == &a ? b : a;
    // With a Length of 12, a start at offset 12 moves to offset 0 of the next paragraph. In the
    // last paragraph it stays, as there is nowhere to move it.
    if (start.Offset >= doc.ParagraphAt(start.Par)->Length() &&
        start.Par + 1 < doc.ParagraphCount())
        SetPos(start.Par + 1, 0, start);
    if (end.Offset == 0 && end.Par > 0 && !IsParInTable(doc, end.Par))
        end = GetParEndPos(doc, end.Par - 1);
}

} // namespace

DragSelection::DragSelection(TDocForm &form, TDoc &doc, bool addRange)
    : form_(form), doc_(doc), click_(form, doc), flags_(addRange ? ssAddRange : 0)
{
}

void DragSelection::FollowTo(const TTextPos &pos)
{
    const TTextPos anchor = doc_.Anchor;
    const bool forwards = ComparePos(pos, anchor) >= 0;
    switch (form_.SelectionUnit) {
    case UnitSentences:
        return SelectFromAnchor(Spanning(click_.SentenceRange(anchor), click_.SentenceRange(pos)),
                                forwards);
    case UnitLines:
        // Forwards, the anchor itself is the start. Backwards, the line of the anchor has to stay
        // selected, so the range ends at that line's end.
        return SelectFromAnchor(forwards
                                    ? TTextRange{anchor, click_.LineRange(pos).End}
                                    : TTextRange{click_.LineRange(pos).Start, AnchorLine().End},
                                forwards);
    case UnitParagraphs:
        return SelectFromAnchor(
            Spanning(click_.ParagraphRange(anchor.Par), click_.ParagraphRange(pos.Par)), forwards);
    default:
        // A press at a line's end after a break character put the anchor before that
        // character; back at the press nothing is selected.
        if (form_.SelectionUnit == UnitCharacters && PosEqual(pos, form_.PressPos) &&
            ComparePos(anchor, form_.PressPos) < 0)
            return ExtendTo(anchor);
        ExtendTo(pos);
    }
}

void DragSelection::ExtendTo(const TTextPos &pos)
{
    DocSelection &selection = click_.Selection();
    // Once ranges are remembered, later calls leave them alone, so a drag does not add to its own
    // previous result.
    if ((flags_ & ssAddRange) && IsFragmentEmpty(&selection.Remembered()))
        selection.RememberSelection();
    const TTextPos anchor = doc_.Anchor;
    if (ByWords())
        ExtendByWords(anchor, pos);
    else
        ExtendByCharacters(anchor, pos);
}

bool DragSelection::ByWords() const
{
    return form_.SelectionUnit == UnitWords ||
           (GetEditOptions().EditFlags() & kEditFlagSelectWholeWords) != 0;
}

void DragSelection::ExtendByCharacters(const TTextPos &anchor, const TTextPos &pos)
{
    click_.Selection().SetSelection(anchor.Par, anchor.Offset, pos.Par, pos.Offset, flags_);
    doc_.Anchor = anchor;
    if (click_.HasSelection())
        click_.PlaceCaret(pos, true);
    else
        click_.ShowAt(anchor);
}

// Both ends take in the words they lie in. Within one word the selection runs by
// characters, and so does its moving end when the mouse goes back inside the word it
// last reached, so that a selection can shrink to part of a word.
void DragSelection::ExtendByWords(const TTextPos &anchor, const TTextPos &pos)
{
    TTextPos a = anchor;
    TTextPos p = pos;
    NormalizePair(doc_, a, p);
    const bool forwards = ComparePos(p, a) >= 0;
    const bool doubleClicked = form_.SelectionUnit == UnitWords;
    // The double-clicked word is the fixed end, so the selection always contains that whole word.
    const TTextRange aWord = doubleClicked ? form_.DblClickWord : WordTowards(a, p);
    const TTextRange pWord = WordTowards(p, a);
    TTextRange range = Spanning(aWord, pWord);
    if (!doubleClicked) {
        const TTextPos &last = form_.LastExtendPos;
        // Example going forwards: the word is 20-28, the last position was 26 and p is 23. The
        // comparison gives -1, so the range ends at 23 instead of 28. Moving on to 25 compares as
        // 1, and the end jumps out to 28 again. The test relies on ComparePos returning exactly -1
        // or 1.
        const bool backInWord = last.Par == p.Par && !IsRangeEmpty(pWord) &&
                                IsPosInRangeClosed(last, pWord) &&
                                ComparePos(p, last) == (forwards ? -1 : 1);
        if (RangesEqual(aWord, pWord))
            range = {Earlier(a, p), Later(a, p)};
        else if (backInWord)
            (forwards ? range.End : range.Start) = p;
    }
    // Stores the normalised p, the form the next call compares with.
    form_.LastExtendPos = p;
    SelectFromAnchor(range, forwards);
}

TTextRange DragSelection::WordTowards(const TTextPos &at, const TTextPos &toward)
{
    TTextRange word;
    RangeFromRun(WordUnits(doc_, &click_.Selection().Collapsed).GetWordAt(at), word);
    const int side = ComparePos(toward, at);
    // If at is 10, the word is 4-10 and toward is 20, the word lies behind the movement and only
    // the position itself counts.
    const bool away = (side > 0 && ComparePos(word.End, at) <= 0) ||
                      (side < 0 && ComparePos(word.Start, at) >= 0);
    if (IsRangeEmpty(word) || !IsPosInRangeClosed(at, word) || away)
        return {at, at};
    return word;
}

// The anchor of a line selection is the start of the line it was pressed on.
TTextRange DragSelection::AnchorLine()
{
    TTextPos anchor = doc_.Anchor;
    anchor.Line = kFirstLineHint;
    // LineRange indexes the lines by Line, so the hint must first become a real line.
    LocatePosition(doc_, anchor, false, &click_.Selection().Collapsed);
    return click_.LineRange(anchor);
}

void DragSelection::SelectFromAnchor(const TTextRange &range, bool forwards)
{
    const TCompoundFragment &selection = doc_.Selection();
    // Moves within one unit give the same range again and end here, leaving the caret as it is.
    // With ssAddRange the shortcut is not taken, since the selection then also holds the
    // remembered ranges.
    if (selection.Count() == 1 && flags_ == 0 && RangesEqual(*selection.Active(), range))
        return;
    const TTextPos anchor = doc_.Anchor;
    click_.Selection().SetSelection(range.Start.Par, range.Start.Offset, range.End.Par,
                                    range.End.Offset, flags_);
    doc_.Anchor = anchor;
    if (!click_.HasSelection())
        return click_.ShowAt(anchor);
    // One offset can both end a line and start the next, so the hint goes with the direction of
    // the drag.
    TTextPos end = forwards ? range.End : range.Start;
    end.Line = forwards ? kLastLineHint : kFirstLineHint;
    form_.PlaceCaret(end);
}
