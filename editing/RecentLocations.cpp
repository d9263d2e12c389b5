/*
 * Moves the user between places in open documents: back through edit positions, or to the marks of
 * a numbered slot. A slot jump stores where it started, and the next request for the last edit
 * position uses up that return point before it turns to edit positions. Documents are remembered
 * by serial number, and one that is no longer alive is passed over.
 */
#include "editing/RecentLocations.h"

#include "document/EditPositions.h"
#include "document/FastNavigation.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/TCompoundFragment.h"
#include "document/words/WordFrequencyTable.h"
#include "editing/CaretPlacement.h"

#include <vector>

namespace {

void ShowRanges(TDoc &doc, const TTextPos &caret, const std::vector<TTextRange> &ranges)
{
    doc.ActivateWindow();
    doc.Caret = caret;
    doc.Anchor = caret;
    TCompoundFragment &selection = doc.Selection();
    // No ranges means a bare caret, shown as one empty range.
    if (ranges.empty()) {
        selection.SetRange(caret.Par, caret.Offset, caret.Par, caret.Offset);
    } else {
        selection.SetCount(int32_t(ranges.size()));
        for (size_t i = 0; i < ranges.size(); ++i)
            *selection.GetRange(int32_t(i)) = ranges[i];
    }
    ShowPlacedCaret(doc);
}

bool ReturnFromJump()
{
    // Must be a copy, as the stored point is forgotten on the next line. It is used up even when
    // its document is gone.
    FastNavigationReturn point = FastNavigationReturnPoint();
    ForgetFastNavigationReturn();
    TDoc *doc = point.Serial ? AliveDocumentWithSerial(point.Serial) : nullptr;
    if (!doc)
        return false;
    ShowRanges(*doc, point.Caret, point.Selection);
    return true;
}

} // namespace

void GoToLastEditPosition(TDoc &doc)
{
    if (ReturnFromJump())
        return;
    const EditPositionEntry next = NextEditPosition(doc);
    TDoc *target = next.Serial ? AliveDocumentWithSerial(next.Serial) : nullptr;
    if (!target) {
        doc.ActivateWindow();
        ShowPlacedCaret(doc);
        return;
    }
    target->ActivateWindow();
    PlaceCaret(*target, next.Pos, nullptr);
}

bool GoToFastNavigationSlot(TDoc &active, int32_t slot)
{
    if (slot < 0 || slot >= kFastNavigationSlotCount)
        return false;
    ValidateFastNavigationSlots();
    const FastNavigationSlot &target = FastNavigationSlots()[size_t(slot)];
    TDoc *doc = target.Serial ? AliveDocumentWithSerial(target.Serial) : nullptr;
    if (!doc)
        return false;
    FastNavigationReturn &back = FastNavigationReturnPoint();
    // Only the first of several jumps is stored: after slot 1 and then slot 2, the way back leads
    // to the place before slot 1.
    if (back.Serial == 0) {
        back = {active.SerialNumber(), active.Caret, {}};
        const TCompoundFragment &selection = active.Selection();
        for (int32_t i = 0; i < selection.Count() && !IsFragmentEmpty(&selection); ++i)
            back.Selection.push_back(*selection.GetRange(i));
    }
    std::vector<TTextRange> ranges;
    for (ObjectHandle mark : target.Marks) {
        TTextRange range;
        // A mark whose range cannot be found is left out; with none left, the caret goes to the
        // default position.
        if (GetFieldRange(*doc, mark, range))
            ranges.push_back(range);
    }
    const TTextPos caret = ranges.empty() ? TTextPos{} : ranges.front().Start;
    // An empty selection at the start when the marks are empty ranges.
    const bool empty = ranges.size() == 1 && PosEqual(ranges[0].Start, ranges[0].End);
    ShowRanges(*doc, caret, empty ? std::vector<TTextRange>{} : ranges);
    return true;
}
