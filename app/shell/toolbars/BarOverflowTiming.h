#pragma once
// When a command bar's overflow pop-up opens and closes, decided on each tick of the
// bar's 50 ms timer from the system tick: it opens after the mouse rested inside the bar
// for more than 500 ms and closes after it stayed outside for more than 200 ms; a control
// holding the capture or the focus keeps it open, a foreign menu closes it at once. Also
// the hint delays of the tooltip modes.
#include <cstdint>
#include <optional>

constexpr uint32_t kOverflowOpenDelayMs = 500;
constexpr uint32_t kOverflowCloseDelayMs = 200;

// What the bar sees at one tick.
struct TOverflowTick
{
    uint32_t Now = 0;   // milliseconds
    bool Usable = true; // bar visible, main window enabled, application active
    bool PopupOpen = false;
    bool InBar = false;           // the mouse within the bar's rectangle
    bool InBarInset = false;      // ... inset by the gap
    bool OverPopup = false;       // over the open pop-up or its category window
    bool OwnMenuOpen = false;     // a menu or list of this bar is open
    bool ForeignMenuOpen = false; // a menu or list not of this bar is open
    bool CaptureHeld = false;     // a control holds the mouse capture
    bool FocusInPopup = false;
    bool DocumentTracking = false; // the active document is tracking the mouse
};

enum class TOverflowAction : uint8_t
{
    None,
    Open,
    Close,
};

class TOverflowTiming
{
public:
    TOverflowAction Tick(const TOverflowTick &tick);
    void Reset()
    {
        entered_.reset();
        left_.reset();
    }
    // As if the pointer had entered long ago, so that the pop-up opens at the next tick.
    void EnteredLongAgo()
    {
        entered_ = 1;
        left_.reset();
    }

private:
    std::optional<uint32_t> entered_;
    std::optional<uint32_t> left_;
};

// Tooltip modes: 0 brief hints only, 1 the advanced hint only, 2 brief then advanced.
bool ToolbarBriefHintAllowed(uint8_t tooltipMode);
bool ToolbarAdvancedHintUsed(uint8_t tooltipMode);
// How long the mouse rests on a control before the advanced hint shows.
uint32_t ToolbarAdvancedHintDelay(uint8_t tooltipMode);
