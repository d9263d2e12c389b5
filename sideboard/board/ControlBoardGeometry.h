#pragma once
// The board's arithmetic: its width limits, the rows of page buttons (the fewest rows,
// filled evenly, each centred) and the command-bar cell the buttons take. Sizes are in
// pixels at the screen's DPI.
#include <cstdint>

// The command bars' button cell and the gap between buttons at the normal size and
// spacing (cell 24 + 8, gap 4 at 96 DPI).
int32_t CommandBarButtonSize();
int32_t CommandBarButtonGap();

// 7 × (button + gap) + gap.
int32_t ControlBoardMinWidth(int32_t buttonSize, int32_t gap);
int32_t GetControlBoardMinWidth();
// The minimum plus the extra width, at most the maximum.
int32_t ControlBoardWidth(int32_t extraWidth, int32_t minWidth, int32_t maxWidth);

struct TPageButtonRows
{
    int32_t rows = 0;
    int32_t perRow = 0;   // buttons in a full row
    int32_t rowWidth = 0; // (button + gap) × perRow + gap
};

// A width too narrow for one button still gives one button a row.
TPageButtonRows ArrangePageButtons(int32_t count, int32_t width, int32_t buttonSize, int32_t gap);
// How far a row of buttons from left to right moves to stand centred in the bar.
int32_t RowCentringShift(int32_t barWidth, int32_t left, int32_t right);
