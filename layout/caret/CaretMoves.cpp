/*
 * Moves a document's caret and keeps its selection, formats and display in step. MoveCaret and
 * SetCaretPos skip hidden paragraphs, locate the position to find its line and hand it to
 * ApplyCaretState, which stores it, settles the selection, corrects the line and updates the
 * display. RelayoutAll ends on the same path after discarding lines and pages. The
 * CaretMoveContext passed through carries the document, the selection and keepContext, which
 * MoveCaret sets for the length of one move.
 */
#include "layout/caret/CaretMoves.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionServices.h"
#include "document/shapes/ShapeSelection.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CaretAndView.h"
#include "layout/LocatePosition.h"
#include "layout/lines/TLine.h"
#include "platform/ServiceSlotDefinition.h"

#include <algorithm>

namespace {

CaretBoardItems boardItemsKept;

constexpr int32_t kVkEnd = 35;
constexpr int32_t kVkDown = 40;

bool IsMergedAway(const TDoc &doc, int32_t par)
{
    // The paragraph that ends a row is not a cell's content, so it does not count as merged away.
    if (!IsParInTable(doc, par) || IsRowEndPar(doc, par))
        return false;
    const TTableRow *row = GetTableRow(doc, par);
    const int32_t cell = GetCellIndex(doc, par);
    return row && cell >= 0 && cell < row->CellCount && row->Cells[cell].Merged != 0;
}

bool IsHidden(TDoc &doc, DocSelection &selection, int32_t par)
{
    return IsMergedAway(doc, par) || selection.Collapsed.IsParHidden(par);
}

// Moves pos to offset 0 of the next paragraph until its paragraph shows.
void SkipHidden(TDoc &doc, DocSelection &selection, TTextPos &pos, bool collapsedToo)
{
    // Stops at the last paragraph even if that one is hidden, so the index stays inside the
    // document. Without collapsedToo only merged-away cells are skipped, so SetCaretPos can land
    // in a collapsed paragraph.
    while (pos.Par + 1 < doc.ParagraphCount() &&
           (collapsedToo ? IsHidden(doc, selection, pos.Par) : IsMergedAway(doc, pos.Par)))
        MakeParStartPos(pos.Par + 1, pos);
}

bool IsBreakChar(char16_t ch)
{
    // Relies on the break characters having adjoining codes; whatever lies between the two ends
    // counts as a break.
    return ch >= scParMark && ch <= scPageBreak;
}

// A caret at the end of a line after a break character goes before it.
bool StepsBeforeBreak(const TDoc &doc, const TTextPos &pos)
{
    const TPar &par = *doc.ParagraphAt(pos.Par);
    // At offset 0 there is no character before the caret to test.
    if (pos.Line >= par.LineCount() || pos.Offset == 0)
        return false;
    const TLine &line = *par.Lines()[size_t(pos.Line)];
    // For a line starting at 10 with length 5, a caret at 15 qualifies when character 14 is a
    // break, and it then goes to 14.
    return pos.Offset == line.StartOffset + line.Length && IsBreakChar(par.CharAt(pos.Offset - 1));
}

void FixCaretLine(CaretMoveContext &context, int flags)
{
    TDoc &doc = context.doc;
    TTextPos &caret = doc.Caret;
    const TPar &par = *doc.ParagraphAt(caret.Par);
    // The end of the drop cap and the start of the text beside it share one offset, so the caret
    // is put on the second line, with the text.
    if (caret.Line == 0 && par.LineCount() > 1) {
        const TLine &first = *par.Lines()[0];
        if ((first.Flags & kLineDropCap) && first.StartOffset + first.Length == caret.Offset)
            caret.Line = 1;
    }
    // An existing selection blocks the step unless it is being made by this move, so its end may
    // stay behind the break.
    const bool mayStep = !(flags & acsKeepAtBreak) && (!HasSelection(doc) || context.selecting);
    if (mayStep && StepsBeforeBreak(doc, caret)) {
        --caret.Offset;
        // The offset changed, so the line has to be found again.
        LocatePosition(doc, caret, context.preferPrevious, &context.selection.Collapsed);
    }
}

void UpdateDisplay(CaretMoveContext &context, const TTextPos &old, int flags)
{
    TDoc &doc = context.doc;
    // The same offset can lie on two lines at a wrap, so the line is compared as well.
    const bool changed = !PosEqual(old, doc.Caret) || old.Line != doc.Caret.Line;
    const bool needed = !(flags & acsOnlyWhenChanged) || changed || (flags & acsDropSelection) ||
                        (context.display && !context.display->IsCaretInView(doc));
    if (!needed)
        return;
    // Formats are refreshed even when there is no window; only the drawing below needs one.
    TakeFormatsAtCaret(doc);
    if (context.display && doc.Window())
        context.display->UpdateCaretDisplay(doc, context.keepContext);
}

// The merged-cell jump is remembered only while the caret stays in the cell it reached.
void ForgetCellJumpOutsideItsCell(TDoc &doc)
{
    TCellNavigation &memory = doc.CellNavigation;
    // A negative OriginPar means that no jump is remembered.
    if (memory.OriginPar < 0)
        return;
    const int32_t caret = doc.Caret.Par;
    // The range test comes before InSameCell, so a remembered index past the document's end is
    // dropped and not looked up.
    if (memory.OriginPar >= doc.ParagraphCount() || !IsParInTable(doc, caret) ||
        !InSameCell(doc, memory.OriginPar, caret))
        memory = {};
}

} // namespace

