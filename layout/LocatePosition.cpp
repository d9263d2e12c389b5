/*
 * Turns a paragraph and offset into a line and a page, building as much layout as that takes.
 * LocatePosition first expands the headings that hide the paragraph, then paginates in growing
 * rounds, and last reads the page from the box of the line it found. GetParEndPos and
 * StepPositionBack work on paragraphs and offsets alone and need no layout.
 */
#include "layout/LocatePosition.h"

#include "document/DocumentLayout.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/notes/NoteNumberText.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CaretAndView.h"
#include "document/view/CollapsedHeadings.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <algorithm>

namespace {

// The last line decides because a paragraph can run over several pages; testing the first would
// end pagination too early.
bool IsPlaced(const TPar &par)
{
    return par.LineCount() > 0 && par.Lines().back()->Box != nullptr;
}

int32_t PageOfFirstLine(const TPar &par)
{
    if (par.LineCount() == 0 || !par.Lines().front()->Box)
        return -1;
    return par.Lines().front()->Box->RootPage().Index;
}

// Expands every heading that hides par; returns the first page pagination must redo
// (pageCount when none).
int32_t ExpandHidingHeadings(TDoc &doc, CollapsedHeadings &collapsed, int32_t par,
                             int32_t pageCount)
{
    int32_t restart = pageCount;
    bool expanded = false;
    for (;;) {
        // Asked again after each expansion, since headings can be nested. Clearing Collapsed and
        // marking the ranges stale lets the next query move on, so the loop can end.
        const CollapsedHeadings::ParPair hidden = collapsed.GetCollapsedRange(par);
        if (hidden.first < 0)
            break;
        const TPar &heading = *doc.ParagraphAt(hidden.first - 1);
        doc.ParagraphAt(hidden.first - 1)->Attrs().Collapsed = 0;
        doc.SetStateFlag(sfCollapsedRangesStale, true);
        expanded = true;
        const int32_t page = PageOfFirstLine(heading);
        if (page >= 0)
            restart = std::min(restart, page);
    }
    if (expanded && restart < pageCount && HasDocumentLayout())
        GetCaretAndView().Repaint(doc);
    return restart;
}

// The main-text paragraph whose hiding hides par: a note's text is hidden with its
// reference.
int32_t ParHidingWith(TDoc &doc, int32_t par)
{
    if (!doc.IsNotePar(par))
        return par;
    // When the reference or its range can't be found, the note paragraph itself is returned.
    const ObjectHandle reference = ReferenceOfNote(doc, FindFieldAt(doc, {par, 0, 0, 0}, fkNote));
    TTextRange range;
    return reference != kNoHandle && GetFieldRange(doc, reference, range) ? range.Start.Par : par;
}

// The paragraph's line search steps back to the earlier line at a soft boundary when its
// hint is a smaller line index; the caret's hints ask for the opposite of their values.
int32_t LineSearchHint(int32_t hint)
{
    if (hint == kFirstLineHint)
        return kLastLineHint;
    return hint == kLastLineHint ? kFirstLineHint : hint;
}

} // namespace

void LocatePosition(TDoc &doc, TTextPos &pos, bool preferPrevious, CollapsedHeadings *collapsed)
{
    if (pos.Par < 0 || pos.Par >= doc.ParagraphCount())
        return;
    StateFlagScope scope(doc, {}, {sfShown});
    PageLayoutState &state = LayoutStateOf(doc);
    const TPar &par = *doc.ParagraphAt(pos.Par);
    bool firstPass = true;
    for (int32_t step = 1; !IsPlaced(par); step *= 2) {
        const int32_t count = state.PageCount();
        int32_t from = count;
        if (firstPass && collapsed)
            from = ExpandHidingHeadings(doc, *collapsed, ParHidingWith(doc, pos.Par), count);
        firstPass = false;
        // A complete layout is redone only when an expanded heading moved from to an earlier page.
        if (state.Complete && from == count)
            break;
        // With 10 pages built, the first round asks for pages 10 and 11; the next asks for four,
        // starting at the new page count.
        Paginate(doc, from, from + 2 * step - 1);
        if (!IsPlaced(par) && state.PageCount() <= from && !state.Complete)
            break; // no progress: keep what line information there is
    }
    const int32_t line = par.FindLine(pos.Offset, LineSearchHint(pos.Line), preferPrevious);
    pos.Line = std::max(line, 0);
    if (line >= 0 && par.Lines()[size_t(line)]->Box)
        pos.Page = par.Lines()[size_t(line)]->Box->RootPage().Index;
}

int32_t LocateCaretPage(TDoc &doc)
{
    // Works on a copy, so the document's caret keeps its own line and page.
    TTextPos caret = doc.Caret;
    LocatePosition(doc, caret, false, nullptr);
    return caret.Page;
}

TTextPos GetParEndPos(const TDoc &doc, int32_t par)
{
    TTextPos pos;
    SetPosAtParEnd(doc, pos, par);
    return pos;
}

bool StepPositionBack(const TDoc &doc, TTextPos &pos)
{
    if (pos.Offset > 0) {
        --pos.Offset;
        return true;
    }
    if (pos.Par == 0)
        return false;
    --pos.Par;
    // A paragraph of length 5 gives offset 4, an empty one 0. pos.Line and pos.Page are not
    // updated.
    pos.Offset = std::max(doc.ParagraphAt(pos.Par)->Length() - 1, 0);
    return true;
}
