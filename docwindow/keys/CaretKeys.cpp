/*
 * Turns one press of a caret key into a target position and moves the caret there, collapsing the
 * selection or extending it. CaretKeyDown settles the horizontal goal, lets other keys through,
 * runs a CaretKeys object for the press and has FinishCaretKey square the caret with the resulting
 * selection. Run depends on its order: the starting position comes first, then the table handling
 * of arrows, then the handler of the key. The handlers here work from the document's caret and end
 * in Move.
 */
#include "docwindow/keys/CaretKeys.h"

#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/tables/TableQueries.h"
#include "document/words/WordUnits.h"
#include "docwindow/TDocForm.h"
#include "docwindow/keys/KeyClasses.h"
#include "layout/BoxQueries.h"
#include "layout/LocatePosition.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"
#include "platform/keyboard/VirtualKeys.h"

using namespace platform;

namespace {

bool KeepsGoal(uint8_t key)
{
    return key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
}

// The keys whose collapsed move starts at the selection's start.
bool MovesTowardStart(uint8_t key)
{
    return key == VK_PRIOR || key == VK_HOME || key == VK_LEFT || key == VK_UP;
}

bool StoryEndsFirst()
{
    return (LineLayout().Context().FlagsDOn() & kFlagsDOnStoryEnds) != 0;
}

// Length counts the paragraph mark: with length 5, offset 4 is still before the mark and only 5 is
// the end.
bool IsParEnd(const TDoc &doc, const TTextPos &pos)
{
    return pos.Offset >= doc.ParagraphAt(pos.Par)->Length();
}

// a and b name the same place from both sides of one paragraph boundary.
bool AcrossOneBoundary(const TDoc &doc, const TTextPos &a, const TTextPos &b)
{
    // With paragraph 4 of length 10, {4, 10} and {5, 0} match in either order.
    auto endThenStart = [&doc](const TTextPos &end, const TTextPos &start) {
        return end.Par + 1 == start.Par && IsParEnd(doc, end) && start.Offset == 0;
    };
    return endThenStart(a, b) || endThenStart(b, a);
}

// The range holding the anchor, searched from the last; the first when none does.
const TTextRange &AnchorRange(const TDoc &doc)
{
    // The fallback needs at least one range, so call this only with a selection. An anchor on a
    // boundary shared by two ranges gets the later one.
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = selection.Count() - 1; i >= 0; --i) {
        if (IsPosInRangeClosed(doc.Anchor, *selection.GetRange(i)))
            return *selection.GetRange(i);
    }
    return *selection.GetRange(0);
}

} // namespace

bool TDocForm::CaretKeyDown(uint8_t shift, uint8_t key)
{
    if (doc_ == nullptr)
        return false;
    // Modifiers leave the goal alone, so pressing Shift between two Downs does not lose the
    // column.
    if (!IsModifierKey(key)) {
        if (shift & kShiftStateAlt) {
            GoalX = kNoGoalX;
            PageJumpRect = {};
        } else if (KeepsGoal(key)) {
            RememberGoal();
        } else {
            GoalX = kNoGoalX;
        }
    }
    if (key == VK_CAPITAL || key == VK_NUMLOCK) {
        // The class library and the system still see the lock keys.
        StateFlags |= key == VK_CAPITAL ? dfsCapsLockPressed : dfsNumLockPressed;
        return false;
    }
    // The goal was handled above, so a key that leaves here, such as a typed letter, has already
    // ended it.
    if (!IsCaretKey(key))
        return false;
    CaretKeys(*this, *doc_, shift, key).Run();
    FinishCaretKey();
    return true;
}

void TDocForm::PlaceCaret(const TTextPos &position)
{
    FormCaretMover mover(*this, *doc_);
    TTextPos pos = position;
    // Climbs out of collapsed text to the end of the nearest visible paragraph before it;
    // paragraph 0 is accepted even when hidden.
    while (pos.Par > 0 && mover.selection.Collapsed.IsParHidden(pos.Par))
        pos = GetParEndPos(*doc_, pos.Par - 1);
    StateFlagScope placing(*doc_, {sfPlacingCaret});
    LocatePosition(*doc_, pos, false, &mover.selection.Collapsed);
    // The line is compared too, because one offset can be both the end of a line and the start of
    // the next.
    if (!PosEqual(pos, doc_->Caret) || pos.Line != doc_->Caret.Line)
        ApplyCaretState(mover.context, pos, 0);
}

