#pragma once
// The tool band hidden automatically: with the display setting 2 (or 1 in full screen
// without the toolbars kept) the band leaves the frame's layout, floats over the top of the
// document area (or its side) and shows only while the pointer is at that edge or over the
// band, or while the band is in use (a menu, drop-down or pop-up of it open, or the focus
// in one of its bars).
#include <cstdint>

class QBoxLayout;
class QWidget;
class TCommandBarBand;

// Never while the toolbars are customised.
bool BandAutoHides(uint8_t displayMode, bool fullScreen, uint32_t fullScreenGui, bool customizing);

struct TBandHideFacts
{
    bool customizing = false;
    bool startupPending = false;
    bool applicationInactive = false;
    bool windowDisabled = false;
    bool mouseDragging = false;   // a button held outside the band
    bool pointerAtEdge = false;   // in the strip along the band's frame edge
    bool pointerOverBand = false; // over the shown band, widened by the margin
    bool bandVisible = false;
    bool bandIdle = true;
};
bool BandShouldHide(const TBandHideFacts &facts);

// No menu or drop-down open, no pop-up of its bars open, the focus in none of its bars.
bool IsBandIdle(const TCommandBarBand &band);

// The main window's refresh: true when the band auto-hides, then it floats at its edge of
// host and shows or hides; false puts it back first into the layout.
bool ApplyBandAutoHide(TCommandBarBand &band, QBoxLayout &layout, QWidget &host);
// The idle check: the band auto-hides and does not show as it should.
bool BandAutoHideOutOfStep(const TCommandBarBand &band, const QWidget &host);
