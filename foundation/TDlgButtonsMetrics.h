#pragma once
// The sizes and placement rule of a dialog's OK / Apply / Cancel row: the row is
// right-aligned on the bottom edge of the client area, each size scaled to the
// user-interface font.
#include "foundation/Geometry.h"
#include "platform/StringTypes.h"

#include <cstdint>

enum TDlgButtonIndex : int32_t
{
    dbOK = 0,
    dbApply = 1,
    dbCancel = 2,
    DlgButtonCount = 3,
};

// A set of button indices, one bit per index.
using TDlgButtonSet = uint8_t;
constexpr TDlgButtonSet DlgButtonBit(int32_t index)
{
    return static_cast<TDlgButtonSet>(1u << index);
}
constexpr TDlgButtonSet kDefaultDlgButtonSet = DlgButtonBit(dbOK) | DlgButtonBit(dbCancel);

struct TDlgButtonsMetrics
{
    int32_t buttonWidth = 74;
    int32_t buttonHeight = 22;
    int32_t rightMargin = 8;
    int32_t bottomMargin = 8;
    int32_t gap = 6;

    // Each size scaled by ScaleByUIFont.
    TDlgButtonsMetrics Scaled() const;
    // Button k (0-based, left to right) of a row of n in a client area of the given size.
    TRect ButtonRect(int32_t clientWidth, int32_t clientHeight, int32_t n, int32_t k) const;
};

AnsiString DlgButtonCaption(int32_t index);
// OK and Apply answer 1, Cancel 2.
int32_t DlgButtonModalResult(int32_t index);