void TDocForm::FinishCaretKey()
{
    const TCompoundFragment &selection = doc_->Selection();
    // A selection of several ranges, such as a block of cells, keeps its caret where the move left
    // it.
    if (selection.Count() != 1 || IsRangeEmpty(*selection.GetRange(0)))
        return;
    const TTextRange range = *selection.GetRange(0);
    const TTextPos &caret = doc_->Caret;
    if (PosEqual(caret, range.Start) || PosEqual(caret, range.End))
        return;
    // A caret inside the range goes to the end on its own side of the anchor: with range 2 to 9,
    // anchor 9 and caret 5, it goes to 2.
    PlaceCaret(ComparePos(caret, doc_->Anchor) <= 0 ? range.Start : range.End);
}

// mode_ is computed from extend_, so extend_ must stay declared before it in the class.
CaretKeys::CaretKeys(TDocForm &form, TDoc &doc, uint8_t shift, uint8_t key)
    : form_(form), doc_(doc), mover_(form, doc), shift_(shift), key_(key),
      extend_((shift & kShiftStateShift) != 0), mode_(extend_ ? cmExtend : cmMove)
{
}

bool CaretKeys::Ctrl() const
{
    return (shift_ & kShiftStateCtrl) != 0;
}

void CaretKeys::Run()
{
    // The caret keys have consecutive codes with PgUp, PgDn, End and Home below Left, so this test
    // picks out the four arrows.
    const bool arrow = key_ >= VK_LEFT;
    if ((shift_ & kShiftStateAlt) && arrow)
        return;
    // Without a selection the anchor joins the caret, so that a Shift move extends from here and
    // not from an old anchor.
    if (HasSelection(doc_))
        TakeStartingPosition();
    else
        doc_.Anchor = doc_.Caret;
    // Must follow TakeStartingPosition, which sets the cellBlock_ flag read there. Without Shift
    // it uses no key.
    if (arrow && ArrowInTable())
        return;
    switch (key_) {
    case VK_PRIOR:
    case VK_NEXT:
        if (!Ctrl()) // Ctrl+PgUp and Ctrl+PgDn are the browse commands' hot keys
            PageKey();
        break;
    case VK_HOME:
        Ctrl() ? CtrlHome() : Home();
        break;
    case VK_END:
        Ctrl() ? CtrlEnd() : End();
        break;
    case VK_LEFT:
    case VK_RIGHT:
        LeftRight();
        break;
    default:
        Ctrl() ? CtrlUpDown() : UpDown();
        break;
    }
}

// A block of whole cells keeps its caret on the selection; other selections start from
// the range holding the anchor.
void CaretKeys::TakeStartingPosition()
{
    cellBlock_ = IsCellBlockSelection();
    if (cellBlock_) {
        if (!IsPosInFragmentClosed(doc_.Caret, doc_.Selection()))
            form_.PlaceCaret(doc_.Selection().Active()->End);
        return;
    }
    const TTextRange &range = AnchorRange(doc_);
    TTextPos start;
    // For a range from 10 to 20, a plain Left starts at 10 and a plain Right at 20. With Shift the
    // end opposite the anchor moves, so an anchor at 10 starts the move at 20.
    if (mode_ == cmMove)
        start = MovesTowardStart(key_) ? range.Start : range.End;
    else if (PosEqual(doc_.Anchor, range.Start))
        start = range.End;
    else if (PosEqual(doc_.Anchor, range.End))
        start = range.Start;
    else
        start = IsParInTable(doc_, doc_.Anchor.Par) ? doc_.Caret : range.Start;
    // Two sides of one paragraph boundary count as the same place, so the caret is not shifted to
    // the other paragraph.
    if (!PosEqual(start, doc_.Caret) && !AcrossOneBoundary(doc_, start, doc_.Caret))
        form_.PlaceCaret(start);
    if (mode_ == cmMove)
        form_.GoalX = kNoGoalX;
}

void CaretKeys::Move(TTextPos target)
{
    MoveCaret(mover_.context, target, mode_, key_);
}

void CaretKeys::NavigableRange(bool wholeDocument, TTextRange &range)
{
    GetNavigableRange(mover_.context, wholeDocument, range);
}

bool CaretKeys::IsHidden(int32_t par)
{
    return mover_.selection.Collapsed.IsParHidden(par);
}

