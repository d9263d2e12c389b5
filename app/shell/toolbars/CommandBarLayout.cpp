/*
 * Computes where a toolbar's controls stand, how large the bar becomes and how its command list
 * changes when commands are dragged. LayoutCommandBar walks the list once, with EntryWidth
 * deciding what fits in a row and FirstRowTop and CommandBarHeight supplying matching vertical
 * measures. The index it reports for the overflow can serve as the first entry of the pop-up's own
 * layout. The drop functions work on list indexes, so a place from FindDropPlace feeds straight
 * into the insert and move functions. Nothing is kept between calls.
 */
#include "app/shell/toolbars/CommandBarLayout.h"

#include "app/core/CommandIds.h"
#include "app/shell/toolbars/ToolbarImageTables.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<TCommandId, 13> kMenuButtons = {
    4040, 8127, 9235, 12150, 15001, 15049, 15640, 15670, 15810, 15940, 15950, 16170, 16180};

// The width a control takes in its row, its gaps included.
int32_t EntryWidth(int32_t entry, bool listMode, const TBarLayoutContext &c)
{
    const TToolbarMetrics &m = c.Metrics;
    // Plain buttons, empty cells and row breaks take one cell. The width callbacks may be unset: a
    // combo then counts as one cell, or its name as 0 in list mode.
    int32_t w = m.CellSize;
    if (entry == kCmdToolbarSeparator)
        w = m.SplitWidth;
    else if (IsComboCommand(entry))
        w = listMode ? (c.NameWidth ? c.NameWidth(entry) : 0) + c.ScrollBarWidth + 5 * c.GrabWidth
                     : (c.ComboWidth ? c.ComboWidth(entry) : m.CellSize);
    else if (entry > 0 && !listMode && IsSplitButtonCommand(entry))
        w += m.SplitWidth;
    return w + 2 * m.Gap;
}

int32_t FirstRowTop(uint32_t flags, const TBarLayoutContext &c)
{
    if (flags & kBuildCompactFrame)
        return c.Metrics.Gap;
    // A pop-up of a top band starts its rows at 0; CommandBarHeight leaves out the same gap, so
    // both must change together.
    const bool innerOfTopBand = c.InOverflow && !c.VerticalBand;
    return (c.VerticalBand ? c.LineWidth : 0) + (innerOfTopBand ? 0 : c.Metrics.Gap);
}

} // namespace

bool IsComboCommand(TCommandId id)
{
    return id == kComboZoom || id == kComboStyle || id == kComboOutlineLevel || id == kComboFont ||
           id == kComboFontSize;
}

bool IsMenuButtonCommand(TCommandId id)
{
    return std::find(kMenuButtons.begin(), kMenuButtons.end(), id) != kMenuButtons.end();
}

int32_t CommandBarHeight(int32_t rows, uint32_t flags, const TBarLayoutContext &c)
{
    const TToolbarMetrics &m = c.Metrics;
    int32_t height = rows * (m.CellSize + m.Gap);
    if (flags & kBuildCompactFrame)
        return height + m.Gap;
    if (rows <= 0)
        return height;
    if (c.VerticalBand)
        return height + 2 * c.LineWidth + m.Gap;
    if (!c.InOverflow)
        height += m.Gap;
    if (c.InOverflow || c.LineUnderBand)
        height += c.LineWidth;
    return height;
}

TBarLayout LayoutCommandBar(const std::vector<int32_t> &commands, size_t first, int32_t width,
                            int32_t maxRows, uint32_t flags, const TBarLayoutContext &c)
{
    const TToolbarMetrics &m = c.Metrics;
    const bool listMode = (flags & kBuildListMode) != 0;
    const int32_t margin = (flags & kBuildCompactFrame) ? 0 : c.LineWidth;
    const int32_t top = FirstRowTop(flags, c);
    // A one-row bar without a pop-up grows without limit.
    const bool growing = !c.HasOverflow && !c.InOverflow && maxRows == 1;
    TBarLayout layout;
    int32_t x = margin;
    int32_t row = 0;
    size_t index = first;
    while (index < commands.size() && commands[index] != kBarEntryEnd) {
        const int32_t entry = commands[index];
        // Takes no width and makes no control, unlike kCmdToolbarRowBreak, which is placed like a
        // button before it ends the row.
        if (entry == kBarEntryRowBreak) {
            x = margin;
            ++row;
            ++index;
            continue;
        }
        const int32_t w = EntryWidth(entry, listMode, c);
        const bool rowBreak = entry == kCmdToolbarRowBreak;
        // The first entry of a row is accepted even if wider than the bar; otherwise it would be
        // carried from row to row, without end when the rows are unlimited. While customisable, a
        // row break may stand past the right edge so that it stays in its row. With cell 24, gap
        // 2, margin 1 and width 80, entries at 1 and 27 fit, but the one at 53 would need 81 of
        // the 79 available.
        const bool fits =
            x == margin || width - margin >= x + w || growing || (c.Customizable && rowBreak);
        if (fits) {
            const int32_t rowTop = (m.CellSize + m.Gap) * row + top;
            const int32_t left = x + m.Gap;
            const int32_t listIndex = static_cast<int32_t>(index);
            if (entry == kCmdToolbarSeparator) {
                layout.Controls.push_back(
                    {bckSeparator,
                     entry,
                     listIndex,
                     {left, rowTop, left + m.SplitWidth, rowTop + m.CellSize}});
            } else if (IsComboCommand(entry)) {
                layout.Controls.push_back(
                    {bckCombo,
                     entry,
                     listIndex,
                     {left, rowTop, left + w - 2 * m.Gap, rowTop + m.CellSize}});
            } else if (entry != kBarEntryEmptyCell) {
                const bool split = !listMode && entry > 0 && IsSplitButtonCommand(entry);
                const TRect cell{left, rowTop, left + m.CellSize, rowTop + m.CellSize};
                layout.Controls.push_back({rowBreak ? bckRowBreak : bckButton, entry, listIndex,
                                           cell, IsMenuButtonCommand(entry), split});
                // The arrow part follows its button directly, touches its right edge and carries
                // the same list index, so the two can be handled as one control.
                if (split)
                    layout.Controls.push_back(
                        {bckArrowPart,
                         entry,
                         listIndex,
                         {cell.right, rowTop, cell.right + m.SplitWidth, rowTop + m.CellSize}});
            }
            // The width counts the gap on both sides, but neighbours share one, so only one is
            // added: 28 wide advances x by 26.
            x += w - m.Gap;
            ++index;
            if (!rowBreak)
                continue;
        }
        // The row is full: the next one, or the rest goes to the pop-up.
        if (row + 1 < maxRows) {
            // The index stays on an entry that did not fit, so it is tried again on the new row. A
            // row break was already counted and is not repeated.
            x = margin;
            ++row;
            continue;
        }
        // A row break that ended the last row has been passed already, so the pop-up starts with
        // the entry after it.
        if (c.HasOverflow)
            layout.OverflowFrom = index;
        break;
    }
    layout.RowsFilled = index > first ? row + 1 : row;
    if (!(flags & kBuildKeepSize)) {
        // A bar with a fixed number of rows keeps the height of all of them even when fewer are
        // filled; a pop-up or an unlimited bar shrinks to its content.
        const int32_t rows =
            c.InOverflow || maxRows == kUnlimitedRows ? layout.RowsFilled : maxRows;
        layout.Width = width;
        layout.Height = CommandBarHeight(rows, flags, c);
    }
    return layout;
}