void TakeFormatsAtCaret(TDoc &doc)
{
    // While there is a selection, the formats are left as they are.
    if (HasSelection(doc))
        return;
    doc.SelectionParFormat = doc.ParagraphAt(doc.Caret.Par)->Attrs();
    // Typing at a caret takes the common character format, so it must be the one found
    // at the caret, unless a format was given at the caret or the last edit keeps its own.
    if (!doc.StateFlag(sfKeepTypingFormat) && !doc.StateFlag(sfKeepCommonCharFormat))
        GetCharFormatAt(doc, doc.Caret, doc.SelectionCharFormat);
    UpdateTypingFormat(doc, doc.TypingFormat, doc.Caret, 0);
}

QM_OPTIONAL_SLOT(CaretBoardItems, CaretBoardItemsSlot, "caret board items", boardItemsKept)

void ApplyCaretState(CaretMoveContext &context, const TTextPos &position, int flags)
{
    TDoc &doc = context.doc;
    // Called before doc.Caret is replaced, so the board items still find the caret at its old
    // place.
    CaretBoardItemsSlot().Get().CaretLeaves(doc);
    DropShapeSelection(doc);
    DropStaleSelectedShape(doc);
    const TTextPos old = doc.Caret;
    doc.Caret = position;
    // A format given at the caret belongs to that place; the caret leaving it ends it.
    if (!PosEqual(old, position))
        doc.SetStateFlag(sfKeepTypingFormat, false);
    // With nothing selected the flag is cleared, or UpdateDisplay would take it as a reason to
    // refresh although nothing was dropped.
    if (!HasSelection(doc))
        flags &= ~acsDropSelection;
    else if (flags & acsDropSelection)
        context.selection.SetSelection(position.Par, position.Offset, position.Par, position.Offset,
                                       0);
    // Runs after the selection is settled, because it asks HasSelection whether the caret may step
    // before a break.
    FixCaretLine(context, flags);
    if (!(flags & acsNoDisplay))
        UpdateDisplay(context, old, flags);
    ForgetCellJumpOutsideItsCell(doc);
}

// par must be a valid paragraph index, as only the offset is clamped.
void SetCaretPos(CaretMoveContext &context, int32_t par, int32_t offset, int flags,
                 int32_t lineHint)
{
    TDoc &doc = context.doc;
    TTextPos pos{par, offset, 0, lineHint};
    SkipHidden(doc, context.selection, pos, false);
    // Clamped after the skip, since the limit is the length of the paragraph finally reached.
    pos.Offset = std::clamp(pos.Offset, 0, doc.ParagraphAt(pos.Par)->Length());
    // The skip may have rewritten the position, so the hint is put back before LocatePosition
    // reads it.
    pos.Line = lineHint;
    LocatePosition(doc, pos, context.preferPrevious, &context.selection.Collapsed);
    ApplyCaretState(context, pos, flags);
}