void CaretKeys::LeftRight()
{
    const bool left = key_ == VK_LEFT;
    mover_.display.ScrollMode = smWithMargin; // a caret leaving sideways keeps a margin
    const TCompoundFragment &selection = doc_.Selection();
    const bool selected = HasSelection(doc_);
    // Collapsing uses up the key press, with Ctrl too: for a selection from 3 to 8, Left goes to
    // 3, not 2.
    if (selected && mode_ == cmMove) {
        Move(left ? TTextPos{selection.GetRange(0)->Start.Par, selection.GetRange(0)->Start.Offset,
                             0, kLastLineHint}
                  : TTextPos{selection.Active()->End.Par, selection.Active()->End.Offset, 0,
                             kFirstLineHint});
        return;
    }
    TTextPos target = doc_.Caret;
    if (Ctrl()) {
        WordUnits words(doc_, &mover_.selection.Collapsed);
        // A failed step means the edge of the navigable range; caret and selection then stay as
        // they are.
        target = left ? words.PrevWordStart(doc_.Caret) : words.NextWordStart(doc_.Caret);
    } else if (!(left ? StepBack(target) : StepForward(target))) {
        return;
    }
    const bool afterAnchor = ComparePos(target, doc_.Anchor) > 0;
    target.Line = extend_ && selected && afterAnchor ? kFirstLineHint : kLastLineHint;
    Move(target);
}

bool CaretKeys::StepBack(TTextPos &target)
{
    if (target.Offset > 0) {
        --target.Offset;
        return true;
    }
    TTextRange range;
    NavigableRange(false, range);
    int32_t par = target.Par - 1;
    // Paragraph 0 is a valid jump, hence the test against 0. Extending passes over cells paragraph
    // by paragraph without jumps.
    if (const int32_t jump = extend_ ? -1 : MergedCellJump(target.Par, true); jump >= 0)
        par = jump;
    while (par >= range.Start.Par && IsHidden(par))
        --par;
    if (par < range.Start.Par)
        return false;
    // Enters before the paragraph mark: length 5 gives offset 4, and the lower bound of 0 covers
    // an empty paragraph.
    target = {par, std::max(doc_.ParagraphAt(par)->Length() - 1, 0), 0, 0};
    return true;
}

bool CaretKeys::StepForward(TTextPos &target)
{
    const int32_t length = doc_.ParagraphAt(target.Par)->Length();
    // A collapsed caret stops before the mark, while an extending one may pass it to select it:
    // with length 5 the last offsets are 4 and 5.
    if (target.Offset < (extend_ ? length : length - 1)) {
        ++target.Offset;
        return true;
    }
    TTextRange range;
    NavigableRange(false, range);
    int32_t par = target.Par + 1;
    if (const int32_t jump = extend_ ? -1 : MergedCellJump(target.Par, false); jump >= 0)
        par = jump;
    while (par <= range.End.Par && IsHidden(par))
        ++par;
    if (par > range.End.Par)
        return false;
    // When extending, offset 0 would be the same place as the end just left, so {2, 5} goes on to
    // {3, 1} and the press selects a character.
    target = {par, extend_ ? std::min(1, doc_.ParagraphAt(par)->Length()) : 0, 0, 0};
    return true;
}

TLine *CaretKeys::CaretLine()
{
    TTextPos &caret = doc_.Caret;
    TPar &par = *doc_.ParagraphAt(caret.Par);
    // The stored index may not fit the paragraph's present lines, so it is located again; callers
    // must expect null when that fails.
    if (caret.Line < 0 || caret.Line >= par.LineCount())
        LocatePosition(doc_, caret, false, &mover_.selection.Collapsed);
    if (caret.Line < 0 || caret.Line >= par.LineCount())
        return nullptr;
    return par.Lines()[size_t(caret.Line)];
}

void CaretKeys::Home()
{
    // A plain Home first takes the caret to the selection's start, so that the line looked up
    // below is the one where the selection begins.
    if (HasSelection(doc_) && !extend_) {
        StateFlagScope placing(doc_, {sfPlacingCaret});
        MoveCaretToLineEnd(mover_.context, doc_.Selection().GetRange(0)->Start, 0);
    }
    if (const TLine *line = CaretLine())
        Move({doc_.Caret.Par, line->StartOffset, 0, kFirstLineHint});
}

