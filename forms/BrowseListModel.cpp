/*
 * Turns a list of texts, its measures and raw input into the geometry, scroll position and
 * selection of a pop-up list, without drawing anything. The constructor lays the window out first,
 * because restoring the remembered rows needs VisibleRows. After that the input handlers change
 * TopRow, ItemIndex or PressedButton and answer an Outcome that tells the caller what to do.
 * Selection changes go through SelectRow, and the buttons and wheel go through ScrollBy, which
 * leaves the selection alone.
 */
#include "forms/BrowseListModel.h"

#include "platform/TextCase.h"
#include "platform/keyboard/VirtualKeys.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace {

constexpr int32_t kCentred = INT32_MIN;

// The right and bottom edges are outside, so a point on the border of two adjoining buttons hits
// just one of them.
bool Inside(const TRect &r, int32_t x, int32_t y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TRect Box(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return {left, top, left + width, top + height};
}

// Navigation buttons: 0 first, 1 page up, 2 line up, 3 line down, 4 page down, 5 last.
constexpr uint8_t kFirst = 0, kPageUp = 1, kLineUp = 2, kLineDown = 3, kPageDown = 4;

} // namespace

TBrowseListModel::TBrowseListModel(std::vector<WideString> items, const TBrowseListMetrics &metrics,
                                   const TBrowseListMemory &memory)
    : Items(std::move(items)), textWidth_(metrics.TextWidth), screen_(metrics.Screen)
{
    RowHeight = metrics.TextHeight + kRowPadding;
    // The text may take at most two thirds of the screen: on 1200 pixels, 800.
    LayOut(std::min(screen_.Width() * 2 / 3, metrics.WidestText));
    const int32_t top = memory.TopRow;
    // The old top row returns only if it still holds the same text and a full page fits from it
    // on. With 30 items and 10 visible, top 20 is taken and 21 is not; TopRow then stays 0.
    if (top >= 0 && Count() >= top + VisibleRows && top < Count() &&
        Items[size_t(top)] == memory.TopText)
        TopRow = top;
    const int32_t selected = memory.Selection;
    const bool selectionKept =
        selected >= 0 && selected < Count() && Items[size_t(selected)] == memory.SelectionText;
    // A selection that no longer matches falls back to the first visible row. One that matches is
    // kept as it is, without scrolling to it.
    ItemIndex = selectionKept ? selected : TopRow;
}

// A list taller than three quarters of the screen scrolls between two rows of buttons.
void TBrowseListModel::LayOut(int32_t textWidth)
{
    const int32_t r = RowHeight;
    // For a screen 800 high and rows of 20, room is 600. Thirty items need 606, so the list
    // scrolls: 29 rows fit, two go to the buttons, 27 stay visible and Height is 586.
    const int32_t room = screen_.Height() * 3 / 4;
    ScrollButtons = room < Count() * r + kRowPadding;
    Width = textWidth + kTextRoom + kRowPadding;
    if (!ScrollButtons) {
        VisibleRows = Count();
        Height = Count() * r + kRowPadding;
        ListRect = Box(kFrame, kFrame, textWidth + kTextRoom, r * Count());
        return;
    }
    const int32_t rows = (room - kRowPadding) / r;
    VisibleRows = rows - 2;
    Height = rows * r + kRowPadding;
    // Two square buttons and one wide one together span the width of ListRect.
    const int32_t wide = textWidth - 2 * r + kTextRoom;
    const int32_t bottom = Height - r - kFrame;
    // The order must match the button numbers, since ButtonAt answers the index and ScrollBy acts
    // on it.
    NavButtons = {Box(kFrame, kFrame, r, r),
                  Box(kFrame + r, kFrame, r, r),
                  Box(kFrame + 2 * r, kFrame, wide, r),
                  Box(kFrame, bottom, wide, r),
                  Box(kFrame + wide, bottom, r, r),
                  Box(kFrame + wide + r, bottom, r, r)};
    ListRect = Box(kFrame, r + kFrame, textWidth + kTextRoom, r * VisibleRows);
}

// Right edge on the screen and left edge not before it; near the bottom the list opens
// upward from the point, or sits on the bottom when the point is not high enough.
TPoint TBrowseListModel::Place(TPoint point, const TRect &owner) const
{
    if (point.x == kCentred)
        return {owner.left + (owner.Width() - Width) / 2,
                owner.top + (owner.Height() - Height) / 2};
    // The clamp to 0 comes last, so a window wider than the screen loses its right side, not its
    // left.
    TPoint at{std::max(std::min(point.x, screen_.right - Width), 0), point.y};
    if (at.y + Height > screen_.bottom)
        at.y = Height > point.y ? screen_.bottom - Height : point.y - Height;
    at.y = std::max(at.y, 0);
    return at;
}

