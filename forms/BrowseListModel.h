#pragma once
// The rules of the browse list pop-up, kept apart from its window so that tests drive
// them: its size and place from the items and the screen, the rows and the six
// navigation buttons of a long list, the remembered top row and selection, the keys,
// type-ahead, the mouse with the held-button repeat, and the wheel.
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// What the list keeps of its last showing, program-wide.
struct TBrowseListMemory
{
    int32_t TopRow = -1;
    WideString TopText;
    int32_t Selection = -1;
    WideString SelectionText;
};

// The measures the list is made with: the items' text heights and widths are the
// window's, the screen is the one it opens on.
struct TBrowseListMetrics
{
    int32_t TextHeight = 0; // the highest item's
    int32_t WidestText = 0; // the widest item's
    TRect Screen;           // its work area
    std::function<int32_t(const WideString &)> TextWidth;
};

class TBrowseListModel
{
public:
    static constexpr uint8_t kNavButtonCount = 6;
    static constexpr uint8_t kNoButton = 6;
    // The row frame, and the room left of and right of an item's text.
    static constexpr int32_t kFrame = 3;
    static constexpr int32_t kTextIndent = 17;
    static constexpr int32_t kTextRoom = 34;
    static constexpr int32_t kRowPadding = 6;
    static constexpr int32_t kWheelNotch = 120;

    enum class Outcome : uint8_t
    {
        None,
        Repaint, // something shown changed
        Choose,  // OnChoose(ItemIndex), then close
        Close,
        Beep,     // an unknown prefix: cleared, the caret placed again
        CaretMove // the caret alone moves
    };

    TBrowseListModel(std::vector<WideString> items, const TBrowseListMetrics &metrics,
                     const TBrowseListMemory &memory);

    const std::vector<WideString> Items;
    int32_t RowHeight = 0;
    int32_t VisibleRows = 0;
    int32_t TopRow = 0;
    int32_t ItemIndex = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    TRect ListRect;
    std::array<TRect, kNavButtonCount> NavButtons{};
    bool ScrollButtons = false;
    uint8_t PressedButton = kNoButton;
    uint8_t RepeatCount = 0;
    bool MouseDownHere = false;
    WideString TypedPrefix;

    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    // The top-left of the window for a point (x = INT32_MIN: centred on owner).
    TPoint Place(TPoint point, const TRect &owner) const;
    // The band of row i in window coordinates.
    TRect RowRect(int32_t i) const;
    TPoint CaretPoint() const;
    // Clears a prefix the selected item does not begin with.
    void PlaceCaret();
    TBrowseListMemory Remember() const;

    bool SelectRow(int32_t index);
    bool ScrollBy(uint8_t button);
    bool CanScroll(uint8_t button) const;
    Outcome Key(uint8_t virtualKey);
    Outcome TypeChar(char16_t ch);
    int32_t RowAt(int32_t x, int32_t y) const;
    uint8_t ButtonAt(int32_t x, int32_t y) const;
    Outcome ButtonDown(int32_t x, int32_t y);
    Outcome MouseMove(int32_t x, int32_t y);
    Outcome ButtonUp(int32_t x, int32_t y);
    // One 150 ms step while a button is held, with the mouse where it is now.
    Outcome RepeatStep(int32_t x, int32_t y);
    // delta in wheel units, away from the user positive; pages: a page per notch.
    Outcome Wheel(int32_t delta, bool pages, int32_t linesPerNotch);

private:
    void LayOut(int32_t textWidth);
    bool StartsWithPrefix(int32_t index) const;
    std::function<int32_t(const WideString &)> textWidth_;
    TRect screen_;
};
