/*
 * Joins a range of paragraphs by deleting the marks between non-blank neighbours, or splits it by
 * inserting breaks where displayed lines start. Both first return if there is plainly nothing to
 * do, then reset the selection without repainting and edit through the text routines. The
 * resulting range goes into the current post actions, its last paragraph worked out from the
 * number of breaks added or junctions kept.
 */
#include "editing/paragraphs/ParagraphJoinSplit.h"

#include "document/DocumentLayout.h"
#include "document/ParLineLayout.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/UndoRedo.h"
#include "document/view/CaretAndView.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditSeams.h"
#include "editing/text/TextInsertion.h"
#include "foundation/text/CharClasses.h"

#include <vector>

namespace {

bool IsBlank(const TDoc &doc, int32_t i)
{
    // The last character is the paragraph mark and is left out, so a paragraph holding only its
    // mark counts as blank.
    const TPar &par = *doc.ParagraphAt(i);
    ScopedPlainText plain(par);
    for (int32_t at = 0; at + 1 < par.Length(); ++at) {
        if (!IsInCharClass(ccSpaces, plain.Text()[at]))
            return false;
    }
    return true;
}

// The offsets where the paragraph's displayed lines after the first start.
std::vector<int32_t> LineStarts(const TPar &par)
{
    std::vector<int32_t> starts;
    // A paragraph has lines only while line layout is installed.
    for (int32_t i = 1; i < par.LineCount(); ++i) {
        int32_t offset = GetParLineLayout().SpanOf(*par.Lines()[i]).StartOffset;
        if (offset > 0 && offset < par.Length())
            starts.push_back(offset);
    }
    return starts;
}

void LayOutUpTo(TDoc &doc, int32_t last)
{
    if (!HasDocumentLayout())
        return;
    TTextPos pos{};
    SetPosBeforeParMark(doc, pos, last);
    GetCaretAndView().LocatePosition(doc, pos);
}

} // namespace

void JoinParagraphs(TDoc &doc, int32_t first, int32_t last)
{
    int32_t blankJunctions = 0;
    for (int32_t i = first; i < last; ++i) {
        if (IsBlank(doc, i) || IsBlank(doc, i + 1))
            ++blankJunctions;
    }
    // No junction can be joined, which also covers first == last (0 == 0); the selection is still
    // untouched here.
    if (blankJunctions == last - first)
        return;
    {
        StateFlagScope scope(doc, {sfNoSelectionRepaint});
        ResetFragment(doc.Selection());
    }
    // After a join the index stays, because the merged paragraph may join the next one too. With
    // A, B, blank, C as 0..3, deleting A's mark gives AB, blank, C; the two blank junctions are
    // then stepped over and the block ends at 0 + 2.
    for (int32_t par = first, remaining = last; par < remaining;) {
        if (IsBlank(doc, par) || IsBlank(doc, par + 1)) {
            ++par;
            continue;
        }
        int32_t length = doc.ParagraphAt(par)->Length();
        DeleteText(doc, nullptr, {par, length - 1}, {par, length}, dfAdjustSpaces);
        --remaining;
    }
    TTextPos end{};
    SetPosAtParEnd(doc, end, first + blankJunctions);
    CurrentPostActions(doc).Selection->SetRange(first, 0, end.Par, end.Offset);
}

void SplitParagraphs(TDoc &doc, int32_t first, int32_t last)
{
    const TPar &single = *doc.ParagraphAt(first);
    if (first == last && (!(single.Flags() & kParLaidOut) || single.LineCount() == 0))
        return;
    std::unique_ptr<TCompoundFragment> active;
    {
        StateFlagScope scope(doc, {sfNoSelectionRepaint});
        if (!IsFragmentEmpty(&doc.Selection()))
            active = FragmentFromRange(*doc.Selection().Active());
        ResetFragment(doc.Selection());
    }
    LayOutUpTo(doc, last);
    int32_t flags = GetTextEditSeams().AdjustSpacesOnSplit() ? ifAdjustSpaces : 0;
    int32_t added = 0;
    // Working from the last paragraph and the last line backwards keeps the indexes and offsets
    // still to be used valid.
    for (int32_t par = last; par >= first; --par) {
        std::vector<int32_t> starts = LineStarts(*doc.ParagraphAt(par));
        for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
            BreakParagraphAt(doc, {par, *it}, flags);
            ++added;
        }
    }
    if (added == 0 && active)
        doc.Selection().Assign(*active);
    if (active)
        ReleaseFragment(std::move(active));
    TTextPos end{};
    // Each break adds one paragraph: three breaks in paragraphs 3..4 make the block end at 7.
    SetPosBeforeParMark(doc, end, last + added);
    TPostActions &post = CurrentPostActions(doc);
    post.Caret = end;
    post.Selection->SetRange(first, 0, end.Par, end.Offset);
}
