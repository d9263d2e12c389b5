/*
 * Turns a flat list of headings with levels into visible rows, and pointer positions back into
 * headings. Rebuild is the center: it picks the current item, lists the rows, measures them,
 * decides on scroll bars and then scrolls, each step using the results before it. Click changes
 * the collapsed and chosen states and rebuilds. Scroll positions, choices and the current item
 * live in the shared Items, while the rows and bars are derived again. A level drag keeps trial
 * levels beside the real ones until it ends.
 */
#include "sideboard/docmap/DocMapModel.h"

#include "sideboard/docmap/DocMapSections.h"
#include "sideboard/docmap/TDocMapItems.h"

#include <algorithm>
#include <cmath>

namespace {

// Text boxes reach this far beyond the text.
constexpr int32_t kTextBoxPadding = 4;
// The content area ends this far inside the client area.
constexpr int32_t kFramePadding = 2;
// The expand box stands this far left of the text.
constexpr int32_t kBoxGap = 2;

} // namespace

DocMapModel::DocMapModel(DocMapMetrics metrics, TextWidth textWidth)
    : Metrics(metrics), textWidth_(std::move(textWidth))
{
}

void DocMapModel::SetClientSize(int32_t width, int32_t height, int32_t barThickness)
{
    clientWidth_ = width;
    clientHeight_ = height;
    barThickness_ = barThickness;
}

int32_t DocMapModel::VisibleRows() const
{
    // The visible height can be negative in a very small window, hence the lower bound.
    return std::max(0, Bars.VisibleHeight / Metrics.RowHeight);
}

int32_t DocMapModel::TextLeft(int32_t level) const
{
    // With step 20, margin 4 and no scrolling, level 0 starts at 20 + 4 - 10 = 14 and level 2 at
    // 54.
    return (level + 1) * Metrics.Step + Metrics.Margin - Metrics.Step / 2 - hPos_;
}

int32_t DocMapModel::RowTop(int32_t row) const
{
    const int32_t top = Items ? Items->TopIndex : 0;
    return (row - top) * Metrics.RowHeight + Metrics.Margin;
}

int32_t DocMapModel::RowOfItem(int32_t item) const
{
    const auto it = std::find(Rows.begin(), Rows.end(), item);
    return it == Rows.end() ? -1 : static_cast<int32_t>(it - Rows.begin());
}

bool DocMapModel::HasExpandBox(int32_t item) const
{
    // The item's descendants are the run of deeper items right after it. One within the shown
    // levels is enough, and it need not come first: under level 0, a level 3 item is passed over
    // and a later level 1 item counts.
    const int8_t level = Items->Items[item].Level;
    for (int32_t j = item + 1; j < Items->Count() && Items->Items[j].Level > level; ++j) {
        if (Items->Items[j].Level <= Levels)
            return true;
    }
    return false;
}

int32_t DocMapModel::ShownLevel(int32_t item) const
{
    const TDocMapItem &it = Items->Items[item];
    return Drag == DocMapDrag::Level ? it.DragLevel : it.Level;
}

bool DocMapModel::ShowsChosen(int32_t item) const
{
    // With nothing chosen, the current item stands in for the choice.
    return Items->IsChosen(item) || (Items->CurrentItem == item && Items->ChosenCount() == 0);
}

void DocMapModel::SetTopIndex(int32_t top)
{
    // The last allowed top fills the window with rows: 10 rows with 4 visible allow tops 0 to 6.
    if (Items)
        Items->TopIndex =
            std::clamp(top, 0, std::max(0, static_cast<int32_t>(Rows.size()) - VisibleRows()));
}

void DocMapModel::SetHorizontalPosition(int32_t position)
{
    const int32_t last = std::max(0, Bars.HorizontalRange - Bars.HorizontalPage);
    // Without a horizontal bar the position falls back to 0, and that 0 is stored in the items
    // too.
    hPos_ = Bars.HorizontalShown ? std::clamp(position, 0, last) : 0;
    if (Items)
        Items->HScrollPos = hPos_;
}

