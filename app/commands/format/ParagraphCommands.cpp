/*
 * Maps six command ids to operations on whole paragraphs. Join, split and sort take the first and
 * last paragraph index of the first selected range, so further ranges play no part. Moving first
 * checks that the block cuts no field, then dispatches just a direction. Each accepted command
 * sends at most one request.
 */
#include "app/commands/format/ParagraphCommands.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/paragraphs/ParagraphJoinSplit.h"
#include "editing/paragraphs/ParagraphMove.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"

#include <memory>
#include <vector>

namespace {

// The sort operation's order byte.
constexpr uint8_t kSortAscendingOrder = 0;
constexpr uint8_t kSortDescendingOrder = 1;

// The first and last paragraph of the first range of the normalised selection, or of the
// caret's paragraph.
std::pair<int32_t, int32_t> FirstRangeParagraphs(TDoc &doc)
{
    // Has to come before the fragment is taken, so that range 0 is the first range of the
    // normalised selection.
    NormalizeRanges(doc, doc.Selection());
    std::unique_ptr<TCompoundFragment> pars = SelectionOrCaretPar(doc);
    // Copied by value, because the fragment that owns the range is released before the indices are
    // returned.
    const TTextRange range = *pars->GetRange(0);
    ReleaseFragment(std::move(pars));
    return {range.Start.Par, range.End.Par};
}

// Request must be constructible from a first and a last paragraph index, in that order; both ends
// belong to the block.
template <class Request> void RunOnParagraphs(TDoc &doc)
{
    auto [first, last] = FirstRangeParagraphs(doc);
    Perform(doc, Request{first, last});
}

void Sort(TDoc &doc, uint8_t order)
{
    auto [first, last] = FirstRangeParagraphs(doc);
    Perform(doc, TSortParagraphsRequest{.First = first, .Last = last, .Option = order});
}

void Move(TDoc &doc, int32_t direction)
{
    // A field or bookmark that the block holds only in part would be torn apart by the move.
    std::unique_ptr<TCompoundFragment> block = GetParagraphsToMove(doc);
    TTextRange span;
    // The span runs from the block's start to its end and is a separate value, so it stays valid
    // after the release below.
    GetFragmentSpan(*block, span);
    ReleaseFragment(std::move(block));
    // A field lying wholly inside the block moves along with it and does not stop the command.
    const bool cuts = RangeCutsField(doc, span, TFieldCutTest::PartlyCoveredField);
    if (cuts) {
        ShowInfoMessage(GetUIText(kTextThisOperationCannotBeAppliedTo));
        return;
    }
    // The request names no paragraphs; the block fetched above served the check alone.
    Perform(doc, TMoveParagraphsRequest{direction});
}

} // namespace

bool ExecuteParagraphCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdJoinParagraphs:
        RunOnParagraphs<TJoinParagraphsRequest>(doc);
        return true;
    case kCmdSplitParagraphs:
        RunOnParagraphs<TSplitParagraphsRequest>(doc);
        return true;
    case kCmdSortInAscendingOrder:
        Sort(doc, kSortAscendingOrder);
        return true;
    case kCmdSortInDescendingOrder:
        Sort(doc, kSortDescendingOrder);
        return true;
    case kCmdMoveParagraphsUp:
        Move(doc, -1);
        return true;
    case kCmdMoveParagraphsDown:
        Move(doc, 1);
        return true;
    default:
        return false;
    }
}
