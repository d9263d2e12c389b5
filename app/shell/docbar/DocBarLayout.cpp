/*
 * Computes the geometry of the document bar and the results of clicks, scrolling and drags on it,
 * from plain numbers and without touching a widget. LayOutDocBar picks one of three layouts by
 * position and button direction; vertical buttons reuse the row layout with its axes swapped. The
 * resulting TDocBarLayout then feeds ScrollDocBar and DocBarDropSlot. Buttons has an entry for
 * each document, and those out of view keep a null rectangle, so its indices are document indices.
 */
#include "app/shell/docbar/DocBarLayout.h"

#include <algorithm>

namespace {

int32_t Scale(int32_t v, int32_t dpi)
{
    // Whole-number division drops the fraction: 25 at 120 dpi is 3000 / 96, which gives 31.
    return v * dpi / 96;
}

int32_t CeilDiv(int32_t a, int32_t b)
{
    // Rounds up for a count of zero or more: 7 buttons in 3 rows give 9 / 3 = 3 per row. A divisor
    // of zero or less gives 0.
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// The visible range keeps the active button in view when asked, within the last page.
int32_t ClampFirst(int32_t first, int32_t count, int32_t visible, int32_t active, bool toActive)
{
    // Moves the range by the least that shows the active button: with first 0, visible 4 and
    // active 6 it starts at 3 and shows 3 to 6.
    if (toActive && active >= 0) {
        if (active < first)
            first = active;
        else if (active >= first + visible)
            first = active - visible + 1;
    }
    // The upper limit keeps the last page full: 10 buttons with 4 visible start at 6 at the
    // latest.
    return std::clamp(first, 0, std::max(0, count - visible));
}

// Buttons in rows along the long axis (x) and rows across it (y); the caller turns the
// rectangles for vertical buttons at a side.
TDocBarLayout LayOutRows(const TDocBarMetrics &m, const TDocBarLayoutInput &in, int32_t length)
{
    TDocBarLayout out;
    out.Buttons.assign(static_cast<size_t>(std::max(0, in.Count)), QRect());
    if (in.Count <= 0)
        return out;
    const int32_t rows = std::clamp(in.Rows, 1, kDocBarMaxRows);
    const int32_t available = std::max(1, length - 2 * m.Margin);
    // Buttons are spread over the rows allowed before scrolling is considered, so 10 buttons in 2
    // rows need room for only 5 minimum widths.
    const int32_t perRowNeeded = CeilDiv(in.Count, rows);
    int32_t offset = 0;
    int32_t firstLeft = m.Margin;
    if (perRowNeeded * m.MinButtonWidth < available) {
        out.PerRow = perRowNeeded;
        // Fewer rows than allowed may be filled: 4 buttons in 3 rows take 2 per row and so use 2
        // rows. Several rows share the full length equally, while a single row stops at the
        // maximum width and can then be centred.
        const int32_t usedRows = CeilDiv(in.Count, out.PerRow);
        out.ButtonWidth = usedRows > 1 ? available / out.PerRow
                                       : std::min(m.MaxButtonWidth, available / out.PerRow);
        if (usedRows == 1 && in.Centered)
            offset = (available - in.Count * out.ButtonWidth) / 2;
        out.Visible = in.Count;
    } else {
        out.Scrolling = true;
        // Minimum widths adding up to more than three bar lengths switch to the small buttons. The
        // products are 64-bit so that a large count cannot overflow.
        const bool tooMany =
            static_cast<int64_t>(in.Count) * m.MinButtonWidth > 3 * static_cast<int64_t>(length);
        out.ButtonWidth = tooMany ? m.SmallButtonWidth : m.MinButtonWidth;
        // Room for both scroll buttons is set aside, even when one of them is disabled.
        out.PerRow = std::max(1, (length - 2 * (m.Margin + m.ScrollButtonSize)) / out.ButtonWidth);
        out.Visible = std::min(in.Count, rows * out.PerRow);
        firstLeft = m.Margin + m.ScrollButtonSize;
    }
    out.FirstVisible = out.Scrolling ? ClampFirst(in.FirstVisible, in.Count, out.Visible, in.Active,
                                                  in.ScrollToActive)
                                     : 0;
    // Unused rows are left at the start, so the buttons sit in the last ones: 4 buttons with 3
    // rows allowed leave row 0 empty and fill rows 1 and 2.
    const int32_t emptyRows = rows - CeilDiv(out.Visible, out.PerRow);
    for (int32_t k = 0; k < out.Visible; ++k) {
        const int32_t row = k / out.PerRow;
        const int32_t column = k % out.PerRow;
        out.Buttons[static_cast<size_t>(out.FirstVisible + k)] =
            QRect(firstLeft + offset + out.ButtonWidth * column,
                  m.Edge + (row + emptyRows) * m.RowHeight, out.ButtonWidth, m.RowHeight);
    }
    if (out.Scrolling) {
        const int32_t height = rows * m.RowHeight;
        out.Back = QRect(m.Margin, m.Edge, m.ScrollButtonSize, height);
        out.Forward =
            QRect(length - m.Margin - m.ScrollButtonSize, m.Edge, m.ScrollButtonSize, height);
        out.BackEnabled = out.FirstVisible > 0;
        out.ForwardEnabled = out.FirstVisible + out.Visible < in.Count;
    }
    return out;
}

// At a side with horizontal buttons: one button per row across the bar's width.
TDocBarLayout LayOutColumn(const TDocBarMetrics &m, const TDocBarLayoutInput &in)
{
    TDocBarLayout out;
    out.Buttons.assign(static_cast<size_t>(std::max(0, in.Count)), QRect());
    const int32_t width = in.Size.width() - (in.Position == dbpLeft ? 1 : 0);
    const int32_t height = in.Size.height();
    out.ButtonWidth = width;
    out.PerRow = 1;
    int32_t top = m.Edge;
    int32_t fits = std::max(1, (height - 2 * m.Edge) / m.RowHeight);
    // Scroll buttons appear only when the rows do not fit, and the fit is then counted again
    // because they take height. With height 200, edge 2, rows of 20 and scroll buttons of 16, 9
    // rows fit without them and 8 with them.
    if (in.Count > fits) {
        out.Scrolling = true;
        fits = std::max(1, (height - 2 * m.ScrollButtonSize) / m.RowHeight);
        top = m.ScrollButtonSize;
        out.Back = QRect(0, 0, width, m.ScrollButtonSize);
        out.Forward = QRect(0, height - m.ScrollButtonSize, width, m.ScrollButtonSize);
    }
    out.Visible = std::min(in.Count, fits);
    out.FirstVisible = out.Scrolling ? ClampFirst(in.FirstVisible, in.Count, out.Visible, in.Active,
                                                  in.ScrollToActive)
                                     : 0;
    for (int32_t k = 0; k < out.Visible; ++k)
        out.Buttons[static_cast<size_t>(out.FirstVisible + k)] =
            QRect(0, top + k * m.RowHeight, width, m.RowHeight);
    out.BackEnabled = out.Scrolling && out.FirstVisible > 0;
    out.ForwardEnabled = out.Scrolling && out.FirstVisible + out.Visible < in.Count;
    return out;
}

// In the tool band: equal columns of at least the embedded width, row by row; when the
// cells do not hold every document, the last one offers the rest.
TDocBarLayout LayOutEmbedded(const TDocBarMetrics &m, const TDocBarLayoutInput &in)
{
    TDocBarLayout out;
    out.Buttons.assign(static_cast<size_t>(std::max(0, in.Count)), QRect());
    const int32_t rows = std::max(1, in.Rows);
    const int32_t available = std::max(1, in.Size.width() - 2 * m.Margin);
    out.PerRow = std::max(1, available / m.EmbeddedButtonWidth);
    out.ButtonWidth = available / out.PerRow;
    const int32_t cells = rows * out.PerRow;
    // One cell is given up for the More button when there are too many documents: 10 documents in
    // 8 cells show 7, and cell 7 becomes More.
    out.Visible = in.Count > cells ? cells - 1 : in.Count;
    const auto cell = [&](int32_t k) {
        return QRect(m.Margin + out.ButtonWidth * (k % out.PerRow), (k / out.PerRow) * m.RowHeight,
                     out.ButtonWidth, m.RowHeight);
    };
    for (int32_t k = 0; k < out.Visible; ++k)
        out.Buttons[static_cast<size_t>(k)] = cell(k);
    if (out.Visible < in.Count)
        out.More = cell(out.Visible);
    return out;
}

QRect Transposed(const QRect &r)
{
    return r.isNull() ? r : QRect(r.y(), r.x(), r.height(), r.width());
}

} // namespace

TDocBarMetrics TDocBarMetrics::Scaled(int32_t dpi)
{
    // The defaults are the sizes for 96 dpi, and a dpi of zero or less keeps them too.
    TDocBarMetrics m;
    if (dpi <= 0 || dpi == 96)
        return m;
    for (int32_t *v : {&m.RowHeight, &m.MinButtonWidth, &m.SmallButtonWidth, &m.MaxButtonWidth,
                       &m.EmbeddedButtonWidth, &m.ScrollButtonSize, &m.Margin, &m.Edge, &m.GripBand,
                       &m.BaseWidth})
        *v = Scale(*v, dpi);
    return m;
}

int32_t DocBarThickness(const TDocBarMetrics &m, int32_t rows)
{
    return m.Edge + std::clamp(rows, 1, kDocBarMaxRows) * m.RowHeight + m.GripBand;
}

TDocBarLayout LayOutDocBar(const TDocBarMetrics &m, const TDocBarLayoutInput &in)
{
    if (in.Position == dbpEmbedded)
        return LayOutEmbedded(m, in);
    const bool side = in.Position == dbpLeft || in.Position == dbpRight;
    if (side && !in.VerticalButtons)
        return LayOutColumn(m, in);
    if (!side)
        return LayOutRows(m, in, in.Size.width());
    // The bar's height serves as the length here, and every rectangle is then turned, the scroll
    // buttons included.
    TDocBarLayout out = LayOutRows(m, in, in.Size.height());
    for (QRect &r : out.Buttons)
        r = Transposed(r);
    out.Back = Transposed(out.Back);
    out.Forward = Transposed(out.Forward);
    return out;
}

int32_t ScrollDocBar(const TDocBarLayout &layout, int32_t rows, int32_t count, int32_t direction)
{
    // A step is one button short of a full view, so one stays in sight for orientation: 2 rows of
    // 5 move by 9. With a single button per view the step is still 1.
    const int32_t page = std::max(1, layout.PerRow * std::max(1, rows) - 1);
    return std::clamp(layout.FirstVisible + direction * page, 0,
                      std::max(0, count - layout.Visible));
}

int32_t DocBarRowsAt(const TDocBarMetrics &m, int32_t distance)
{
    // Counts the whole rows within the distance, so a drag two and a half rows past the edge gives
    // 2.
    return std::clamp((distance - m.Edge) / m.RowHeight, 1, kDocBarMaxRows);
}

// An empty selection stands for the active document alone. Shift adds the range from the active
// button to the clicked one and keeps what was selected; it wins over Ctrl unless no button is
// active. A plain click changes nothing beyond the final rule for a single entry.
std::vector<int32_t> DocBarClickSelection(std::vector<int32_t> selected, int32_t active,
                                          int32_t clicked, bool shift, bool ctrl)
{
    const auto has = [&selected](int32_t i) {
        return std::find(selected.begin(), selected.end(), i) != selected.end();
    };
    if (shift && active >= 0) {
        for (int32_t i = std::min(active, clicked); i <= std::max(active, clicked); ++i)
            if (!has(i))
                selected.push_back(i);
    } else if (ctrl) {
        // The active document joins first, so a Ctrl click on 4 while 2 is active selects both 2
        // and 4.
        if (selected.empty() && active >= 0)
            selected.push_back(active);
        if (has(clicked))
            std::erase(selected, clicked);
        else
            selected.push_back(clicked);
    }
    // One remaining entry is no group, so it collapses to the empty selection.
    if (selected.size() == 1)
        selected.clear();
    return selected;
}

// A slot is the gap before the button of that index. The first visible button beyond the point
// gives it, so a point in the left half of a button lands before it, and one past the end of a row
// lands before the first button of the next row. When none lies beyond, the slot follows the last
// visible button.
int32_t DocBarDropSlot(const TDocBarLayout &layout, QPoint at, bool vertical)
{
    for (int32_t k = 0; k < layout.Visible; ++k) {
        const int32_t i = layout.FirstVisible + k;
        const QRect &r = layout.Buttons[static_cast<size_t>(i)];
        const QPoint middle = r.center();
        // Buttons in later rows (columns) lie beyond the point when their row does.
        const bool beyond =
            vertical ? (middle.x() > at.x() + r.width() / 2 ||
                        (r.left() <= at.x() && at.x() <= r.right() && middle.y() > at.y()))
                     : (middle.y() > at.y() + r.height() / 2 ||
                        (r.top() <= at.y() && at.y() <= r.bottom() && middle.x() > at.x()));
        if (beyond)
            return i;
    }
    return layout.FirstVisible + layout.Visible;
}

bool DocBarSlotMoves(int32_t index, int32_t slot, bool sorting)
{
    // The gaps on both sides of a button, index and index + 1, leave it where it is.
    return !sorting && slot != index && slot != index + 1;
}

int32_t DocBarMoveTarget(int32_t index, int32_t slot)
{
    // Taking the button out moves later ones down by one: from index 2, slot 5 becomes position 4,
    // while slot 1 stays 1.
    return slot > index ? slot - 1 : slot;
}

bool DocBarReleaseCloses(const QRect &bar, QPoint at, int32_t dragDistance)
{
    // The bar is widened on each side by twice the drag distance, so with a distance of 10 a
    // release up to 20 pixels outside does not close.
    const int32_t d = 2 * dragDistance;
    return !bar.adjusted(-d, -d, d, d).contains(at);
}