void DocMapModel::Rebuild(int32_t current)
{
    RebuildPending = false;
    Rows.clear();
    if (!Items) {
        LayOutBars();
        return;
    }
    // An index past the end is cut to the last item, and an empty list gives -1. A heading hidden
    // by a collapsed one hands over to it before the rows are built.
    current = CurrentAfterCollapse(std::min(current, Items->Count() - 1));
    Items->CurrentItem = current;
    BuildRows();
    PlaceRows();
    LayOutBars();
    // Scrolling needs the visible height from LayOutBars. The two setters at the end bring the
    // remembered positions within the new ranges.
    ScrollToCurrent(current);
    FollowCaretWithChoice();
    SetHorizontalPosition(Items->HScrollPos);
    SetTopIndex(Items->TopIndex);
}

// The outermost collapsed heading that hides the item, or the item itself.
int32_t DocMapModel::CurrentAfterCollapse(int32_t current) const
{
    if (current < 0 || Items->Items[current].Level == 0)
        return current;
    // The walk back visits ancestors only, since the limit drops below each one found. For levels
    // 0, 1, 1, 2 and the last item current, it tests the second level 1 and then level 0, skipping
    // the first level 1. The last collapsed one found is the outermost and wins.
    int32_t limit = Items->Items[current].Level - 1;
    int32_t result = current;
    for (int32_t j = current - 1; j >= 0; --j) {
        const int8_t level = Items->Items[j].Level;
        if (level > limit)
            continue;
        if (Items->IsCollapsed(j))
            result = j;
        if (level == 0)
            break;
        limit = level - 1;
    }
    return result;
}

void DocMapModel::BuildRows()
{
    for (int32_t i = 0; i < Items->Count(); ++i) {
        const int8_t level = Items->Items[i].Level;
        if (level > Levels)
            continue;
        Rows.push_back(i);
        // A collapsed heading skips the deeper items after it. Rows thus holds item indexes in
        // rising order, which ScrollToCurrent relies on.
        if (!Items->IsCollapsed(i))
            continue;
        while (i + 1 < Items->Count() && Items->Items[i + 1].Level > level)
            ++i;
    }
}

void DocMapModel::PlaceRows()
{
    for (size_t row = 0; row < Rows.size(); ++row) {
        TDocMapItem &item = Items->Items[Rows[row]];
        // A negative width means not yet measured; the result is kept in the item for later
        // rebuilds.
        if (item.TextWidth < 0)
            item.TextWidth = textWidth_(item.Text);
        const int32_t left = (item.Level + 1) * Metrics.Step + Metrics.Margin - Metrics.Step / 2;
        const int32_t top = static_cast<int32_t>(row) * Metrics.RowHeight + Metrics.Margin;
        // The rectangle ignores both scroll positions. Hit tests take only its width and work out
        // the left edge through TextLeft.
        item.TextRect = {left, top, left + item.TextWidth + kTextBoxPadding,
                         top + Metrics.RowHeight};
    }
}

void DocMapModel::LayOutBars()
{
    const bool wasHorizontal = Bars.HorizontalShown;
    int32_t content = 0;
    for (int32_t item : Rows) {
        const TDocMapItem &it = Items->Items[item];
        content = std::max(content, it.TextWidth + (it.Level + 1) * Metrics.Step -
                                        Metrics.Step / 2 + kTextBoxPadding);
    }
    if (Rows.empty())
        content = textWidth_(kNoHeadingInDocument) + kTextBoxPadding;
    content += Metrics.Margin + kFramePadding;
    DocMapBarLayout bars;
    bars.ContentWidth = content;
    bars.HorizontalShown = clientWidth_ < content;
    const int32_t rowsHeight = static_cast<int32_t>(Rows.size()) * Metrics.RowHeight;
    bars.VisibleHeight =
        clientHeight_ - (bars.HorizontalShown ? barThickness_ : 0) - 2 * Metrics.Margin;
    bars.VerticalShown = bars.VisibleHeight < rowsHeight;
    // A vertical bar narrows the rows and may force the horizontal one as well: content 90 fits a
    // width of 100, but not the 84 left beside a bar of 16. The height then shrinks once more,
    // which can only confirm the vertical bar.
    if (bars.VerticalShown && !bars.HorizontalShown) {
        bars.HorizontalShown = clientWidth_ - barThickness_ < content;
        if (bars.HorizontalShown)
            bars.VisibleHeight -= barThickness_;
    }
    bars.HorizontalRange = content;
    bars.HorizontalPage = clientWidth_ - (bars.VerticalShown ? barThickness_ : 0);
    bars.VerticalMax = static_cast<int32_t>(Rows.size()) - 1;
    bars.VerticalPage = std::max(0, bars.VisibleHeight / Metrics.RowHeight);
    Bars = bars;
    if (!wasHorizontal)
        hPos_ = 0;
}