void MoveCaretToLineStart(CaretMoveContext &context, const TTextPos &position, int flags)
{
    SetCaretPos(context, position.Par, position.Offset, flags, kFirstLineHint);
}

void MoveCaretToLineEnd(CaretMoveContext &context, const TTextPos &position, int flags)
{
    SetCaretPos(context, position.Par, position.Offset, flags, kLastLineHint);
}

// cmMove drops the selection, cmKeep leaves it, and any other mode extends it from the anchor to
// the new position.
void MoveCaret(CaretMoveContext &context, TTextPos position, int mode, int32_t key)
{
    TDoc &doc = context.doc;
    doc.RequestSpotlightRecentre();
    SkipHidden(doc, context.selection, position, true);
    // Windows key codes 35 to 40 are End, Home, Left, Up, Right and Down; Page Up and Page Down,
    // 33 and 34, fall outside.
    context.keepContext = context.discreteScrolling && key >= kVkEnd && key <= kVkDown;
    LocatePosition(doc, position, context.preferPrevious, &context.selection.Collapsed);
    if (mode == cmMove || mode == cmKeep) {
        ApplyCaretState(context, position,
                        mode == cmMove ? acsOnlyWhenChanged | acsDropSelection
                                       : acsOnlyWhenChanged);
    } else {
        const bool hadSelection = HasSelection(doc);
        // A new selection starts where the caret stands now, so the anchor is taken before the
        // caret moves.
        if (!hadSelection)
            doc.Anchor = doc.Caret;
        TTextPos end = position;
        // An end at the very start of a later paragraph is pulled back: from an anchor in
        // paragraph 3, position (6, 0) selects to the end of paragraph 5. The caret itself still
        // goes to the position asked for.
        if (end.Offset == 0 && end.Par > doc.Anchor.Par)
            end = GetParEndPos(doc, end.Par - 1);
        context.selection.SetSelection(doc.Anchor.Par, doc.Anchor.Offset, end.Par, end.Offset, 0);
        const bool hasSelection = HasSelection(doc);
        // The selection has shrunk to nothing, so the caret returns to the anchor; flags of 0 make
        // the display refresh unconditional.
        if (hadSelection && !hasSelection)
            ApplyCaretState(context, doc.Anchor, 0);
        else
            ApplyCaretState(context, position, acsOnlyWhenChanged);
        // The interface is told only when a selection appears or vanishes, not when it merely
        // changes size.
        if (hadSelection != hasSelection)
            GetSelectionServices().RequestUIUpdate(doc);
    }
    context.keepContext = false;
}

void GetNavigableRange(CaretMoveContext &context, bool wholeDocument, TTextRange &range)
{
    TDoc &doc = context.doc;
    if (wholeDocument)
        MakeBodyAndNotesRange(doc, range);
    else
        MakeCurrentStoryRange(doc, range);
    // If the range ends in collapsed paragraphs, its end moves back to the end of the last visible
    // one; the start is left alone.
    const int32_t visible = context.selection.Collapsed.SkipCollapsedBackward(range.End.Par);
    if (visible != range.End.Par)
        range.End = GetParEndPos(doc, visible);
}

void RelayoutAll(CaretMoveContext &context)
{
    TDoc &doc = context.doc;
    GetLayoutRebuild().ClearAllLineLayouts(doc);
    GetLayoutRebuild().ClearPages(doc);
    TTextPos caret = doc.Caret;
    // The old line index referred to the discarded lines, so a hint replaces it and the position
    // is located afresh.
    caret.Line = kFirstLineHint;
    LocatePosition(doc, caret, context.preferPrevious, &context.selection.Collapsed);
    {
        // Holds back screen updates while the caret is applied; the scope ends before the single
        // repaint below.
        StateFlagScope quiet(doc, {sfNoScreenUpdate});
        ApplyCaretState(context, caret, 0);
    }
    doc.RequestSpotlightRecentre();
    GetCaretAndView().Repaint(doc);
}