TDropPlace FindDropPlace(const std::vector<TDropSlot> &slots, int32_t x, int32_t gap,
                         std::optional<int32_t> popupFirstIndex)
{
    if (slots.empty())
        return {popupFirstIndex.value_or(kUnlimitedRows), 0};
    size_t nearest = 0;
    int32_t best = INT_MAX;
    for (size_t i = 0; i < slots.size(); ++i) {
        const int32_t distance = x < slots[i].Left    ? slots[i].Left - x
                                 : x > slots[i].Right ? x - slots[i].Right
                                                      : 0;
        // Strictly less, so that the earlier control wins a tie.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    const TDropSlot &slot = slots[nearest];
    // The exact middle counts as before. With controls at 0 to 24 (index 5) and 26 to 50 (index 6)
    // and gap 2, x = 20 gives index 6 with the mark at 25, and x = 12 gives index 5 with the mark
    // at -1.
    if (x - slot.Left > slot.Right - x) {
        // Uses the next control's index, not this one's plus 1, so entries between them that have
        // no control stay ahead of the inserted command.
        const int32_t after =
            nearest + 1 < slots.size() ? slots[nearest + 1].ListIndex : kUnlimitedRows;
        return {after, slot.Right + gap / 2};
    }
    return {slot.ListIndex, slot.Left - gap / 2};
}

bool DropMovesCommand(int32_t source, int32_t target)
{
    // Inserting before the source's successor puts the command back where it was.
    return target != source && target != source + 1;
}

int32_t ComboResizeEdge()
{
    constexpr int32_t kEdge = 4;
    return kEdge;
}

int32_t ToolbarMinWidth(const std::vector<int32_t> &commands, int type, const TBarLayoutContext &c)
{
    constexpr int kDocumentBarToolbar = 31;
    constexpr int32_t kDocumentBarMinWidth = 100;
    if (type == kDocumentBarToolbar)
        return kDocumentBarMinWidth;
    const int32_t gaps = 2 * c.Metrics.Gap;
    int32_t widest = c.Metrics.CellSize;
    // The gaps are taken off each width and added once at the end. A split button with cell 24,
    // split width 10 and gap 2 needs 34 + 4 + 2 = 40. Negative entries are no commands and do not
    // count.
    for (int32_t entry : commands) {
        if (entry == 0)
            break;
        if (entry > 0)
            widest = std::max(widest, EntryWidth(entry, false, c) - gaps);
    }
    return widest + gaps + 2;
}

void InsertToolbarCommand(std::vector<int32_t> &list, int32_t command, int32_t index)
{
    // An index outside the list, kUnlimitedRows included, appends.
    if (index < 0 || index >= static_cast<int32_t>(list.size()))
        list.push_back(command);
    else
        list.insert(list.begin() + index, command);
}

void MoveToolbarCommand(std::vector<int32_t> &list, int32_t source, int32_t target)
{
    if (source < 0 || source >= static_cast<int32_t>(list.size()) ||
        !DropMovesCommand(source, target))
        return;
    const int32_t command = list[static_cast<size_t>(source)];
    // Erasing first moves later entries down by one, hence the corrected target: in A B C D,
    // moving index 0 to 2 inserts at 1 and gives B A C D.
    list.erase(list.begin() + source);
    InsertToolbarCommand(list, command,
                         target > source && target != kUnlimitedRows ? target - 1 : target);
}

void RemoveToolbarCommand(std::vector<int32_t> &list, int32_t index)
{
    // An index outside the list is ignored, so a stale one removes nothing.
    if (index >= 0 && index < static_cast<int32_t>(list.size()))
        list.erase(list.begin() + index);
}