void DocMapModel::ScrollToCurrent(int32_t current)
{
    const int32_t rows = static_cast<int32_t>(Rows.size());
    if (current < 0 || rows == 0)
        return;
    int32_t top = std::clamp(Items->TopIndex, 0, rows - 1);
    // Comparing item indexes also works for a current item without a row of its own: with rows for
    // items 0, 3 and 7 and item 5 current, top 2 moves up to 1.
    while (top >= 1 && Rows[top] > current)
        --top;
    const int32_t visible = std::max(1, VisibleRows());
    const int32_t lastTop = std::max(0, rows - visible);
    // The second loop moves down until the last visible row reaches the current item or no further
    // scrolling is possible.
    while (top < lastTop && Rows[std::min(top + visible - 1, rows - 1)] < current)
        ++top;
    Items->TopIndex = top;
}

void DocMapModel::FollowCaretWithChoice()
{
    const int32_t chosen = Items->ChosenCount();
    // Several chosen items are kept, and so is a single one outside a refresh. During a refresh a
    // single choice moves along with the current item.
    if (chosen > 0 && !(RefreshRunning && chosen == 1))
        return;
    Items->ClearChosen();
    if (Items->CurrentItem >= 0)
        Items->SetChosen(Items->CurrentItem, true);
}

int32_t DocMapModel::RowAt(int32_t y) const
{
    if (!Items || y < Metrics.Margin)
        return -1;
    const int32_t row = (y - Metrics.Margin) / Metrics.RowHeight + Items->TopIndex;
    return row < static_cast<int32_t>(Rows.size()) ? row : -1;
}

bool DocMapModel::IsOnText(int32_t x, int32_t y) const
{
    const int32_t row = RowAt(y);
    if (row < 0)
        return false;
    const TDocMapItem &item = Items->Items[Rows[row]];
    // The left edge follows the trial level during a level drag as well as the horizontal scroll.
    const int32_t left = TextLeft(ShownLevel(Rows[row]));
    return x >= left && x < left + item.TextRect.Width();
}

bool DocMapModel::OnExpandBox(int32_t item, int32_t x) const
{
    const int32_t left = TextLeft(ShownLevel(item));
    // With text at 54 and a box of 9, x from 43 to 51 hits. Only the position is tested, so the
    // caller checks for deeper items.
    return x >= left - Metrics.Box - kBoxGap && x < left - kBoxGap;
}

void DocMapModel::ToggleCollapsed(int32_t item)
{
    Items->SetCollapsed(item, !Items->IsCollapsed(item));
}

void DocMapModel::ChooseRowsTo(int32_t row)
{
    // Without a current row (the caret before the first shown heading) the range starts at
    // the first row.
    const int32_t from = std::max(0, RowOfItem(Items->CurrentItem));
    // Rows are added to the choice in either direction, without clearing earlier ones.
    for (int32_t r = std::min(from, row); r <= std::max(from, row); ++r)
        Items->SetChosen(Rows[r], true);
}

DocMapClickResult DocMapModel::Click(int32_t x, int32_t y, bool doubleClick, bool ctrl, bool shift)
{
    const bool onBars = (Bars.VerticalShown && x >= clientWidth_ - barThickness_) ||
                        (Bars.HorizontalShown && y >= clientHeight_ - barThickness_);
    const int32_t row = onBars ? -1 : RowAt(y);
    if (row < 0)
        return {};
    const int32_t item = Rows[row];
    const bool hasDeeper =
        item + 1 < Items->Count() && Items->Items[item + 1].Level > Items->Items[item].Level;
    if (OnExpandBox(item, x)) {
        if (doubleClick || !hasDeeper)
            return {};
        ToggleCollapsed(item);
        Rebuild(item);
        const bool hiddenChoice =
            std::none_of(Rows.begin(), Rows.end(), [&](int32_t i) { return Items->IsChosen(i); });
        // If collapsing hid the only chosen item, the choice is cleared and the second rebuild
        // chooses the collapsed heading instead.
        if (Items->IsCollapsed(item) && Items->ChosenCount() == 1 && hiddenChoice) {
            Items->ClearChosen();
            Rebuild(item);
        }
        return {item, false};
    }
    if (!IsOnText(x, y))
        return {};
    if (doubleClick)
        ToggleCollapsed(item);
    else if (ctrl)
        Items->SetChosen(item, !Items->IsChosen(item));
    else if (shift)
        ChooseRowsTo(row);
    else
        Items->ClearChosen();
    Rebuild(item);
    return {item, true};
}