TRect TBrowseListModel::RowRect(int32_t i) const
{
    // The upper button row pushes the items down by one row. The result is not clipped: a row
    // scrolled out of view gets a band outside ListRect.
    const int32_t top = RowHeight * (i + (ScrollButtons ? 1 : 0) - TopRow) + kFrame;
    return Box(kFrame, top, Width - 2 * kFrame, RowHeight);
}

TPoint TBrowseListModel::CaretPoint() const
{
    const WideString &item = Items[size_t(ItemIndex)];
    // The width is measured on the item's own characters, not the typed ones, whose case may
    // differ.
    const int32_t typed = static_cast<int32_t>(std::min(TypedPrefix.size(), item.size()));
    const int32_t x =
        ListRect.left + kTextIndent + (textWidth_ ? textWidth_(item.substr(0, size_t(typed))) : 0);
    return {x, (ItemIndex - TopRow) * RowHeight + ListRect.top + kFrame};
}

bool TBrowseListModel::StartsWithPrefix(int32_t index) const
{
    // Case is ignored, and an empty prefix matches every item. The length test keeps an item
    // shorter than the prefix from matching.
    const WideString &item = Items[size_t(index)];
    return item.size() >= TypedPrefix.size() &&
           LowerCaseText(std::u16string_view(item).substr(0, TypedPrefix.size())) ==
               LowerCaseText(TypedPrefix);
}

void TBrowseListModel::PlaceCaret()
{
    if (!StartsWithPrefix(ItemIndex))
        TypedPrefix.clear();
}

TBrowseListMemory TBrowseListModel::Remember() const
{
    // The texts go along with the indices so that the next list can tell whether its rows are
    // still the same. Both rows must exist.
    return {TopRow, Items[size_t(TopRow)], ItemIndex, Items[size_t(ItemIndex)]};
}

bool TBrowseListModel::SelectRow(int32_t index)
{
    if (index == ItemIndex)
        return false;
    // Scrolls just far enough to show the row: with 10 visible from 0, index 12 makes TopRow 3 and
    // row 12 the last one shown.
    if (index < TopRow)
        TopRow = index;
    else if (index >= TopRow + VisibleRows)
        TopRow = index - VisibleRows + 1;
    ItemIndex = index;
    // Needs the new ItemIndex; a typed prefix survives only if the new row begins with it.
    PlaceCaret();
    return true;
}

bool TBrowseListModel::CanScroll(uint8_t button) const
{
    // Relies on the numbering: buttons up to kLineUp move toward the start, the others toward the
    // end.
    return button <= kLineUp ? TopRow > 0 : TopRow + VisibleRows < Count();
}

bool TBrowseListModel::ScrollBy(uint8_t button)
{
    // When all rows are visible this is 0, so no button or wheel turn moves a short list.
    const int32_t lastTop = Count() - VisibleRows;
    const int32_t before = TopRow;
    switch (button) {
    case kFirst:
        TopRow = 0;
        break;
    case kPageUp:
        // A page keeps one row in common with the last: 10 visible rows move by 9.
        TopRow = std::max(0, TopRow - VisibleRows + 1);
        break;
    case kLineUp:
        TopRow = std::max(0, TopRow - 1);
        break;
    case kLineDown:
        TopRow = std::min(lastTop, TopRow + 1);
        break;
    case kPageDown:
        TopRow = std::min(lastTop, TopRow + VisibleRows - 1);
        break;
    default:
        TopRow = lastTop;
        break;
    }
    return TopRow != before;
}

TBrowseListModel::Outcome TBrowseListModel::Key(uint8_t virtualKey)
{
    const int32_t last = Count() - 1;
    int32_t index = ItemIndex;
    switch (virtualKey) {
    case VK_RETURN:
        return Outcome::Choose;
    case VK_ESCAPE:
        return Outcome::Close;
    case VK_UP:
        index = std::max(0, ItemIndex - 1);
        break;
    case VK_DOWN:
        index = std::min(last, ItemIndex + 1);
        break;
    case VK_PRIOR:
        index = std::max(0, ItemIndex - VisibleRows + 1);
        break;
    case VK_NEXT:
        index = std::min(last, ItemIndex + VisibleRows - 1);
        break;
    case VK_HOME:
        index = 0;
        break;
    case VK_END:
        index = last;
        break;
    default:
        return Outcome::None;
    }
    // A key that is clamped at either end leaves the index unchanged and so answers None.
    return SelectRow(index) ? Outcome::Repaint : Outcome::None;
}

