/*
 * Replaces the selection with a unit of text around a position, with everything, or with what was
 * not selected. For a unit, the position is the start of the selection or the caret; one function
 * for each kind turns it into a range, or into nothing, which leaves the selection alone. Lines
 * and pages come from the layout, the other units from the text and its sections. The window's
 * caret is recreated once the selection has been set.
 */
#include "app/commands/edit/SelectionCommands.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/CaretHost.h"
#include "document/words/WordUnits.h"
#include "docwindow/CaretLine.h"
#include "layout/BoxQueries.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/caret/CaretMoves.h"
#include "layout/lines/TLine.h"

#include <optional>

namespace {

using TUnit = std::optional<TTextRange>;

TTextRange Range(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset)
{
    TTextRange range;
    MakeRange(startPar, startOffset, endPar, endOffset, range);
    return range;
}

// The word without the paragraph mark; at the paragraph's end, the word before it.
TUnit WordAt(TDoc &doc, TTextPos p)
{
    const int32_t length = doc.ParagraphAt(p.Par)->Length();
    // The length counts the paragraph mark. "one two" has length 8 with the mark at offset 7, so a
    // caret at 7 steps back to 6, inside "two". At offset 0 there is nothing to step back to, so
    // an empty paragraph keeps its position.
    if (p.Offset > 0 && p.Offset >= length - 1)
        --p.Offset;
    DocSelection selection(doc);
    const TTextRun word = WordUnits(doc, &selection.Collapsed).GetWordAt(p);
    // The end is capped in front of the mark: a word run from offset 4 with length 4 in a
    // paragraph of length 8 ends at 7, not 8.
    const int32_t end = std::min(word.Offset + word.Length, length - 1);
    return Range(word.Par, word.Offset, word.Par, end);
}

TUnit LineAt(TDoc &doc, TTextPos p)
{
    // A position without a laid out line gives no unit, and the command then does nothing.
    const TLine *line = LaidOutLineAt(doc, p);
    if (line == nullptr)
        return std::nullopt;
    TTextRange range;
    line->GetTextRange(range);
    return range;
}

TUnit SentenceAt(TDoc &doc, const TTextPos &p)
{
    DocSelection selection(doc);
    return WordUnits(doc, &selection.Collapsed).GetSentenceAt(p);
}

TUnit ParagraphAt(TDoc &doc, const TTextPos &p)
{
    // The full length is used, so the paragraph mark is selected too, unlike in WordAt.
    return Range(p.Par, 0, p.Par, doc.ParagraphAt(p.Par)->Length());
}

// From the first line of the page that holds p to the end of its last, in p's story.
TUnit PageAt(TDoc &doc, TTextPos p)
{
    if (LaidOutLineAt(doc, p) == nullptr)
        return std::nullopt;
    const PageLayoutState &layout = LayoutStateOf(doc);
    // The page number indexes the page list below, so a value outside the layout has to be refused
    // first.
    if (p.Page < 0 || p.Page >= layout.PageCount())
        return std::nullopt;
    const StorySet story = StoryBit(doc.StoryOfPar(p.Par));
    const TLine *first = FirstLine(layout.Pages[p.Page], story);
    const TLine *last = LastLine(layout.Pages[p.Page], story);
    if (first == nullptr || last == nullptr)
        return std::nullopt;
    TTextRange start, end;
    first->GetTextRange(start);
    last->GetTextRange(end);
    return TTextRange{start.Start, end.End};
}

TUnit SectionAt(TDoc &doc, const TTextPos &p)
{
    // The section's first and last paragraph are read below, so the ranges are updated before the
    // lookup.
    doc.UpdateSectionRanges();
    const TSection *section = doc.SectionOfPar(p.Par);
    if (section == nullptr)
        return std::nullopt;
    return Range(section->FirstPar, 0, section->LastPar,
                 doc.ParagraphAt(section->LastPar)->Length());
}

TUnit UnitAt(TDoc &doc, TCommandId id, const TTextPos &p)
{
    switch (id) {
    case kCmdSelectCurrentWord:
        return WordAt(doc, p);
    case kCmdSelectCurrentLine:
        return LineAt(doc, p);
    case kCmdSelectCurrentSentence:
        return SentenceAt(doc, p);
    case kCmdSelectCurrentParagraph:
        return ParagraphAt(doc, p);
    case kCmdSelectCurrentPage:
        return PageAt(doc, p);
    // The default stands for the section command. ExecuteSelectionCommand lets only the six unit
    // commands through, so a new unit needs a case here as well as an entry there.
    default:
        return SectionAt(doc, p);
    }
}

// The unit becomes the selection with the anchor and the caret at its start; the
// window's caret follows (hidden while something is selected).
void SelectUnit(TDoc &doc, TCommandId id)
{
    // Starting from the selection's start lets a second command widen the first: after a word is
    // selected, the paragraph command takes the paragraph in which that word starts.
    const TTextPos p = SelectionStartOrCaret(doc);
    const TUnit unit = UnitAt(doc, id, p);
    if (!unit)
        return;
    DocSelection selection(doc);
    selection.SetSelectionRange(*unit, 0);
    CaretMoveContext context{doc, selection};
    // The unit can be empty: in a paragraph that holds only its mark, the word's end is capped at
    // 0. Then there is no range to move to, and the caret is applied where it stands.
    if (HasSelection(doc)) {
        const TTextPos start = doc.Selection().GetRange(0)->Start;
        doc.Anchor = start;
        MoveCaretToLineEnd(context, start, 0);
        selection.ScrollSelectionIntoView();
    } else {
        ApplyCaretState(context, doc.Caret, 0);
    }
    GetCaretHost().RecreateCaret(doc);
}

void SelectAll(TDoc &doc)
{
    DocSelection(doc).SelectAll();
    GetCaretHost().RecreateCaret(doc);
}

// Everything of the story that is not selected now becomes the selection.
void Invert(TDoc &doc)
{
    DocSelection(doc).InvertSelection();
    GetCaretHost().RecreateCaret(doc);
}

} // namespace

bool ExecuteSelectionCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdSelectAll) {
        SelectAll(doc);
        return true;
    }
    if (id == kCmdInvertSelection) {
        Invert(doc);
        return true;
    }
    if (id != kCmdSelectCurrentWord && id != kCmdSelectCurrentLine &&
        id != kCmdSelectCurrentSentence && id != kCmdSelectCurrentParagraph &&
        id != kCmdSelectCurrentPage && id != kCmdSelectCurrentSection)
        return false;
    SelectUnit(doc, id);
    return true;
}
