// A rectangular (block) selection that an Alt press starts: every line between the two
// corners gives the characters lying between their two x positions, one range each, and
// the selection of more than one range is flagged as a block. The block stays within
// the text outside tables or within the cell of its anchor.
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/view/CaretAndView.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "layout/lines/TLine.h"

#include <algorithm>
#include <cstdlib>

namespace {

// TCompoundFragment::Flag of a block selection.
constexpr uint8_t kBlockSelectionFlag = 1;

// The boundary of the line nearest to x (pixels at the zoom, from the box's text origin).
int32_t NearestBoundary(const TDoc &doc, TLine &line, int32_t x)
{
    int32_t best = 0;
    int32_t bestDistance = INT32_MAX;
    for (int32_t b = 0; b <= line.Length; ++b) {
        if (b == line.Length && b > 0 && line.Par->CharAt(line.StartOffset + b - 1) < u' ')
            break; // a break or the paragraph mark ends the line's text
        const int32_t distance = std::abs(doc.ApplyZoom(line.GetCharX(b)) - x);
        if (distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return line.StartOffset + best;
}

} // namespace

bool TDocForm::InBlockCell(int32_t par) const
{
    const bool inTable = IsParInTable(*doc_, par);
    if (inTable != IsParInTable(*doc_, BlockAnchor.Par))
        return false;
    return !inTable || InSameCell(*doc_, par, BlockAnchor.Par);
}

void TDocForm::MoveBlockSelection(TPoint client, const THitTestInfo &info)
{
    CheckDragAutoScrollAt(client, false);
    if (info.CaretPos.Par == kNoHitPosition || !InBlockCell(info.CaretPos.Par))
        return;
    ApplyBlockSelection(info.CaretPos, info.LineX);
}

void TDocForm::ApplyBlockSelection(const TTextPos &end, int32_t endX)
{
    if (PosEqual(end, BlockEnd) && endX == BlockEndX)
        return;
    BlockEnd = end;
    BlockEndX = endX;
    const bool forward = ComparePos(BlockAnchor, BlockEnd) <= 0;
    const TTextPos &top = forward ? BlockAnchor : BlockEnd;
    const TTextPos &bottom = forward ? BlockEnd : BlockAnchor;
    const int32_t left = std::min(BlockAnchorX, BlockEndX);
    const int32_t right = std::max(BlockAnchorX, BlockEndX);
    TCompoundFragment ranges;
    ranges.SetRange(top.Par, top.Offset, top.Par, top.Offset); // the placeholder
    for (int32_t p = top.Par; p <= bottom.Par; ++p) {
        TPar &par = *doc_->ParagraphAt(p);
        if (!InBlockCell(p) || par.Lines().empty())
            continue;
        const int32_t last = static_cast<int32_t>(par.Lines().size()) - 1;
        const int32_t from = p == top.Par ? std::clamp(int32_t(top.Line), 0, last) : 0;
        const int32_t to = p == bottom.Par ? std::clamp(int32_t(bottom.Line), 0, last) : last;
        for (int32_t l = from; l <= to; ++l) {
            TLine &line = *par.Lines()[l];
            const int32_t start = NearestBoundary(*doc_, line, left);
            const int32_t end = NearestBoundary(*doc_, line, right);
            if (start < end)
                ranges.InsertRange(ranges.Count(), TTextRange{{p, start, 0, 0}, {p, end, 0, 0}});
        }
    }
    if (ranges.Count() > 1) {
        ranges.DeleteRange(0);
        ranges.SetFlag(kBlockSelectionFlag);
    }
    doc_->Selection().Assign(ranges);
    DocSelection(*doc_).UpdateSelectionState();
    GetCaretAndView().Repaint(*doc_);
}