TBrowseListModel::Outcome TBrowseListModel::TypeChar(char16_t ch)
{
    TypedPrefix += ch;
    for (int32_t i = 0; i < Count(); ++i) {
        if (!StartsWithPrefix(i))
            continue;
        // A selected row that still fits the longer prefix stays selected, even if an earlier row
        // fits too. With Book and Bookman, typing b while Bookman is selected moves only the
        // caret.
        if (StartsWithPrefix(ItemIndex))
            return Outcome::CaretMove;
        SelectRow(i);
        return Outcome::Repaint;
    }
    // The whole prefix goes, so the next character starts a new search.
    TypedPrefix.clear();
    return Outcome::Beep;
}

int32_t TBrowseListModel::RowAt(int32_t x, int32_t y) const
{
    if (!Inside(ListRect, x, y))
        return -1;
    return std::min(TopRow + (y - ListRect.top) / RowHeight, Count() - 1);
}

uint8_t TBrowseListModel::ButtonAt(int32_t x, int32_t y) const
{
    if (!ScrollButtons)
        return kNoButton;
    for (uint8_t b = 0; b < kNavButtonCount; ++b)
        if (Inside(NavButtons[b], x, y))
            return b;
    return kNoButton;
}

TBrowseListModel::Outcome TBrowseListModel::ButtonDown(int32_t x, int32_t y)
{
    // Set wherever the press lands, so a press beside the rows that is dragged onto one still
    // chooses at the release.
    MouseDownHere = true;
    if (const int32_t row = RowAt(x, y); row >= 0)
        return SelectRow(row) ? Outcome::Repaint : Outcome::None;
    PressedButton = ButtonAt(x, y);
    return PressedButton == kNoButton ? Outcome::None : Outcome::Repaint;
}

TBrowseListModel::Outcome TBrowseListModel::MouseMove(int32_t x, int32_t y)
{
    const int32_t row = RowAt(x, y);
    // Rows follow the mouse without a press, but not while a navigation button is held.
    if (PressedButton != kNoButton || row < 0)
        return Outcome::None;
    return SelectRow(row) ? Outcome::Repaint : Outcome::None;
}

// A held line button that already repeated does not step again at the release.
TBrowseListModel::Outcome TBrowseListModel::ButtonUp(int32_t x, int32_t y)
{
    // A release whose press was not seen here must not choose a row.
    if (!MouseDownHere)
        return Outcome::None;
    MouseDownHere = false;
    if (PressedButton == kNoButton)
        return RowAt(x, y) >= 0 ? Outcome::Choose : Outcome::None;
    const uint8_t button = PressedButton;
    const bool repeated = (button == kLineUp || button == kLineDown) && RepeatCount >= 2;
    // Leaving the button before the release cancels its step.
    if (ButtonAt(x, y) == button && !repeated)
        ScrollBy(button);
    PressedButton = kNoButton;
    RepeatCount = 0;
    return Outcome::Repaint;
}

TBrowseListModel::Outcome TBrowseListModel::RepeatStep(int32_t x, int32_t y)
{
    if (PressedButton == kNoButton || ButtonAt(x, y) != PressedButton)
        return Outcome::None;
    ++RepeatCount;
    // The first step only counts, so a short click scrolls once, at its release.
    if (RepeatCount < 2)
        return Outcome::None;
    return ScrollBy(PressedButton) ? Outcome::Repaint : Outcome::None;
}

TBrowseListModel::Outcome TBrowseListModel::Wheel(int32_t delta, bool pages, int32_t linesPerNotch)
{
    const bool towardStart = delta > 0;
    bool moved = false;
    // A part of a notch counts as a whole one: 120 scrolls once, 150 twice.
    for (int32_t rest = std::abs(delta); rest > 0; rest -= kWheelNotch) {
        if (pages)
            moved |= ScrollBy(towardStart ? kPageUp : kPageDown);
        else
            for (int32_t i = 0; i < linesPerNotch; ++i)
                moved |= ScrollBy(towardStart ? kLineUp : kLineDown);
    }
    return moved ? Outcome::Repaint : Outcome::None;
}
