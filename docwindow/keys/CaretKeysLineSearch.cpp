#include "docwindow/keys/CaretKeysLineSearch.h"

#include "document/TDoc.h"
#include "layout/BoxQueries.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Pages the downward search lays out at a time once it passes the laid-out ones.
constexpr int32_t kPagesPerRound = 4;
// The reference on pages other than the line's: every box lies beyond it.
constexpr int32_t kFarBelow = 0x3FFFFFFF;

TRect AbsoluteRect(const TBox &box)
{
    const TPoint origin = LocalToAncestorTwips(&box, {0, 0}, nullptr);
    return {origin.x, origin.y, origin.x + box.Width(), origin.y + box.Height()};
}

// A paragraph box that opens (up) or closes (down) its cell is measured by the cell, so
// that the rows of a table line up.
TRect MeasuredRect(const TBox &box, bool up)
{
    const TBox *cell = FindCell(const_cast<TBox *>(&box));
    if (cell && cell != &box && !cell->Children.empty() &&
        (up ? cell->Children.front() : cell->Children.back()) == &box)
        return AbsoluteRect(*cell);
    return AbsoluteRect(box);
}

int32_t AxisDistance(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low - value : value > high ? value - high : 0;
}

class LineSearch
{
public:
    LineSearch(TDoc &doc, TLine &line, bool up, int32_t goalX, int32_t goalTable)
        : doc_(doc), line_(line), up_(up), goalX_(goalX), goalTable_(goalTable),
          story_(doc.StoryOfPar(line.Par->GetIndex()))
    {
    }

    // From a row end the row ends of the goal table first, then the rest.
    TLine *Find()
    {
        const TBox *cell = FindCell(line_.Box);
        rowEnds_ = goalTable_ >= 0 && cell && (cell->Flags & kBoxRowEnd);
        if (rowEnds_) {
            if (TLine *found = FindInPages())
                return found;
            rowEnds_ = false;
        }
        return FindInPages();
    }

private:
    TLine *FindInPages();
    bool Admits(const TBox &box) const;
    bool SearchPage(TPage &page, int32_t reference);
    void Walk(TBox &box, int32_t reference);
    void Judge(TBox &box, int32_t reference);
    bool HoldsStoryLines(const TBox &box) const;
    TLine *NearestLine(const TBox &box, int32_t reference) const;
    TPage *PageAt(int32_t index);

    TDoc &doc_;
    TLine &line_;
    bool up_;
    int32_t goalX_;
    int32_t goalTable_;
    TStoryPart story_;
    bool rowEnds_ = false; // the pass over the goal table's row ends
    TBox *best_ = nullptr;
    int32_t bestDy_ = INT_MAX;
    int32_t bestDx_ = INT_MAX;
    int32_t reference_ = 0;
};

TLine *LineSearch::FindInPages()
{
    best_ = nullptr;
    bestDy_ = bestDx_ = INT_MAX;
    TPage &page = line_.Box->RootPage();
    const TRect own = MeasuredRect(*line_.Box, up_);
    if (SearchPage(page, up_ ? own.top : own.bottom))
        return NearestLine(*best_, reference_);
    const int32_t step = up_ ? -1 : 1;
    for (int32_t index = page.Index + step; TPage *other = PageAt(index); index += step) {
        if (SearchPage(*other, up_ ? kFarBelow : -kFarBelow))
            return NearestLine(*best_, reference_);
    }
    return nullptr;
}

bool LineSearch::SearchPage(TPage &page, int32_t reference)
{
    reference_ = reference;
    Walk(page, reference);
    return best_ != nullptr;
}

// From the last child to the first; a box with lines is judged whole.
void LineSearch::Walk(TBox &box, int32_t reference)
{
    if (HoldsStoryLines(box)) {
        Judge(box, reference);
        return;
    }
    for (auto child = box.Children.rbegin(); child != box.Children.rend(); ++child)
        Walk(**child, reference);
}

bool LineSearch::HoldsStoryLines(const TBox &box) const
{
    for (const TLine *line : box.Lines) {
        if (line)
            return doc_.StoryOfPar(line->Par->GetIndex()) == story_;
    }
    return false;
}

// Candidates lie beyond the reference; the vertically nearest wins, then the one nearest
// to the goal; ties keep the box found first. Merged-away cells never count.
void LineSearch::Judge(TBox &box, int32_t reference)
{
    if (&box == line_.Box || !Admits(box))
        return;
    const TRect rect = MeasuredRect(box, !up_);
    const int32_t edge = up_ ? rect.bottom : rect.top;
    if (up_ ? edge > reference : edge < reference)
        return;
    const int32_t dy = std::abs(reference - edge);
    const int32_t dx = AxisDistance(goalX_, rect.left, rect.right);
    if (dy < bestDy_ || (dy == bestDy_ && dx < bestDx_)) {
        best_ = &box;
        bestDy_ = dy;
        bestDx_ = dx;
    }
}

// The row-end pass takes only the goal table's row ends; the other pass skips row ends
// and merged-away cells.
bool LineSearch::Admits(const TBox &box) const
{
    TBox *cell = FindCell(const_cast<TBox *>(&box));
    if (rowEnds_) {
        const TBox *table = cell ? FindTable(cell) : nullptr;
        return cell && (cell->Flags & kBoxRowEnd) && table && table->Index == goalTable_;
    }
    return !cell || !(cell->Flags & (kBoxRowEnd | kBoxMergedContinuation));
}

// The line whose top is nearest the reference, counted from the end the search comes
// from.
TLine *LineSearch::NearestLine(const TBox &box, int32_t reference) const
{
    const int32_t innerTop = AbsoluteRect(box).top + box.InnerMargins.top;
    TLine *nearest = nullptr;
    int32_t bestDistance = INT_MAX;
    auto consider = [&](TLine *line) {
        if (line == nullptr)
            return;
        const int32_t distance = std::abs(innerTop + line->Top - reference);
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = line;
        }
    };
    if (up_)
        std::for_each(box.Lines.rbegin(), box.Lines.rend(), consider);
    else
        std::for_each(box.Lines.begin(), box.Lines.end(), consider);
    return nearest;
}

TPage *LineSearch::PageAt(int32_t index)
{
    PageLayoutState &state = LayoutStateOf(doc_);
    if (index < 0)
        return nullptr;
    if (index >= state.PageCount() && !state.Complete)
        Paginate(doc_, state.PageCount(), state.PageCount() + kPagesPerRound - 1);
    return index < state.PageCount() ? state.Pages[size_t(index)] : nullptr;
}

} // namespace

TLine *FindLineAboveOrBelow(TDoc &doc, TLine &line, bool up, int32_t goalX, int32_t goalTable)
{
    if (line.Box == nullptr)
        return nullptr;
    // Within one box the lines stand one below the other.
    const std::vector<TLine *> &lines = line.Box->Lines;
    auto at = std::find(lines.begin(), lines.end(), &line);
    while (at != lines.end()) {
        if (up ? at == lines.begin() : at + 1 == lines.end())
            break;
        at += up ? -1 : 1;
        if (*at)
            return *at;
    }
    return LineSearch(doc, line, up, goalX, goalTable).Find();
}
