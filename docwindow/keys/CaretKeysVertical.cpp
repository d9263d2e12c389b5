// Up and Down: a line at a time keeping the horizontal goal, or (Ctrl) a paragraph at a
// time. The caret goes to the line above or below on the pages; a selection grows in
// text order: the caret paragraph's next line, else the nearest line of the
// neighbouring visible paragraph of the caret's story.
#include "docwindow/keys/CaretKeys.h"

#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "docwindow/TDocForm.h"
#include "docwindow/keys/CaretKeysLineSearch.h"
#include "foundation/ScreenUnits.h"
#include "layout/BoxQueries.h"
#include "layout/LocatePosition.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"
#include "platform/keyboard/VirtualKeys.h"

#include <algorithm>

using namespace platform;

namespace {

// The x of the line's box in pixels at 100 %.
int32_t BoxX(const TLine &line)
{
    if (line.Box == nullptr)
        return 0;
    return TwipsToPixels(LocalToAncestorTwips(line.Box, {0, 0}, nullptr).x);
}

int32_t LineIndexOf(const TLine &line)
{
    const std::vector<TLine *> &lines = line.Par->Lines();
    return int32_t(std::find(lines.begin(), lines.end(), &line) - lines.begin());
}

} // namespace

void TDocForm::RememberGoal()
{
    if (GoalX != kNoGoalX || doc_ == nullptr)
        return;
    TTextPos caret = doc_->Caret;
    const TPar &par = *doc_->ParagraphAt(caret.Par);
    if (caret.Line < 0 || caret.Line >= par.LineCount())
        LocatePosition(*doc_, caret, false, nullptr);
    if (caret.Line < 0 || caret.Line >= par.LineCount())
        return;
    TLine &line = *par.Lines()[size_t(caret.Line)];
    GoalX = line.GetCharX(caret.Offset - line.StartOffset);
    GoalBoxX = BoxX(line);
    // On a row's end mark Up and Down go to the row ends of the same table.
    TBox *cell = line.Box ? FindCell(line.Box) : nullptr;
    TBox *table = cell && (cell->Flags & kBoxRowEnd) ? FindTable(cell) : nullptr;
    GoalTable = table ? table->Index : kNoGoalTable;
}

int32_t TDocForm::OffsetForGoal(TLine &line)
{
    const bool extending = (StateFlags & dfsExtendSelection) != 0;
    if (extending && !HasSelection(*doc_)) {
        GoalX = kNoGoalX;
        RememberGoal();
    }
    const bool beforeMark = !extending && (line.IsLastOfPar() || line.EndsWithBreak());
    const int32_t last = line.StartOffset + line.Length - (beforeMark ? 1 : 0);
    // Positions on another box are measured from the goal's box.
    const int32_t shift = extending ? 0 : BoxX(line) - GoalBoxX;
    auto x = [&line, shift](int32_t offset) {
        return line.GetCharX(offset - line.StartOffset) + shift;
    };
    int32_t offset = line.StartOffset;
    while (offset < last && x(offset) < GoalX)
        ++offset;
    if (offset > line.StartOffset && GoalX - x(offset - 1) < x(offset) - GoalX)
        --offset;
    return offset;
}

TLine *CaretKeys::NeighbourLine(bool up, int32_t &par)
{
    const TLine *line = CaretLine();
    if (line == nullptr)
        return nullptr;
    par = doc_.Caret.Par;
    const TPar &caretPar = *doc_.ParagraphAt(par);
    const int32_t index = LineIndexOf(*line) + (up ? -1 : 1);
    if (index >= 0 && index < caretPar.LineCount())
        return caretPar.Lines()[size_t(index)];
    TTextRange range;
    NavigableRange(false, range);
    int32_t next = doc_.Caret.Par;
    do
        next += up ? -1 : 1;
    while (next >= range.Start.Par && next <= range.End.Par && IsHidden(next));
    if (next < range.Start.Par || next > range.End.Par)
        return nullptr;
    TTextPos located{next, 0, 0, kFirstLineHint};
    LocatePosition(doc_, located, false, &mover_.selection.Collapsed); // lays it out
    const TPar &neighbour = *doc_.ParagraphAt(next);
    if (neighbour.LineCount() == 0)
        return nullptr;
    par = next;
    return up ? neighbour.Lines().back() : neighbour.Lines().front();
}

// Where no line is left a selection grows to the story's end; a collapsed caret stays.
void CaretKeys::UpDown()
{
    const bool up = key_ == VK_UP;
    form_.RememberGoal();
    if (!extend_ && CrossHeaderFooter(up))
        return;
    int32_t par = 0;
    TLine *line = nullptr;
    if (extend_) {
        line = NeighbourLine(up, par);
    } else if (TLine *caretLine = CaretLine()) {
        const int32_t goal = PixelsToTwips(form_.GoalX + form_.GoalBoxX);
        line = FindLineAboveOrBelow(doc_, *caretLine, up, goal, form_.GoalTable);
        par = line ? line->Par->GetIndex() : 0;
    }
    if (line == nullptr) {
        if (!extend_)
            return;
        TTextRange range;
        NavigableRange(false, range);
        Move(up ? range.Start : range.End);
        return;
    }
    int32_t offset = form_.OffsetForGoal(*line);
    if (extend_ && par != doc_.Caret.Par) {
        const int32_t length = doc_.ParagraphAt(par)->Length();
        TTextRange range;
        NavigableRange(false, range);
        if (up && ComparePos({par, offset}, doc_.Anchor) < 0)
            offset = std::min(offset, length - 1);
        else if (!up && length <= 1 && par != range.End.Par)
            offset = 0; // an empty paragraph is entered at its start
    }
    Move({par, offset, 0, offset == line->StartOffset ? kFirstLineHint : kLastLineHint});
}

void CaretKeys::CtrlUpDown()
{
    TTextRange range;
    NavigableRange(false, range);
    const TTextPos &caret = doc_.Caret;
    if (key_ == VK_DOWN) {
        int32_t next = caret.Par + 1;
        while (next <= range.End.Par && IsHidden(next))
            ++next;
        if (next <= range.End.Par)
            Move({next, 0, 0, kFirstLineHint});
        else if (!PosEqual(caret, range.End))
            Move({range.End.Par, range.End.Offset, 0, kLastLineHint});
        return;
    }
    if (caret.Offset > 0) {
        Move({caret.Par, 0, 0, kFirstLineHint});
        return;
    }
    int32_t previous = caret.Par - 1;
    while (previous >= range.Start.Par && IsHidden(previous))
        --previous;
    if (previous < range.Start.Par)
        return;
    const bool belowAnchor = extend_ && HasSelection(doc_) && ComparePos(caret, doc_.Anchor) > 0;
    Move(belowAnchor ? TTextPos{previous, doc_.ParagraphAt(previous)->Length(), 0, kLastLineHint}
                     : TTextPos{previous, 0, 0, kFirstLineHint});
}