// The end of the caret's line stays before a break character and before the paragraph
// mark, so that the caret stays on the line.
void CaretKeys::End()
{
    if (HasSelection(doc_) && !extend_) {
        StateFlagScope placing(doc_, {sfPlacingCaret});
        MoveCaretToLineStart(mover_.context, doc_.Selection().Active()->End, 0);
    }
    const TLine *line = CaretLine();
    if (line == nullptr)
        return;
    // A wrapped line starting at 20 with length 15 ends at 35; with a break or the paragraph mark
    // as its last character, the caret stops at 34.
    const bool beforeMark = line->EndsWithBreak() || line->IsLastOfPar();
    Move({doc_.Caret.Par, line->StartOffset + line->Length - (beforeMark ? 1 : 0), 0,
          kLastLineHint});
}

void CaretKeys::CtrlHome()
{
    const bool storyFirst = StoryEndsFirst();
    TTextRange range;
    NavigableRange(!storyFirst, range);
    TTextPos target{range.Start.Par, 0, 0, kFirstLineHint};
    // With the story-ends option, a second press finds the caret already at its story's start and
    // goes on to the document's first paragraph.
    if (storyFirst && !HasSelection(doc_) && doc_.EditedHeaderFooter == kNoHandle &&
        PosEqual(target, doc_.Caret))
        target.Par = 0;
    MoveToDocumentEnd(target, false, smSixBelow);
}

// The end of the last line on the last page that holds main text or notes: the notes of
// the last page, or the main text when that page shows none.
TTextPos CaretKeys::LastPageEnd()
{
    TTextRange range;
    NavigableRange(true, range);
    if (doc_.EditedHeaderFooter != kNoHandle)
        return range.End;
    // The last page is known only once the whole document is laid out.
    PaginateAll(doc_);
    const TPage *page = PageAt(doc_, PageCount(doc_) - 1);
    const TLine *line =
        page ? LastLine(page, StoryBit(spMain) | StoryBit(spFootnotes) | StoryBit(spEndnotes))
             : nullptr;
    if (!line || IsHidden(line->Par->GetIndex()))
        return range.End;
    return {line->Par->GetIndex(), line->StartOffset + line->Length, 0, 0};
}

// Ctrl+End goes to the end of the last page's text; with the story-ends option it goes
// to the end of the caret's story first. A collapsed move stops before the last
// paragraph mark.
void CaretKeys::CtrlEnd()
{
    const bool storyFirst = StoryEndsFirst();
    // Evaluated up to twice per press, since a repeated Ctrl+End needs a different destination
    // from the first.
    auto endOf = [this, storyFirst](bool lastPage) {
        TTextRange range;
        NavigableRange(!storyFirst, range);
        TTextPos end = lastPage ? LastPageEnd() : range.End;
        end.Line = kLastLineHint;
        if (mode_ == cmMove)
            end.Offset = std::max(end.Offset - 1, 0);
        return end;
    };
    // Extending aims at the range's end instead of the last page's text, so the selection can take
    // in everything up to it.
    TTextPos target = endOf(!storyFirst && !extend_);
    const bool again = storyFirst && !HasSelection(doc_) && doc_.EditedHeaderFooter == kNoHandle &&
                       PosEqual(target, doc_.Caret);
    if (!extend_ && again)
        target = endOf(true);
    MoveToDocumentEnd(target, true, smSixAbove);
}

void CaretKeys::MoveToDocumentEnd(const TTextPos &target, bool bottom, int32_t mode)
{
    TTextRange range;
    // An empty range at the target serves the visibility test, which must come before Move changes
    // the caret and possibly the view.
    MakeRangeFromPos(target, target, range);
    // A caret coming from a note or header to the main text's start or end shows that
    // end of the view too.
    const bool jump = HasPostEditLayout() && doc_.StoryOfPar(target.Par) == spMain &&
                      !PosEqual(target, doc_.Caret) &&
                      !GetPostEditLayout().IsRangeVisible(doc_, range);
    Move(target);
    if (!jump)
        return;
    // The view goes to the document's edge first; the caret scroll after it then only adjusts from
    // there.
    doc_.ScrollToVertical(bottom ? doc_.Extent.y : 0);
    GetPostEditLayout().ScrollCaretIntoView(doc_, mode);
    form_.RecreateCaret();
}