DocMapDrag DocMapModel::DragFor(int32_t dx, int32_t dy, int32_t thresholdX,
                                int32_t thresholdY) const
{
    // Vertical movement is tested first, so a diagonal drag past both thresholds moves the
    // headings if there is more than one row.
    if (std::abs(dy) >= thresholdY && Rows.size() > 1)
        return DocMapDrag::Move;
    if (std::abs(dx) >= thresholdX && Levels > 0)
        return DocMapDrag::Level;
    return DocMapDrag::None;
}

void DocMapModel::BeginLevelDrag()
{
    // ShownLevel reads the trial level of each item during the drag, so unchosen items need theirs
    // set too.
    for (TDocMapItem &item : Items->Items)
        item.DragLevel = item.Level;
    const std::vector<int32_t> chosen = ChosenDocMapItems(*Items);
    lowestChosenLevel_ = kAllMapLevels;
    levelRoom_ = kAllMapLevels;
    int32_t sharedLevel = -1;
    OneLevel = true;
    for (int32_t i : chosen) {
        const int32_t level = Items->Items[i].Level;
        lowestChosenLevel_ = std::min(lowestChosenLevel_, level);
        // The tightest chosen item limits the whole group: with 3 as the deepest shown level,
        // items at levels 1 and 2 may go one step either way. Items deeper than the shown levels
        // are measured against the full range.
        levelRoom_ = std::min(levelRoom_, (level > Levels ? kAllMapLevels : Levels) - level);
        // Hidden items limit the movement but have no say in whether the visible ones share a
        // level.
        if (level > Levels || RowOfItem(i) < 0)
            continue;
        OneLevel = OneLevel && (sharedLevel < 0 || sharedLevel == level);
        sharedLevel = level;
    }
    LevelDelta = 0;
    Drag = DocMapDrag::Level;
}

bool DocMapModel::MoveLevelDrag(int32_t dx)
{
    // The pointer cannot leave the strip of allowed levels: the steps are clamped to it.
    const auto rounded = static_cast<int32_t>(std::floor(double(dx) / Metrics.Step + 0.5));
    const int32_t steps = std::clamp(rounded, -lowestChosenLevel_, levelRoom_);
    if (steps * Metrics.Step == LevelDelta)
        return false;
    LevelDelta = steps * Metrics.Step;
    // Steps are added to the real level, not the trial one, so repeated moves do not add up.
    for (int32_t i : ChosenDocMapItems(*Items))
        Items->Items[i].DragLevel = static_cast<int8_t>(Items->Items[i].Level + steps);
    return true;
}

int32_t DocMapModel::DropRowAt(int32_t y) const
{
    const int32_t row = (y - Metrics.Margin) / Metrics.RowHeight + (Items ? Items->TopIndex : 0);
    // The number of rows is a valid result and stands for the place after the last row;
    // DropTargetPar turns it into mainCount.
    return std::clamp(row, 0, static_cast<int32_t>(Rows.size()));
}

int32_t DocMapModel::DropTargetPar(int32_t dropRow, int32_t mainCount) const
{
    if (dropRow < static_cast<int32_t>(Rows.size()))
        return Items->Items[Rows[dropRow]].ParIndex;
    return mainCount;
}

void DocMapModel::EndDrag()
{
    // The trial levels can stay in the items, since ShownLevel ignores them once the drag is over.
    Drag = DocMapDrag::None;
    DropRow = -1;
    LevelDelta = 0;
}

WideString DocMapClipboardText(const DocMapModel &map)
{
    WideString text;
    for (int32_t item : map.Rows) {
        const TDocMapItem &it = map.Items->Items[item];
        text += u"\r\n";
        text.append(static_cast<size_t>(it.Level), u'\t');
        text += it.Text;
    }
    if (text.empty())
        return kNoHeadingInDocument;
    // Each row begins with a line break, and the first one is cut off here. A at level 0 and B at
    // level 1 give A, a line break, a tab and B.
    return text.substr(2);
}
