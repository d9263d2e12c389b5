// A column block copied by the program goes in one paragraph below the other, each at the
// caret's column; paragraphs are added when the story or the caret's cell ends first.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteModes.h"
#include "editing/text/TextInsertion.h"

#include <algorithm>
#include <vector>

namespace {

// The paragraph the block may use after par: the next one of the story (of the cell when
// start lies in one), past row ends and merged-away cells; -1 when there is none.
int32_t NextBlockPar(const TDoc &doc, int32_t start, int32_t par)
{
    const TStoryPart story = doc.StoryOfPar(start);
    const int32_t last = doc.StoryFirstPar(story) + doc.StoryCount(story) - 1;
    const bool inCell = IsParInTable(doc, start);
    for (int32_t p = par + 1; p <= last; ++p) {
        if (inCell)
            return InSameCell(doc, start, p) ? p : -1;
        if (IsRowEndPar(doc, p))
            continue;
        const TTableRow *row = IsParInTable(doc, p) ? GetTableRow(doc, p) : nullptr;
        if (row && IsMergedAwayCell(*row, GetCellIndex(doc, p)))
            continue;
        return p;
    }
    return -1;
}

std::vector<TTextRange> BlockLines(const TDoc &temp)
{
    const TTextRange held = HeldRange(temp);
    std::vector<TTextRange> lines;
    for (int32_t i = 0; i <= held.End.Par; ++i) {
        const TPar &par = *temp.ParagraphAt(i);
        int32_t end = i == held.End.Par ? held.End.Offset : par.Length();
        // An ordinary paragraph mark stays behind.
        if (end > 0 && end == par.Length() && par.LastChar() == scParMark)
            --end;
        lines.push_back({{i, 0, 0, 0}, {i, end, 0, 0}});
    }
    return lines;
}

} // namespace

void PasteColumnBlock(TDoc &doc, TDoc &temp, bool plainText)
{
    const TTextPos start = SelectionStartOrCaret(doc);
    ResetFragment(doc.Selection());
    const std::vector<TTextRange> lines = BlockLines(temp);
    std::vector<TTextPos> positions;
    int32_t par = start.Par;
    while (par >= 0 && positions.size() < lines.size()) {
        const int32_t length = std::max(0, doc.ParagraphAt(par)->Length() - 1);
        positions.push_back({par, std::min(start.Offset, length), 0, 0});
        const int32_t next = NextBlockPar(doc, start.Par, par);
        if (next < 0)
            break;
        par = next;
    }
    const TTextPos lastPos = positions.back();
    const int32_t missing = static_cast<int32_t>(lines.size() - positions.size());
    if (missing > 0) {
        const TTextPos end{lastPos.Par, std::max(0, doc.ParagraphAt(lastPos.Par)->Length() - 1), 0,
                           0};
        for (int32_t i = 0; i < missing; ++i)
            BreakParagraphAt(doc, end);
        for (int32_t i = 1; i <= missing; ++i)
            positions.push_back({lastPos.Par + i, 0, 0, 0});
    }
    for (size_t j = lines.size(); j-- > 0;)
        if (ComparePos(lines[j].Start, lines[j].End) < 0)
            PasteRangeAt(doc, temp, lines[j], positions[j], plainText);
}
