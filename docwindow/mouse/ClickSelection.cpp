/*
 * Works out the range a click stands for (line, sentence, paragraph or story) and applies carets
 * and ranges to the document. A caller usually takes a range from one of the range methods and
 * hands it to Select, which sets the selection first, then the anchor, then the caret. Line ranges
 * need a position whose Line is already located, while placements given a bare offset use a line
 * hint.
 */
#include "docwindow/mouse/ClickSelection.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/words/WordUnits.h"
#include "docwindow/TDocForm.h"
#include "layout/LocatePosition.h"
#include "layout/caret/CaretMoves.h"
#include "layout/lines/TLine.h"

bool ClickSelection::HasSelection() const
{
    return !IsFragmentEmpty(&doc_.Selection());
}

void ClickSelection::PlaceCaret(const TTextPos &pos, bool keepSelection)
{
    ApplyCaretState(mover_.context, pos, keepSelection ? 0 : acsDropSelection);
}

void ClickSelection::MoveCaretTo(int32_t par, int32_t offset)
{
    SetCaretPos(mover_.context, par, offset, acsDropSelection, kFirstLineHint);
}

void ClickSelection::ShowAt(TTextPos pos)
{
    // pos is a copy, so replacing its Line with the hint leaves the caller's position alone.
    pos.Line = kFirstLineHint;
    form_.PlaceCaret(pos);
}

void ClickSelection::Select(const TTextRange &range, bool add)
{
    if (add)
        mover_.selection.RememberSelection();
    mover_.selection.SetSelectionRange(range, add ? ssAddRange : 0);
    // A drag that follows measures from this anchor, so it grows from the start of the range.
    doc_.Anchor = range.Start;
    ShowAt(range.Start);
}

void ClickSelection::SelectRanges(const TCompoundFragment &ranges)
{
    doc_.Selection().Assign(ranges);
    doc_.Selection().Normalize();
    mover_.selection.UpdateSelectionState();
    form_.update();
}

void ClickSelection::ToggleHeading(const TTextPos &heading)
{
    mover_.selection.ToggleCollapsedHeading(heading);
    // The relayout comes before the caret is made again, because collapsing or expanding moves the
    // lines the caret stands on.
    RelayoutAll(mover_.context);
    form_.RecreateCaret();
}

TTextRange ClickSelection::LineRange(const TTextPos &pos) const
{
    // pos.Line is used directly as an index, so the position must be located in the current
    // layout.
    const TLine &line = *doc_.ParagraphAt(pos.Par)->Lines()[size_t(pos.Line)];
    TTextRange range;
    MakeParRange(pos.Par, line.StartOffset, line.StartOffset + line.Length, range);
    return range;
}

TTextRange ClickSelection::ParagraphRange(int32_t par) const
{
    TTextRange range;
    MakeParRange(par, 0, doc_.ParagraphAt(par)->Length(), range);
    return range;
}

TTextRange ClickSelection::SentenceRange(const TTextPos &pos)
{
    return WordUnits(doc_, &mover_.selection.Collapsed).GetSentenceAt(pos);
}

TTextRange ClickSelection::StoryRange()
{
    TTextRange range;
    MakeCurrentStoryRange(doc_, range);
    return range;
}
