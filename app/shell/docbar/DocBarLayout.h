#pragma once
// The document bar's rules as plain code: where its buttons go for a size, row count and
// scroll position; which documents a Ctrl- or Shift-click selects together; where a
// dragged button would land and when a release closes its document; the rows a drag of
// the inner edge gives. The widget (TDocBar) only applies them.
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

// Sizes at 96 DPI, multiplied once by the screen's DPI / 96.
struct TDocBarMetrics
{
    int32_t RowHeight = 26;
    int32_t MinButtonWidth = 80;
    int32_t SmallButtonWidth = 60; // when at 80 more than three bar widths are needed
    int32_t MaxButtonWidth = 160;
    int32_t EmbeddedButtonWidth = 120;
    int32_t ScrollButtonSize = 32;
    int32_t Margin = 2;
    int32_t Edge = 2;        // the line at the outer side
    int32_t GripBand = 4;    // the resize grip at the inner edge
    int32_t BaseWidth = 100; // of a side bar with horizontal buttons

    static TDocBarMetrics Scaled(int32_t dpi);
};

constexpr int32_t kDocBarMaxRows = 5;

enum TDocBarPosition : uint8_t
{
    dbpEmbedded = 0,
    dbpTop = 1,
    dbpBottom = 2,
    dbpLeft = 3,
    dbpRight = 4,
};

struct TDocBarLayoutInput
{
    TDocBarPosition Position = dbpBottom;
    QSize Size;               // the bar's client size
    int32_t Rows = 1;         // rows (columns for vertical buttons at a side; the band's rows)
    int32_t Count = 0;        // buttons
    int32_t Active = -1;      // the active document's button, -1 for none
    int32_t FirstVisible = 0; // the scroll position
    bool Centered = true;
    bool VerticalButtons = false; // at a side: text turned, buttons in columns
    bool ScrollToActive = false;
};

struct TDocBarLayout
{
    std::vector<QRect> Buttons; // by button; empty for a button scrolled out
    int32_t ButtonWidth = 0;
    int32_t PerRow = 1;
    int32_t FirstVisible = 0;
    int32_t Visible = 0;
    bool Scrolling = false;
    QRect Back, Forward; // the two scroll buttons while scrolling
    bool BackEnabled = false;
    bool ForwardEnabled = false;
    QRect More; // in the tool band: the last cell when not every document has a button
};

// The bar's thickness across its edge for the rows: at the top or bottom its height, at a
// side with vertical buttons its width.
int32_t DocBarThickness(const TDocBarMetrics &m, int32_t rows);
TDocBarLayout LayOutDocBar(const TDocBarMetrics &m, const TDocBarLayoutInput &in);
// The first visible index after a scroll button in direction -1 or +1.
int32_t ScrollDocBar(const TDocBarLayout &layout, int32_t rows, int32_t count, int32_t direction);
// The rows a drag of the inner edge gives, the distance measured from the outer edge.
int32_t DocBarRowsAt(const TDocBarMetrics &m, int32_t distance);

// The documents selected together after a click, by their indices in the open-document
// list; a single one left means none.
std::vector<int32_t> DocBarClickSelection(std::vector<int32_t> selected, int32_t active,
                                          int32_t clicked, bool shift, bool ctrl);

// The drop slot for a point over the bar: the index of the first visible button whose
// middle lies right of (vertical bar: below) the point, or the end.
int32_t DocBarDropSlot(const TDocBarLayout &layout, QPoint at, bool vertical);
// Whether dropping the button at index on the slot moves it (never while sorting).
bool DocBarSlotMoves(int32_t index, int32_t slot, bool sorting);
// The list index the document takes when dropped on the slot.
int32_t DocBarMoveTarget(int32_t index, int32_t slot);
// A release that far from the bar closes the dragged document.
bool DocBarReleaseCloses(const QRect &bar, QPoint at, int32_t dragDistance);
